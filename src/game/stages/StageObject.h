#pragma once
// One stage of the catalogue: its length, its enemy milestone, its background colour and the pack
// layouts the wave spawner picks from. Data asset, loaded from content/stages.json
// (LoadStageObjects) against the layouts already loaded from content/layouts.json.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace sl {

class PackLayout;
class Storage;

struct StageObject {
  /// Length of the stage's clock in seconds; when it has run out the finish flag is placed.
  int32_t durationInSeconds = 30;
  /// Destroyed blocks that earn the milestone star.
  int32_t enemiesMilestone = 10;
  /// Background colour during the stage (and second colour during the stage before it).
  Color stageColor = Color::White();
  /// The layouts the spawner picks from at random; each points into the loaded layout list.
  std::vector<PackLayout*> layouts;
};

/// Reads content/stages.json. A stage with a bad field is logged once as
/// "stages.json: stages[i].<field>: <problem>" and left out; an unknown layout name is logged and
/// left out of that stage's list. `layouts` must outlive the stages (they point into it).
std::vector<StageObject> LoadStageObjects(const Storage& storage, std::vector<PackLayout>& layouts);
/// The same from the file's text (tests).
std::vector<StageObject> ParseStageObjects(std::string_view text, std::vector<PackLayout>& layouts,
                                           std::string_view fileName = "stages.json");

}  // namespace sl
