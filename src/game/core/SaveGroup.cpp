/*
 * Collects the bytes of the chosen save files from their managers and hands them to the scene's
 * storage as one group. SaveProgress builds the group and picks the route: WriteSaveGroup writes
 * it at once and logs the outcome, while the deferred route passes the files and their log lines
 * to storage together.
 */
#include "game/core/SaveGroup.h"

#include <span>

#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

bool WriteSaveGroup(Scene& scene, const std::vector<SavePart>& parts) {
  // SaveProgress never passes an empty list, so there false means a failed write, not that nothing
  // was chosen.
  if (parts.empty()) return false;
  std::vector<SaveFile> files;
  files.reserve(parts.size());
  for (const SavePart& p : parts) files.push_back(SaveFile{p.fileName, p.bytes});
  std::string error;
  if (!scene.storage().WriteGroup(files, error)) {
    if (!error.empty()) Log::Error(error);
    return false;
  }
  for (const SavePart& p : parts) Log::Info(p.savedLine);
  return true;
}

bool SaveProgress(Scene& scene, unsigned parts, SaveTiming timing) {
  std::vector<SavePart> group;
  GameManager* gm = GameManager::instance;
  if ((parts & kSaveSkills) && SkillTreeManager::instance)
    if (std::optional<SavePart> p = SkillTreeManager::instance->SkillsPart()) group.push_back(std::move(*p));
  if ((parts & kSaveProfile) && gm)
    if (std::optional<SavePart> p = gm->ProfilePart()) group.push_back(std::move(*p));
  if ((parts & kSaveStageProgress) && gm && gm->stageSelectManager)
    if (std::optional<SavePart> p = gm->stageSelectManager->ProgressPart()) group.push_back(std::move(*p));
  // Stays true when no manager supplied a part, and also for a Behind save, whose result is not
  // known when this returns.
  bool written = true;
  if (!group.empty() && timing == SaveTiming::Behind) {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> lines;
    for (SavePart& p : group) {
      // Moves the bytes out, so `group` must not be written from after this loop.
      files.emplace_back(p.fileName, std::move(p.bytes));
      lines.emplace_back(p.savedLine);
    }
    scene.storage().WriteGroupBehind(std::move(files), std::move(lines));
  } else if (!group.empty()) {
    written = WriteSaveGroup(scene, group);
  }
  // The boosts' seconds are preferences, written behind (and flushed at pause and quit).
  if ((parts & kSaveProfile) && gm) gm->StoreBoostTimers();
  return written;
}

}  // namespace sl
