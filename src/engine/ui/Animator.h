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
// Other triggers have no built-in animation: they stay set until ResetTrigger (or the next time
// the element is shown) and are counted, for the renderer's effects and for tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace sl {

class Animator : public UiBehaviour {
 public:
  Animator() : UiBehaviour(UiPart::Animator) {}

  static constexpr std::string_view kFadeIn = "fade-in";
  static constexpr std::string_view kFadeOut = "fade-out";
  static constexpr std::string_view kIdle = "Idle";

  float speed = 1;
  float fadeSeconds = 0.25f;
  bool fadeInOnEnable = false;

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
  /// The fade's alpha, multiplied into the element's subtree.
  float alpha() const { return alpha_; }
  bool isFading() const { return alpha_ != target_; }
  /// The most recent trigger set, or empty.
  const std::string& lastTrigger() const { return lastTrigger_; }

  void OnEnable() override;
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

  std::vector<Param> params_;
  std::string_view state_ = kIdle;
  std::string lastTrigger_;
  float alpha_ = 1;
  float target_ = 1;
};

}  // namespace sl
