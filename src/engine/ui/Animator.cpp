/*
 * Drives one object's fade and animation clips from named parameters. Setters only record values
 * and pending triggers; Update acts on them, first using up the fade triggers and stepping alpha_
 * towards its target, then starting, stopping and advancing clips. Each playing clip keeps the
 * pose it found when it started, is applied relative to that pose, and writes it back when it
 * stops. Disabling the component stops all clips.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/AnimatorClips.h"

namespace sl {

// Adds the parameter on first use, so only setters call it; getters go through Find and leave the
// list alone.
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

// Two calls before an Update raise the count by 2 but leave one pending flag, so a clip starts
// once.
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

// alpha_ is left where it is, so a fade reversed halfway turns back from there without a jump.
void Animator::StartFade(std::string_view state, float target) {
  state_ = state;
  target_ = target;
}

void Animator::OnEnable() {
  // Triggers set before enabling are dropped; bool values are kept, so the next Update starts
  // their clips again.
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

  if (alpha_ != target_) {
    // Unscaled time keeps fades going at time scale 0. A 0.02 s frame at speed 1 with fadeSeconds
    // 0.5 moves alpha_ by 0.04. The min and max below land exactly on the target, which ends the
    // fade.
    float step = fadeSeconds > 0 ? time().unscaledDeltaTime() * std::max(speed, 0.0f) / fadeSeconds : 1.0f;
    alpha_ = alpha_ < target_ ? std::min(target_, alpha_ + step) : std::max(target_, alpha_ - step);
  }
  if (clips) UpdateClips();
}

void Animator::OnDisable() { StopAllClips(); }

bool Animator::IsPlaying(std::string_view clip) const {
  return std::any_of(playing_.begin(), playing_.end(),
                     [clip](const Playing& p) { return p.clip->name == clip; });
}

void Animator::UpdateClips() {
  // Start what the flags ask for, stop bool clips whose bool went false.
  for (auto& param : params_) {
    const AnimationClip* clip = clips->ForParameter(param.name);
    if (!clip) continue;
    auto it =
        std::find_if(playing_.begin(), playing_.end(), [clip](const Playing& p) { return p.clip == clip; });
    if (clip->onTrigger) {
      if (!param.pending) continue;
      param.pending = false;
      // The old run is stopped first to restore the rest pose; otherwise Play would save a
      // mid-clip pose as the rest.
      if (it != playing_.end()) StopClip(static_cast<size_t>(it - playing_.begin()));
      Play(*clip);
    } else if (param.value != 0 && it == playing_.end()) {
      Play(*clip);
    } else if (param.value == 0 && it != playing_.end()) {
      StopClip(static_cast<size_t>(it - playing_.begin()));
    }
  }
  // The index does not grow after StopClip, because the erase moves the next clip into this place.
  for (size_t i = 0; i < playing_.size();) {
    Playing& p = playing_[i];
    const float dt = p.clip->realTime ? time().unscaledDeltaTime() : time().deltaTime();
    p.t += dt * std::max(speed, 0.0f);
    if (p.t >= p.clip->duration) {
      if (p.clip->loop) {
        p.t = std::fmod(p.t, p.clip->duration);
      } else if (p.clip->onTrigger) {
        StopClip(i);  // a press punch ends where it began
        continue;
      } else {
        // The clip stays in playing_, so the pass above does not start it again.
        p.t = p.clip->duration;  // a bool's one-shot clip holds its end while the bool is on
      }
    }
    Apply(p, false);
    ++i;
  }
}

void Animator::Play(const AnimationClip& clip) {
  Playing p{&clip};
  p.restRotation = transform().localRotation();
  p.restScale = transform().localScale();
  for (const AnimationTrack& track : clip.tracks)
    if (track.property == AnimationTrack::Property::Visible && p.restRenderers.empty()) {
      std::vector<MeshRenderer*> renderers;
      gameObject().GetComponentsInChildren(renderers, true);
      for (MeshRenderer* r : renderers) p.restRenderers.emplace_back(Ref<MeshRenderer>(r), r->enabled());
    }
  playing_.push_back(std::move(p));
  Apply(playing_.back(), false);
}

// Writes only the properties that have tracks. Rotation and scale build on the rest pose: a rest
// scale of 2 and a sample of 1.1 give 2.2. With `rest` the samples are ignored.
void Animator::Apply(Playing& p, bool rest) {
  for (const AnimationTrack& track : p.clip->tracks) {
    const Vec3 v = track.Sample(p.t);
    switch (track.property) {
      case AnimationTrack::Property::Visible:
        // A renderer that was disabled when the clip started is not enabled by it.
        for (auto& [renderer, wasEnabled] : p.restRenderers)
          if (renderer) renderer->SetEnabled(wasEnabled && (rest || v.x >= 0.5f));
        break;
      case AnimationTrack::Property::Rotation:
        transform().SetLocalRotation(rest ? p.restRotation : p.restRotation * Quat::Euler(v));
        break;
      case AnimationTrack::Property::Scale:
        transform().SetLocalScale(rest ? p.restScale : Vec3::Scale(p.restScale, v));
        break;
      case AnimationTrack::Property::Alpha:
        clipAlpha_ = rest ? 1.0f : std::clamp(v.x, 0.0f, 1.0f);
        break;
    }
  }
}

void Animator::StopClip(size_t index) {
  Apply(playing_[index], true);
  playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Stops the last started first: a later clip may have saved an earlier clip's pose as its rest, so
// the earliest rest must be written last.
void Animator::StopAllClips() {
  while (!playing_.empty()) StopClip(playing_.size() - 1);
}

}  // namespace sl
