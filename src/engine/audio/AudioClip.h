#pragma once
// A sound: its name, its length in seconds at pitch 1, and the recipe the front end synthesises
// it from (the game ships no sample files).
#include <memory>
#include <string>

namespace sl {

struct AudioClip {
  std::string name;
  float length = 0;
  /// The front end's synthesis recipe, e.g. "click", "laser:start"; empty uses `name`.
  std::string recipe;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, float length, std::string recipe = {}) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length, std::move(recipe)});
}

}  // namespace sl
