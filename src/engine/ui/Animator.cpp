#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace sl {

Animator::Param& Animator::Get(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return p;
  return params_.emplace_back(Param{std::string(name)});
}

const Animator::Param* Animator::Find(std::string_view name) const {
  for (const auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  Param& p = Get(name);
  p.pending = true;
  ++p.count;
  lastTrigger_.assign(name);
}

void Animator::ResetTrigger(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) p.pending = false;
}

bool Animator::GetTrigger(std::string_view name) const {
  const Param* p = Find(name);
  return p && p->pending;
}

int Animator::TriggerCount(std::string_view name) const {
  const Param* p = Find(name);
  return p ? p->count : 0;
}

void Animator::SetBool(std::string_view name, bool value) { Get(name).value = value ? 1.0f : 0.0f; }

bool Animator::GetBool(std::string_view name) const {
  const Param* p = Find(name);
  return p && p->value != 0;
}

void Animator::SetFloat(std::string_view name, float value) { Get(name).value = value; }

float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name);
  return p ? p->value : 0;
}

void Animator::StartFade(std::string_view state, float target) {
  state_ = state;
  target_ = target;
}

void Animator::OnEnable() {
  for (auto& p : params_) p.pending = false;
  if (fadeInOnEnable) {
    alpha_ = 0;
    StartFade(kFadeIn, 1);
  } else {
    alpha_ = target_ = 1;
    state_ = kIdle;
  }
}

void Animator::Update() {
  // Both triggers set since the last update: the later call wins, as the game's last word is
  // what the player should see; the order is taken from which was set last.
  bool in = false, out = false;
  for (auto& p : params_) {
    if (!p.pending) continue;
    if (p.name == kFadeIn)
      in = true, p.pending = false;
    else if (p.name == kFadeOut)
      out = true, p.pending = false;
  }
  if (in && out) (lastTrigger_ == kFadeIn ? out : in) = false;
  if (in) StartFade(kFadeIn, 1);
  if (out) StartFade(kFadeOut, 0);

  if (alpha_ == target_) return;
  float step = fadeSeconds > 0 ? time().unscaledDeltaTime() * std::max(speed, 0.0f) / fadeSeconds : 1.0f;
  alpha_ = alpha_ < target_ ? std::min(target_, alpha_ + step) : std::max(target_, alpha_ - step);
}

}  // namespace sl
