/*
 * Answers how much experience a level costs and takes that cost off a running total, using a table
 * indexed by level. The table starts as the built-in one. Load and Parse differ only in where the
 * text comes from: both hand it to ReadTable, which checks the entries in turn and replaces the
 * table only as a whole. Lookups take any level, and one outside the table can't be completed.
 */
#include "game/core/LevelUPTracker.h"

#include <limits>
#include <string>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"

namespace sl {
namespace {

// The requirement is the entry times 3; larger entries would overflow it.
constexpr int32_t kMaxEntry = std::numeric_limits<int32_t>::max() / 3;

/// The table of the file, or nothing (each fault recorded) when any entry is bad.
bool ReadTable(ContentReader& file, std::vector<int32_t>& out) {
  if (!file.parsed()) {  // the one error about the file says it all
    file.LogErrors();
    return false;
  }
  const ContentValue list = file.root()["XPRequired"];
  const std::vector<ContentValue> entries = list.Elements();
  if (list.IsArray() && entries.size() < 2) list.Error("expected entry 0 and at least one level");
  std::vector<int32_t> table;
  table.reserve(entries.size());
  for (const ContentValue& entry : entries) {
    int32_t value = 0;
    if (entry.Read(value)) {
      // The number of entries gathered so far is the index of this one, so an empty table means
      // entry 0.
      const int32_t least = table.empty() ? 0 : 1;  // entry 0 is never used; a level needs experience
      if (value < least)
        entry.Error(least == 0 ? "below 0" : "below 1: every level needs experience");
      else if (value > kMaxEntry)
        entry.Error("above " + std::to_string(kMaxEntry) + ": three times it overflows");
    }
    // A bad entry is added too, as a placeholder: otherwise a bad entry 0 would leave the table
    // empty and the next entry would be held to the wrong minimum.
    table.push_back(value);
  }
  const bool ok = file.LogErrors();
  if (ok) out = std::move(table);
  return ok;
}

}  // namespace

const std::vector<int32_t>& LevelUPTracker::DefaultTable() {
  // Grows by about ten percent a level; the requirement is the entry times 3.
  static const std::vector<int32_t> table = {
      0,       260,     290,     310,     350,     380,     420,     460,     510,     560,     610,
      670,     740,     820,     900,     990,     1090,    1190,    1310,    1450,    1590,    1750,
      1920,    2120,    2330,    2560,    2820,    3100,    3410,    3750,    4120,    4540,    4990,
      5490,    6040,    6640,    7310,    8040,    8840,    9730,    10700,   11770,   12940,   14240,
      15660,   17230,   18950,   20850,   22930,   25220,   27750,   30520,   33570,   36930,   40620,
      44690,   49160,   54070,   59480,   65430,   71970,   79170,   87080,   95790,   105370,  115910,
      127500,  140250,  154270,  169700,  186670,  205330,  225870,  248450,  273300,  300630,  330690,
      363760,  400140,  440150,  484170,  532580,  585840,  644430,  708870,  779760,  857730,  943510,
      1037860, 1141640, 1255810, 1381390, 1519520, 1671480, 1838620, 2022490, 2224740, 2447210, 2691930,
  };
  return table;
}

int32_t LevelUPTracker::GetXPRequired(int32_t level) const {
  if (level < 0 || static_cast<size_t>(level) >= XPRequired.size()) return 0;
  return XPRequired[static_cast<size_t>(level)] * 3;
}

bool LevelUPTracker::CheckLevelUp(int32_t level, int32_t& currentXP) const {
  // The range is tested here because the 0 that GetXPRequired gives outside the table would pass
  // as a met requirement. With the default table, level 98 is the last that can be completed.
  if (level < 0 || static_cast<size_t>(level) >= XPRequired.size()) return false;
  const int32_t required = XPRequired[static_cast<size_t>(level)] * 3;
  if (currentXP < required) return false;
  // The surplus carries over: at level 1 the default entry 260 asks for 780, so 800 leaves 20. The
  // level itself is left for the caller to raise.
  currentXP -= required;
  return true;
}

bool LevelUPTracker::Load(const Storage& storage) {
  ContentReader file = ContentReader::FromFile(storage, kFileName);
  return ReadTable(file, XPRequired);
}

bool LevelUPTracker::Parse(std::string_view text) {
  ContentReader file = ContentReader::FromText(kFileName, text);
  return ReadTable(file, XPRequired);
}

}  // namespace sl
