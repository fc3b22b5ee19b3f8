#pragma once
// How a surface looks: a shader name, named colour properties ("_Color" is the main colour), a
// main texture with offset and scale, transparency and emission. Renderers share materials through
// MaterialPtr, so changing a shared material changes every renderer that uses it; a renderer can
// take its own copy with MeshRenderer::MakeMaterialUnique.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace sl {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

struct ColorProperty {
  std::string name;
  Color value;
};

class Material {
 public:
  static constexpr std::string_view kColor = "_Color";

  explicit Material(std::string name = "Material", Color color = Color::White());
  /// A copy is a new material (its own id) with the same look.
  Material(const Material& other);
  Material& operator=(const Material& other);
  static MaterialPtr Create(std::string name, Color color = Color::White());

  std::string name;
  /// The front end's shader: "Standard" (lit), "Unlit", "VerticalGradient" (from "_Color" at the
  /// bottom to "_Color1" at the top) or any name it knows.
  std::string shader = "Standard";
  std::string mainTexture;  // empty: none
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  bool transparent = false;
  /// Added light; black is none.
  Color emission = Color::Black();

  /// The main colour, "_Color".
  Color color() const { return GetColor(kColor); }
  void SetColor(Color c) { SetColor(kColor, c); }
  /// A named colour; white when the material has no such property.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color c);
  bool HasColor(std::string_view property) const;
  const std::vector<ColorProperty>& colors() const { return colors_; }

  /// Unique per material object (copies included), for batching and the front end's caches.
  uint32_t id() const { return id_; }

 private:
  static uint32_t NextId();
  std::vector<ColorProperty> colors_;
  uint32_t id_;
};

}  // namespace sl
