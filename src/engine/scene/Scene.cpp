#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AnalyticsProvider.h"
#include "engine/platform/Device.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/render/RenderWorld.h"
#include "engine/routine/Routines.h"
#include "engine/scene/RunTap.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace sl {
namespace {

// Live scenes in creation order: the last is the current one. A list, not a "previous" link, so
// that scenes freed out of order never leave a freed one behind.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

// Long frames (a window drag, a debugger stop) would otherwise queue hundreds of physics steps.
// 25 steps cover frames of up to 0.5 s, longer than any frame the game is tuned for.
constexpr int kMaxFixedStepsPerFrame = 25;
constexpr double kFixedStep = Time::kFixedDeltaTime;

constexpr size_t kNoBit = static_cast<size_t>(-1);

// First set bit at or after `from`. The words are read afresh on each call: a hook may have changed
// them (or grown the vector) since the last one.
size_t NextBit(const std::vector<uint64_t>& bits, size_t from) {
  size_t w = from >> 6;
  if (w >= bits.size()) return kNoBit;
  uint64_t m = bits[w] & (~uint64_t{0} << (from & 63));
  while (m == 0) {
    if (++w >= bits.size()) return kNoBit;
    m = bits[w];
  }
  return w * 64 + static_cast<size_t>(std::countr_zero(m));
}

void SetBit(std::vector<uint64_t>& bits, size_t i, bool on) {
  const uint64_t mask = uint64_t{1} << (i & 63);
  if (on)
    bits[i >> 6] |= mask;
  else
    bits[i >> 6] &= ~mask;
}

}  // namespace

Scene::Scene(SceneOptions options) : options_(std::move(options)) {
  storage_ = std::make_unique<Storage>(options_.dataDir, options_.contentDir);
  prefs_ = std::make_unique<Prefs>(*storage_);
  random_ = std::make_unique<Random>(options_.seed);
  input_ = std::make_unique<Input>(options_.screenWidth, options_.screenHeight);
  routines_ = std::make_unique<Routines>(time_);
  timers_ = std::make_unique<Timers>();
  tweens_ = std::make_unique<Tweens>(*this);
  physics_ = std::make_unique<Physics>(*this);
  ui_ = std::make_unique<Ui>(*this);
  device_ = std::make_unique<Device>();
  audio_ = std::make_unique<Audio>(time_);
  render_ = std::make_unique<RenderWorld>();
  rewardedVideo_ = std::make_unique<HeadlessRewardedVideo>();
  // Without a usable data folder the log is off: nothing lands in the current folder.
  analytics_ = std::make_unique<FileAnalytics>(storage_->writable() ? storage_->DataPath("analytics.jsonl")
                                                                    : std::filesystem::path());
  LiveScenes().push_back(this);
}

void Scene::SetRewardedVideo(std::unique_ptr<RewardedVideoProvider> provider) {
  if (provider) rewardedVideo_ = std::move(provider);
}

void Scene::SetAnalytics(std::unique_ptr<AnalyticsProvider> provider) {
  if (provider) analytics_ = std::move(provider);
}

Scene::~Scene() {
  // Hooks first while every object still exists, then free objects before the services they use.
  // Every object counts as being destroyed: hooks cannot start routines, timers or tweens that would
  // outlive it, and activations during teardown deliver nothing.
  tearingDown_ = true;
  for (auto& slot : slots_)
    if (slot.object) slot.object->destroyPending_ = true;
  routines_->Clear();
  for (size_t i = components_.size(); i-- > 0;) NotifyDisable(*components_[i]);
  for (size_t i = components_.size(); i-- > 0;)
    if (components_[i]->awoken_) components_[i]->OnDestroy();
  routines_->Clear();
  components_.clear();
  slots_.clear();
  std::erase(LiveScenes(), this);
}

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<SceneObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  SceneObject& obj = *slot.object;
  if (parent) obj.SetParentObject(parent);
  return obj;
}

SceneObject& Scene::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, SceneObject* parent,
                                bool active) {
  BeginLoad();
  SceneObject& obj = CreateObject(prefab.name, parent);
  obj.prefab_ = &prefab;
  if (prefab.build) prefab.build(obj);
  obj.transform().SetPosition(position);
  obj.transform().SetRotation(rotation);
  // Switched off inside the load, so the copy's components are not awoken until it is switched on.
  if (!active) obj.SetActive(false);
  EndLoad();
  return obj;
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(&object);
  for (SceneObject* child : object.children_) Destroy(*child);
}

void Scene::Destroy(Component& component) {
  if (component.removePending_ || component.object_->destroyPending_) return;
  component.removePending_ = true;
  pendingRemove_.push_back(&component);
}

bool Scene::IsAlive(ObjectId id) const {
  return id.index < slots_.size() && slots_[id.index].generation == id.generation &&
         slots_[id.index].object != nullptr;
}

