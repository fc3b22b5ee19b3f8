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

/// The seven fixture files in the order the C# program writes them.
std::vector<Fixture> Fixtures();

}  // namespace sl::compat
