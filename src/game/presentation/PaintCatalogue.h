#pragma once
// presentation/PaintCatalogue.h: the tank's paint schemes as designers list them in
// content/paints.json, one entry per COLORTANK value in enumeration order:
//   {"scheme": "ARMY_GREEN", "color": "#5d7a3a", "texture": "camouflage"}
// `texture` is optional (a solid colour); the renderer knows "camouflage", "diagonalBand" and
// "diagonalStripes", drawn in shades of grey that the colour tints. A bad entry gets one error naming
// the file, the entry and the field, and is left out; the others still load.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/presentation/COLORTANK.h"

namespace sl {

class Storage;
class ContentReader;

struct PaintScheme {
  COLORTANK scheme = COLORTANK::BLUE;
  Color color;
  std::string texture;  // empty: solid colour
};

class PaintCatalogue {
 public:
  static constexpr const char* kFileName = "paints.json";
  /// Pattern textures a scheme may name.
  static constexpr std::string_view kTextures[] = {"camouflage", "diagonalBand", "diagonalStripes"};

  /// Reads content/paints.json; errors are logged, one per bad entry or field.
  static PaintCatalogue Load(const Storage& storage);
  /// Reads `text` as the file `fileName` (tests).
  static PaintCatalogue FromText(std::string_view fileName, std::string_view text);

  const std::vector<PaintScheme>& schemes() const { return schemes_; }
  /// The errors of the file, as logged.
  const std::vector<std::string>& errors() const { return errors_; }

  /// The material that paints the tank in `scheme`: lit, tinted by its colour, its pattern tiled
  /// once over each face.
  static MaterialPtr MakeMaterial(const PaintScheme& scheme);

 private:
  static PaintCatalogue Read(ContentReader& file);
  std::vector<PaintScheme> schemes_;
  std::vector<std::string> errors_;
};

}  // namespace sl