bool Scene::IsAlive(ObjectId id, uint64_t componentSerial) const {
  if (!IsAlive(id)) return false;
  for (const auto& c : slots_[id.index].object->components_)
    if (c->serial_ == componentSerial) return true;
  return false;
}

void Scene::BeginLoad() { ++loadDepth_; }

void Scene::EndLoad() {
  if (loadDepth_ == 0 || --loadDepth_ > 0) return;
  std::vector<Component*> pending;
  pending.swap(pendingAwake_);
  for (Component* c : pending)
    if (!c->awoken_ && !c->object_->destroyPending_ && c->object_->activeInHierarchy()) Activate(*c);
}

void Scene::RegisterComponent(Component& component) {
  component.serial_ = nextComponentSerial_++;
  component.index_ = static_cast<uint32_t>(components_.size());
  components_.push_back(&component);
  const size_t words = (components_.size() + 63) / 64;
  if (awaitingStart_.size() < words) {
    for (auto& bits : running_) bits.resize(words, 0);
    awaitingStart_.resize(words, 0);
  }
  if (component.object_->activeInHierarchy()) Activate(component);
}

void Scene::Activate(Component& c) {
  if (tearingDown_) return;
  if (!c.awoken_) {
    if (!CanAwakeNow()) {
      pendingAwake_.push_back(&c);
      return;
    }
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && c.object_->activeInHierarchy() && !c.enableDelivered_) {
    c.enableDelivered_ = true;
    if (!c.started_) startsPending_ = true;
    Track(c);
    c.OnEnable();
  }
}

void Scene::Deactivate(Component& c) {
  if (!c.awoken_) return;
  NotifyDisable(c);
  routines_->StopOwnedBy(c);
}

void Scene::NotifyDisable(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  Track(c);
  c.OnDisable();
}

void Scene::RunStarts() {
  if (!startsPending_) return;
  startsPending_ = false;  // a Start that switches on more sets it again, for the next pass
  for (size_t i = NextBit(awaitingStart_, 0); i != kNoBit; i = NextBit(awaitingStart_, i + 1)) {
    Component* c = components_[i];
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      Track(*c);
      c->Start();
    }
  }
}

void Scene::Track(Component& c) {
  // A component already taken out of the list (a destructor's late call) has no bit to keep.
  if (c.index_ >= components_.size() || components_[c.index_] != &c) return;
  const bool running = c.enableDelivered_ && c.started_;
  for (uint8_t h = 0; h < kHookCount; ++h)
    SetBit(running_[h], c.index_, running && !(c.emptyHooks_ & (1u << h)));
  SetBit(awaitingStart_, c.index_, c.enableDelivered_ && !c.started_);
}

void Scene::Reindex() {
  for (auto& bits : running_) std::fill(bits.begin(), bits.end(), 0);
  std::fill(awaitingStart_.begin(), awaitingStart_.end(), 0);
  for (size_t i = 0; i < components_.size(); ++i) {
    components_[i]->index_ = static_cast<uint32_t>(i);
    Track(*components_[i]);
  }
}

template <class F>
void Scene::ForEachRunning(const std::vector<uint64_t>& bits, F&& hook) {
  // A set bit is exactly "started and active and enabled" (see Track), read as the pass gets here.
  for (size_t i = NextBit(bits, 0); i != kNoBit; i = NextBit(bits, i + 1)) hook(*components_[i]);
}

void Scene::Step(float unscaledSeconds) {
  // A frame started from inside a frame (a hook driving the scene) would run the passes again over
  // the lists the outer passes are walking, and end the outer frame's input and removals early.
  if (inFrame_) {
    Log::Error("A frame was started during a frame; it does not run");
    return;
  }
  if (tap_) tap_->FrameBegins(unscaledSeconds);
  struct InFrame {  // also cleared when a hook throws, so the next frame still runs
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  input_->SetInsideFrame(true);
  storage_->ReportBehindWrites();
  time_.BeginFrame(unscaledSeconds);

  // 2. Start for what was switched on since the last frame, before any physics.
  RunStarts();

  // 3. Fixed steps, driven by game time.
  fixedAccumulator_ += time_.deltaTime();
  for (int steps = 0; fixedAccumulator_ >= kFixedStep - 1e-9; ++steps) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    RunStarts();  // switched on by the last step's contact handlers
    time_.SetInFixedStep(true);
    ForEachRunning(running_[kFixedHook], [](Component& c) { c.FixedUpdate(); });
    physics_->FixedStep(static_cast<float>(kFixedStep));
    time_.SetInFixedStep(false);
    fixedAccumulator_ -= kFixedStep;
  }

  // 4. Start for what the fixed steps switched on, then Update, in creation order.
  RunStarts();
  ForEachRunning(running_[kUpdateHook], [](Component& c) { c.Update(); });

  // 5. Everything that waits on time.
  routines_->Tick(time_);
  timers_->Tick(time_);
  tweens_->Tick(time_);
  physics_->DeliverParticleCollisions();

  // 6.
  ForEachRunning(running_[kLateHook], [](Component& c) { c.LateUpdate(); });

  // 7.
  FlushDestroyed();
  audio_->Update();
  input_->EndFrame();
  input_->SetInsideFrame(false);
  if (tap_) tap_->FrameEnded();
}

