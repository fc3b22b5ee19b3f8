/*
 * Caches loaded clips under their full file path, so a second call for the same path returns the
 * same object without loading again.
 */
#include "game/scene/AnimationContent.h"

#include <filesystem>
#include <map>

#include "engine/storage/Storage.h"
#include "engine/ui/AnimatorClips.h"

namespace sl {

const AnimatorClips& GameAnimationClips(const Storage& storage) {
  // A std::map does not move its entries on insertion, so references handed out earlier stay
  // valid.
  static std::map<std::filesystem::path, AnimatorClips> loaded;
  const std::filesystem::path file = storage.ContentPath("animations.json");
  auto found = loaded.find(file);
  if (found == loaded.end()) found = loaded.emplace(file, AnimatorClips::Load(storage)).first;
  return found->second;
}

}  // namespace sl
