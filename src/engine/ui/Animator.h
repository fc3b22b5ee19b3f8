#pragma once
// An element's animation controller: triggers, flags and numbers that the game sets, and the one
// animation the engine plays itself, the interface fade.
//
// Fades: the trigger "fade-in" moves the element's alpha to 1 and "fade-out" to 0, at a rate of a
// full fade per `fadeSeconds` (0.25 s) times `speed`, in real time, so fades run while the game is
// paused at time scale 0. A fade starts at the animator's next update and goes from the alpha it
// has, so an interrupted fade turns round smoothly. The alpha multiplies into the element and
// everything below it, like a CanvasGroup. Each time the element is shown again the controller
// restarts: pending triggers are dropped and the alpha is 1, or, with `fadeInOnEnable`, 0 and
// fading in, so screens appear by themselves without the game asking.
// Clips: with `clips` set (the scene builder passes the clips read from content/animations.json), a
// bool or trigger that a clip follows plays it (see AnimatorClips.h): a bool's clip while the bool is
// true, a trigger's clip once per SetTrigger (the trigger is consumed when its clip starts). A clip
// changes the animator's own object and its subtree and puts back the pose it started from when it
// ends or stops; clips advance in this component's Update, in game or real time as each clip says.
// Other triggers have no built-in animation: they stay set until ResetTrigger (or the next time
// the element is shown) and are counted, for the renderer's effects and for tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace sl {

class AnimatorClips;
struct AnimationClip;
class MeshRenderer;

class Animator : public UiBehaviour {
 public:
  Animator() : UiBehaviour(UiPart::Animator) {}

  static constexpr std::string_view kFadeIn = "fade-in";
  static constexpr std::string_view kFadeOut = "fade-out";
  static constexpr std::string_view kIdle = "Idle";

  float speed = 1;
  float fadeSeconds = 0.25f;
  bool fadeInOnEnable = false;
  /// The clips behind bools and triggers, or null for flags only. Must outlive the animator.
  const AnimatorClips* clips = nullptr;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  /// Whether the trigger is set and not yet consumed or reset.
  bool GetTrigger(std::string_view name) const;
  /// How often the trigger was set since creation.
  int TriggerCount(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

  /// "Idle", "fade-in" or "fade-out": the last fade played (a finished fade holds its end).
  std::string_view currentState() const { return state_; }
  bool IsInState(std::string_view name) const { return state_ == name; }
  /// The fade's alpha times a playing clip's alpha, multiplied into the element's subtree.
  float alpha() const { return alpha_ * clipAlpha_; }
  /// Whether the clip with this name is playing now.
  bool IsPlaying(std::string_view clip) const;
  bool isFading() const { return alpha_ != target_; }
  /// The most recent trigger set, or empty.
  const std::string& lastTrigger() const { return lastTrigger_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Param {
    std::string name;
    float value = 0;  // bools as 0/1
    bool pending = false;
    int count = 0;
  };
  Param& Get(std::string_view name);
  const Param* Find(std::string_view name) const;
  void StartFade(std::string_view state, float target);
  struct Playing {
    const AnimationClip* clip;
    float t = 0;
    Quat restRotation;
    Vec3 restScale;
    std::vector<std::pair<Ref<MeshRenderer>, bool>> restRenderers;  // and whether each was enabled
  };
  void UpdateClips();
  void Play(const AnimationClip& clip);
  void Apply(Playing& p, bool rest);
  void StopClip(size_t index);
  void StopAllClips();

  std::vector<Playing> playing_;
  float clipAlpha_ = 1;

  std::vector<Param> params_;
  std::string_view state_ = kIdle;
  std::string lastTrigger_;
  float alpha_ = 1;
  float target_ = 1;
};

}  // namespace sl