void Scene::ApplicationPause(bool paused) {
  if (input_->playback()) return;
  if (tap_) tap_->Paused(paused);
  Pause(paused);
}

void Scene::ReplayPause(bool paused) { Pause(paused); }

void Scene::Pause(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->object_->activeInHierarchy()) components_[i]->OnApplicationPause(paused);
  // The app may be killed while paused: what the hooks stored must be on disk now.
  if (paused) {
    storage_->WaitForSaves();
    prefs_->Flush();
  }
}

void Scene::EnterBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  ApplicationPause(true);
}

void Scene::EnterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  ApplicationPause(false);
}

void Scene::ApplicationQuit() {
  if (tap_) tap_->Quitting();
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->object_->activeInHierarchy()) components_[i]->OnApplicationQuit();
  // One write for every preference the quit hooks stored (the scene's end flushes again if needed).
  storage_->WaitForSaves();
  prefs_->Flush();
}

void Scene::SetRunTap(RunTap* tap) {
  tap_ = tap;
  if (tap)
    input_->SetListener([tap](const InputEvent& e) { tap->InputWritten(e); });
  else
    input_->SetListener({});
}

void Scene::SetPlayback(bool on) { input_->SetPlayback(on); }

void Scene::Reseed(uint32_t seed) {
  if (tap_) tap_->Reseeded(seed);
  random_->Seed(seed);
}

bool Scene::ScriptVideo(VideoOutcome outcome) {
  if (tap_) tap_->VideoScripted(outcome);
  return rewardedVideo_->ScriptNextOutcome(outcome);
}

void Scene::FlushDestroyed() {
  while (!pendingDestroy_.empty() || !pendingRemove_.empty()) {
    std::vector<SceneObject*> batch;
    batch.swap(pendingDestroy_);
    std::vector<Component*> removed;
    removed.swap(pendingRemove_);
    // A component whose whole object goes is handled with its object.
    std::erase_if(removed, [](Component* c) { return c->object_->destroyPending_; });
    for (SceneObject* obj : batch)
      for (size_t i = 0; i < obj->components_.size(); ++i) NotifyDisable(*obj->components_[i]);
    for (Component* c : removed) NotifyDisable(*c);
    auto finish = [this](Component& c) {
      routines_->StopOwnedBy(c);
      timers_->CancelOwnedBy(c);
      if (c.awoken_) c.OnDestroy();
    };
    for (SceneObject* obj : batch)
      for (size_t i = 0; i < obj->components_.size(); ++i) finish(*obj->components_[i]);
    for (Component* c : removed) {
      finish(*c);
      tweens_->KillTarget(c);
    }
    for (SceneObject* obj : batch) tweens_->KillTargetsOf(*obj);
    auto leaving = [](Component* c) { return c->removePending_ || c->object_->destroyPending_; };
    std::erase_if(components_, leaving);
    Reindex();
    std::erase_if(pendingAwake_, leaving);
    for (Component* c : removed)
      std::erase_if(c->object_->components_,
                    [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    for (SceneObject* obj : batch) RemoveObject(*obj);
  }
}

void Scene::RemoveObject(SceneObject& object) {
  // Children are in the same batch; unlink so that neither side points at freed memory.
  if (object.parent_) std::erase(object.parent_->children_, &object);
  for (SceneObject* child : object.children_) {
    child->parent_ = nullptr;
    child->transform_.Changed();
  }
  object.children_.clear();
  Slot& slot = slots_[object.id_.index];
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(object.id_.index);
  slot.object.reset();
}

}  // namespace sl

namespace sl {

SceneObject* Scene::FindWithTag(const std::string& tag) const {
  for (const auto& slot : slots_)
    if (slot.object && slot.object->activeInHierarchy() && slot.object->tag() == tag)
      return slot.object.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (const auto& slot : slots_)
    if (slot.object && slot.object->activeInHierarchy() && slot.object->tag() == tag)
      out.push_back(slot.object.get());
  return out;
}

SceneObject* Scene::FindByName(const std::string& name) const {
  for (const auto& slot : slots_)
    if (slot.object && slot.object->name() == name) return slot.object.get();
  return nullptr;
}

}  // namespace sl
