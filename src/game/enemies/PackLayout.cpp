#include "game/enemies/PackLayout.h"

#include "engine/storage/Storage.h"
#include "game/enemies/ContentReader.h"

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
constexpr CellKind kKinds[] = {
    {'B', false, false}, {'P', false, false}, {'M', true, false}, {'S', false, true}, {'X', true, true}};

const CellKind* KindOf(char symbol) {
  for (const CellKind& k : kKinds)
    if (k.symbol == symbol) return &k;
  return nullptr;
}

/// One layout entry; false (with one error logged) when any field is bad.
bool ReadLayout(ContentReader& reader, const nlohmann::json& entry, size_t index, PackLayout& out) {
  std::string name = "layouts[" + std::to_string(index) + "]";
  if (!entry.is_object()) {
    reader.Error(name, "entry", "not an object");
    return false;
  }
  if (!reader.String(entry, name, "name", out.name)) return false;
  if (out.name.empty()) {
    reader.Error(name, "name", "empty");
    return false;
  }
  name = out.name;
  out.tier = entry.value("tier", std::string("easy"));
  if (out.tier != "easy" && out.tier != "medium" && out.tier != "hard") {
    reader.Error(name, "tier", "must be \"easy\", \"medium\" or \"hard\"");
    return false;
  }

  const nlohmann::json* rows = entry.contains("rows") ? &entry["rows"] : nullptr;
  if (!rows || !rows->is_array() || rows->size() != 6) {
    reader.Error(name, "rows", "must be a list of 6 texts");
    return false;
  }
  const nlohmann::json* life = entry.contains("life") ? &entry["life"] : nullptr;
  if (life && !life->is_object()) {
    reader.Error(name, "life", "must be a table from cell character to life");
    return false;
  }
  for (int r = 0; r < 6; ++r) {
    const nlohmann::json& row = (*rows)[static_cast<size_t>(r)];
    const std::string field = "rows[" + std::to_string(r) + "]";
    if (!row.is_string() || row.get_ref<const std::string&>().size() != 6) {
      reader.Error(name, field, "must be a text of 6 cell characters");
      return false;
    }
    const std::string& text = row.get_ref<const std::string&>();
    for (int c = 0; c < 6; ++c) {
      Obstacle& cell = out.Cell(r, c);
      const char symbol = text[static_cast<size_t>(c)];
      cell = Obstacle{};
      if (symbol == '.') continue;
      const CellKind* kind = KindOf(symbol);
      if (!kind) {
        reader.Error(name, field, std::string("unknown cell character '") + symbol + "' (use . B P M S X)");
        return false;
      }
      const std::string key(1, symbol);
      if (!life || !life->contains(key)) {
        reader.Error(name, "life." + key, "missing");
        return false;
      }
      int32_t value = 0;
      if (!reader.Int(*life, name, key.c_str(), value, std::nullopt, "life." + key)) return false;
      if (value < 0) {
        reader.Error(name, "life." + key, "below 0");
        return false;
      }
      cell.active = true;
      cell.life = value;
      cell.move = kind->move;
      cell.shot = kind->shot;
    }
  }
  return true;
}

}  // namespace

PackLayout::Grid PackLayout::GetLayout() {
  Grid grid{};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = &Cell(r, c);
  return grid;
}

Obstacle& PackLayout::Cell(int row, int column) { return this->*kCells[row * 6 + column]; }
const Obstacle& PackLayout::Cell(int row, int column) const { return this->*kCells[row * 6 + column]; }

int PackLayout::ActiveCount() const {
  int n = 0;
  for (Member m : kCells) n += (this->*m).active ? 1 : 0;
  return n;
}

std::vector<PackLayout> ParsePackLayouts(std::string_view text, std::string_view fileName) {
  ContentReader reader{std::string(fileName)};
  std::vector<PackLayout> out;
  auto doc = reader.Parse(text);
  if (!doc) return out;
  const nlohmann::json* list = reader.Array(*doc, "layouts");
  if (!list) return out;
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    PackLayout layout;
    if (!ReadLayout(reader, (*list)[i], i, layout)) continue;
    bool duplicate = false;
    for (const PackLayout& other : out) duplicate |= other.name == layout.name;
    if (duplicate) {
      reader.Error(layout.name, "name", "used by an earlier layout");
      continue;
    }
    out.push_back(std::move(layout));
  }
  return out;
}

std::vector<PackLayout> LoadPackLayouts(const Storage& storage) {
  constexpr const char* kFile = "layouts.json";
  auto text = storage.ReadFile(storage.ContentPath(kFile));
  if (!text) {
    ContentReader(kFile).Error(kFile, "file", "not found");
    return {};
  }
  return ParsePackLayouts(*text, kFile);
}

}  // namespace sl
