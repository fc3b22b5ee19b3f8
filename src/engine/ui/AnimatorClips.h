#pragma once
// Short keyframed clips that an Animator plays behind its bools and triggers (see Animator.h), read
// from a designers' file (content/animations.json):
//
//   {"clips": [{"name": "flick", "on": "bool", "loop": true, "duration": 0.2, "time": "game",
//               "tracks": [{"property": "visible", "keys": [{"time": 0, "value": 0},
//                                                           {"time": 0.1, "value": 1}]}]}]}
//
// `name` is the Animator parameter the clip follows (`parameter` may name another one). `on`:
// "bool" plays while the bool is true (a looping clip repeats, another holds its end) and puts the
// pose back when it turns false; "trigger" plays once from the start each time the trigger is set.
// `time`: "game" (default) stands still at time scale 0; "real" runs on, for interface clips shown
// while the game is paused. Track properties, applied over the pose the clip started from:
//   visible  (number)  renderers in the animator's subtree are shown while the value is >= 0.5 (steps)
//   rotation ([x,y,z]) local Euler degrees turned on top of the starting rotation
//   scale    ([x,y,z]) multiplies the starting local scale
//   alpha    (number)  multiplies the animator's alpha (interface elements)
// Between keys, values are linear; before the first and after the last key they hold.
//
// Loading never throws (the file goes through ContentReader, with the content size limit): a bad
// clip gets one error naming the file and the field path ("animations.json: clips[2].duration:
// expected a number, found a text") and is left out; the other clips load.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace sl {

class ContentReader;
class Storage;

struct AnimationKey {
  float time = 0;
  Vec3 value{};  // numbers in x
};

struct AnimationTrack {
  enum class Property { Visible, Rotation, Scale, Alpha };
  Property property = Property::Visible;
  std::vector<AnimationKey> keys;  // ascending times
  /// The value at `t`, held before the first and after the last key; Visible steps.
  Vec3 Sample(float t) const;
};

struct AnimationClip {
  /// The longest clip a file may give, in seconds.
  static constexpr float kMaxClipSeconds = 3600;
  std::string name;
  std::string parameter;
  bool onTrigger = false;
  bool loop = false;
  bool realTime = false;
  float duration = 0;
  std::vector<AnimationTrack> tracks;
};

class AnimatorClips {
 public:
  /// Reads clips from JSON text; `file` names the source in errors.
  static AnimatorClips Parse(std::string_view text, std::string_view file);
  /// Reads `name` from the content folder; a missing, oversized or malformed file logs one error
  /// and gives no clips.
  static AnimatorClips Load(const Storage& storage, std::string_view name = "animations.json");

  /// The clip that follows this parameter, or null.
  const AnimationClip* ForParameter(std::string_view parameter) const;
  const AnimationClip* Find(std::string_view name) const;
  const std::vector<AnimationClip>& clips() const { return clips_; }

 private:
  static AnimatorClips Read(ContentReader& file);

  std::vector<AnimationClip> clips_;
};

}  // namespace sl
