/*
 * Turns the layouts file into PackLayout records and gives indexed access to their 36 separately
 * named cells. Both public loaders build a ContentReader and hand it to ReadLayouts, which passes
 * each entry to ReadLayout and keeps those that are sound and have a new name. Cell, GetLayout and
 * ActiveCount all go through the kCells table, so its order decides which field a row and column
 * mean.
 */
#include "game/enemies/PackLayout.h"

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"

namespace sl {
namespace {

using Member = Obstacle PackLayout::*;
// Cell (r, c) is member [r * 6 + c], in the asset's field order.
constexpr Member kCells[36] = {
    &PackLayout::row0Col0, &PackLayout::row0Col1, &PackLayout::row0Col2, &PackLayout::row0Col3,
    &PackLayout::row0Col4, &PackLayout::row0Col5, &PackLayout::row1Col0, &PackLayout::row1Col1,
    &PackLayout::row1Col2, &PackLayout::row1Col3, &PackLayout::row1Col4, &PackLayout::row1Col5,
    &PackLayout::row2Col0, &PackLayout::row2Col1, &PackLayout::row2Col2, &PackLayout::row2Col3,
    &PackLayout::row2Col4, &PackLayout::row2Col5, &PackLayout::row3Col0, &PackLayout::row3Col1,
    &PackLayout::row3Col2, &PackLayout::row3Col3, &PackLayout::row3Col4, &PackLayout::row3Col5,
    &PackLayout::row4Col0, &PackLayout::row4Col1, &PackLayout::row4Col2, &PackLayout::row4Col3,
    &PackLayout::row4Col4, &PackLayout::row4Col5, &PackLayout::row5Col0, &PackLayout::row5Col1,
    &PackLayout::row5Col2, &PackLayout::row5Col3, &PackLayout::row5Col4, &PackLayout::row5Col5,
};

struct CellKind {
  char symbol;
  bool move, shot;
};
// 'B' and 'P' carry the same flags. What sets them apart in play is the life value: EnemyBlock
// shows the basic-plus look at level 2, so a 'B' with life 2 gets that look and a 'P' with life 1
// does not.
constexpr CellKind kKinds[] = {
    {'B', false, false}, {'P', false, false}, {'M', true, false}, {'S', false, true}, {'X', true, true}};

const CellKind* KindOf(char symbol) {
  for (const CellKind& k : kKinds)
    if (k.symbol == symbol) return &k;
  return nullptr;
}

/// One layout entry; false (with one error recorded) when any field is bad, so the entry is left out.
bool ReadLayout(const ContentValue& entry, PackLayout& out) {
  if (!entry.ExpectObject() || !entry["name"].Read(out.name)) return false;
  if (out.name.empty()) {
    entry["name"].Error("empty");
    return false;
  }
  // Set before the optional read so that a layout without a tier counts as easy.
  out.tier = "easy";
  if (!entry["tier"].ReadOptional(out.tier)) return false;
  if (out.tier != "easy" && out.tier != "medium" && out.tier != "hard") {
    entry["tier"].Error("expected \"easy\", \"medium\" or \"hard\"");
    return false;
  }
  const ContentValue rows = entry["rows"];
  if (!rows.IsArray() || rows.size() != 6) {
    rows.Error("expected a list of 6 rows");
    return false;
  }
  const ContentValue life = entry["life"];
  for (int r = 0; r < 6; ++r) {
    std::string text;
    const ContentValue row = rows[static_cast<size_t>(r)];
    if (!row.Read(text)) return false;
    if (text.size() != 6) {
      row.Error("expected 6 cell characters, found " + std::to_string(text.size()));
      return false;
    }
    for (int c = 0; c < 6; ++c) {
      Obstacle& cell = out.Cell(r, c);
      const char symbol = text[static_cast<size_t>(c)];
      // Clears the cell first, so an empty one ends up inactive with zero life.
      cell = Obstacle{};
      if (symbol == '.') continue;
      const CellKind* kind = KindOf(symbol);
      if (!kind) {
        row.Error(std::string("unknown cell character '") + symbol + "' (use . B P M S X)");
        return false;
      }
      // The life is looked up by the cell's own character, and only for characters that occur in
      // the rows; an entry for an unused one is never checked.
      const ContentValue value = life[std::string_view(&symbol, 1)];
      int32_t base = 0;
      if (!value.Read(base)) return false;
      // Zero is allowed, because PackObject::BlockLife adds at least 1 to it.
      if (base < 0) {
        value.Error("below 0");
        return false;
      }
      cell.active = true;
      cell.life = base;
      cell.move = kind->move;
      cell.shot = kind->shot;
    }
  }
  return true;
}

std::vector<PackLayout> ReadLayouts(ContentReader& reader) {
  std::vector<PackLayout> out;
  if (!reader.parsed()) {  // the one error about the file says it all
    reader.LogErrors();
    return out;
  }
  const std::vector<ContentValue> entries = reader.root()["layouts"].Elements();
  out.reserve(entries.size());
  for (const ContentValue& entry : entries) {
    PackLayout layout;
    if (!ReadLayout(entry, layout)) continue;
    bool duplicate = false;
    // Compares with accepted layouts only: the first sound layout keeps a name, and one that was
    // rejected leaves its name free for a later entry.
    for (const PackLayout& other : out) duplicate |= other.name == layout.name;
    if (duplicate) {
      entry["name"].Error("\"" + layout.name + "\" is used by an earlier layout");
      continue;
    }
    out.push_back(std::move(layout));
  }
  // Problems are collected during the loop and logged together here, after the last entry.
  reader.LogErrors();
  return out;
}

}  // namespace

// The pointers lead into this very object, so the grid is valid only while the layout lives and
// stays where it is; a copy needs its own grid.
PackLayout::Grid PackLayout::GetLayout() {
  Grid grid{};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = &Cell(r, c);
  return grid;
}

// No range check is made. Row 2, column 3 gives index 15, which is row2Col3.
Obstacle& PackLayout::Cell(int row, int column) { return this->*kCells[row * 6 + column]; }
const Obstacle& PackLayout::Cell(int row, int column) const { return this->*kCells[row * 6 + column]; }

int PackLayout::ActiveCount() const {
  int n = 0;
  for (Member m : kCells) n += (this->*m).active ? 1 : 0;
  return n;
}

std::vector<PackLayout> ParsePackLayouts(std::string_view text, std::string_view fileName) {
  ContentReader reader = ContentReader::FromText(std::string(fileName), text);
  return ReadLayouts(reader);
}

std::vector<PackLayout> LoadPackLayouts(const Storage& storage) {
  ContentReader reader = ContentReader::FromFile(storage, "layouts.json");
  return ReadLayouts(reader);
}

}  // namespace sl
