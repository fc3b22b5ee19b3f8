#pragma once
// The records that NrbfCompat.cs writes and checks, value for value, and the files they go in.
#include <string>
#include <variant>
#include <vector>

#include "game/core/PlayerSaveData.h"
#include "game/progression/PlayerSkills.h"
#include "game/stages/StageData.h"

namespace sl::compat {

using Record = std::variant<PlayerSaveData, std::vector<StageData>, PlayerSkills>;

struct Fixture {
  std::string file;
  Record record;
};

/// The stage progress file the game writes after a first completion of stage 1 with a hit and the
/// milestone reached: stage 1 complete with two stars, stage 2 open and selected, the rest locked.
std::vector<StageData> FirstCompletionRecords();

/// The skills file the game writes after buying skill 100's three levels, one level of 102 and
/// skill 200 (ids of content/skills.json), in that order.
PlayerSkills GameSkillsRecord();

/// The nine fixture files in the order the C# program writes them.
std::vector<Fixture> Fixtures();

}  // namespace sl::compat
