#pragma once
// A six-by-six layout of a pack: which cells hold a block and what each block is like. Data asset,
// loaded from content/layouts.json (LoadPackLayouts); stages refer to layouts by name.
//
// In the file a layout is six strings of six characters, the first string being row 0 (the row
// nearest the player) and the first character column 0 (x = -5), one character per cell:
//   '.' empty   'B' basic   'P' basic plus   'M' moving   'S' shooting   'X' moving and shooting
// and a "life" table giving the base life of each character used, e.g. {"B": 0, "P": 2}.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/Obstacle.h"

namespace sl {

class Storage;

class PackLayout {
 public:
  using Grid = std::array<std::array<Obstacle*, 6>, 6>;

  /// The name stages use to list the layout.
  std::string name;
  /// "easy", "medium" or "hard": the designers' difficulty tier.
  std::string tier;

  Obstacle row0Col0, row0Col1, row0Col2, row0Col3, row0Col4, row0Col5;
  Obstacle row1Col0, row1Col1, row1Col2, row1Col3, row1Col4, row1Col5;
  Obstacle row2Col0, row2Col1, row2Col2, row2Col3, row2Col4, row2Col5;
  Obstacle row3Col0, row3Col1, row3Col2, row3Col3, row3Col4, row3Col5;
  Obstacle row4Col0, row4Col1, row4Col2, row4Col3, row4Col4, row4Col5;
  Obstacle row5Col0, row5Col1, row5Col2, row5Col3, row5Col4, row5Col5;

  /// The 36 cells indexed [row][column]; element [r][c] is `row<r>Col<c>` of this asset itself.
  Grid GetLayout();
  /// The cell at (row, column); both 0..5.
  Obstacle& Cell(int row, int column);
  const Obstacle& Cell(int row, int column) const;
  /// Active cells.
  int ActiveCount() const;
};

/// Reads the layouts file (content/layouts.json). Each bad layout is logged once as
/// "layouts.json: layouts[i].<field>: <problem>" and left out; the others load.
std::vector<PackLayout> LoadPackLayouts(const Storage& storage);
/// The same from the file's text (tests).
std::vector<PackLayout> ParsePackLayouts(std::string_view text, std::string_view fileName = "layouts.json");

}  // namespace sl
