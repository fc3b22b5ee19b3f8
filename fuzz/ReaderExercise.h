#pragma once
// What the fuzzer does with one input, shared with the test that replays the corpora: read it; on
// success hand the graph to the three record decoders, the JSON view and the writer, and read the
// writer's output again. Returns false when an invariant breaks (the caller aborts or fails).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/storage/nrbf/GraphJson.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "game/core/PlayerSaveData.h"
#include "game/progression/PlayerSkills.h"
#include "game/stages/StageData.h"

namespace sl::nrbf {

inline bool ExerciseReader(std::span<const uint8_t> bytes) {
  Graph g;
  Error e;
  if (!Read(bytes, g, e)) return !e.what.empty() && e.offset <= bytes.size();
  PlayerSaveData profile;
  FromGraph(g, profile, e);
  std::vector<StageData> stages;
  FromGraph(g, stages, e);
  PlayerSkills skills;
  FromGraph(g, skills, e);
  (void)ToJson(g).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::vector<uint8_t> again;
  if (!Write(g, again, e)) return true;  // e.g. members without types: readable, not writable
  Graph g2;
  return Read(again, g2, e);
}

}  // namespace sl::nrbf
