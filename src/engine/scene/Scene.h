#pragma once
// The one scene: owns every object and the engine services, and runs the frame.
//
// One frame (Step), in this fixed order, which the game's timings rely on:
//   1. Input for the frame is already in place (the front end or a test wrote it).
//   2. Start for every component that became active and enabled since the last Start pass (an
//      object switched on during the last frame starts here, before any physics of this frame).
//   3. Fixed steps: while the game-time accumulator holds 0.02 s: a Start pass for components
//      switched on by the previous step, FixedUpdate of every started component, bodies move,
//      trigger volumes are tested and OnTriggerEnter is delivered.
//   4. A Start pass for components switched on during the fixed steps, then Update of every started
//      component, in creation order.
//   5. Routines resume (an inner routine that ends wakes the routine waiting on it at once), delayed
//      calls and timers fire, tweens advance (game time); when game time passed, particles move and
//      their collisions are delivered.
//   6. LateUpdate.
//   7. Components and objects destroyed during the frame are removed (OnDisable, then OnDestroy);
//      sounds take their sources' current volume, pitch and position; per-frame input flags clear.
// A recording (SetRunTap) hears each frame's time step before step 2 and the frame's end after step
// 7; input written inside a frame is the game's own and is not recorded.
// Each Start pass runs in creation order. A component switched on in Update, a routine or LateUpdate
// starts at step 2 of the next frame, so its first FixedUpdate, body motion and trigger test all come
// after its Start.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace sl {

class Input;
class Routines;
class Timers;
class Tweens;
class Physics;
class Ui;
class Prefs;
class Storage;
class Random;
class Audio;
class Device;
class RenderWorld;
class RewardedVideoProvider;
class AnalyticsProvider;
class RunTap;
enum class VideoOutcome;

struct SceneOptions {
  /// Persistent data folder (profile files, preferences). Empty: the platform default.
  std::filesystem::path dataDir;
  /// Packaged content folder (language files, designers' data). Empty: the built-in default.
  std::filesystem::path contentDir;
  uint32_t seed = 1;
  /// Portrait screen size in pixels (the front end updates it when the window changes).
  int screenWidth = 540;
  int screenHeight = 960;
};

class Scene {
 public:
  explicit Scene(SceneOptions options = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene that is running (the most recently created one still alive, whatever order scenes are
  /// freed in), or null; for static helpers.
  static Scene* Current();

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Copies a template under `parent` at a world pose. Awake/OnEnable run once the copy is built; a
  /// copy made with `active` false stays inactive and gets them at its first activation (pools).
  SceneObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, SceneObject* parent = nullptr,
                           bool active = true);
  /// Marks the object and its children for removal at the end of the frame.
  void Destroy(SceneObject& object);
  /// Marks one component for removal at the end of the frame (OnDisable if it is enabled, then
  /// OnDestroy if it was awoken); Refs to it read as empty afterwards.
  void Destroy(Component& component);
  bool IsAlive(ObjectId id) const;
  /// The component with this serial is still on the live object `id`.
  bool IsAlive(ObjectId id, uint64_t componentSerial) const;

  /// While loading, components added get Awake/OnEnable only when the load ends, so the builder
  /// can fill their fields first (as a scene editor would). Loads may nest.
  void BeginLoad();
  void EndLoad();

  /// Runs one frame that lasted `unscaledSeconds` of real time. Called from inside a frame (by a
  /// hook), it logs an error and does nothing.
  void Step(float unscaledSeconds);
  /// Ignored during a replay's playback (the recording says when the run paused).
  void ApplicationPause(bool paused);
  /// The game leaves the screen (a window loses focus or is minimised, a phone or a browser sends
  /// it to the background, or is about to end it): OnApplicationPause(true) on every component,
  /// whose hooks save what a quit would, then the preferences are flushed. Once until the next
  /// EnterForeground. The one entry every front end calls before it may be killed.
  void EnterBackground();
  /// Back on screen: OnApplicationPause(false), once after each EnterBackground.
  void EnterForeground();
  bool inBackground() const { return inBackground_; }
  /// Calls OnApplicationQuit on every component of an active object (the quit saves).
  void ApplicationQuit();

  /// A recording hears every frame, input write and outside steer from now on (null: none).
  void SetRunTap(RunTap* tap);
  /// Playback of a recording: outside input and pauses are ignored; the replay alone steers.
  void SetPlayback(bool on);
  /// A recorded pause, during playback.
  void ReplayPause(bool paused);
  /// Seeds the random generator again, as a script may (heard by a recording).
  void Reseed(uint32_t seed);
  /// Sets what the next video does (heard by a recording); false when the network cannot be scripted.
  bool ScriptVideo(VideoOutcome outcome);

  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
  /// First object with this name, active or not (for tests and tools).
  SceneObject* FindByName(const std::string& name) const;
  template <class T>
  T* FindObjectOfType() const {
    // The cached activity first: most components sit in pools, inactive, and a cast costs more.
    for (Component* c : components_)
      if (c->gameObject().activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c->gameObject().activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// Every live object in creation order (for renderers and tools).
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& slot : slots_)
      if (slot.object) f(*slot.object);
  }

  const SceneOptions& options() const { return options_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return *input_; }
  Routines& routines() { return *routines_; }
  Timers& timers() { return *timers_; }
  Tweens& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  Ui& ui() { return *ui_; }
  Prefs& prefs() { return *prefs_; }
  Storage& storage() { return *storage_; }
  Random& random() { return *random_; }
  Audio& audio() { return *audio_; }
  Device& device() { return *device_; }
  RenderWorld& render() { return *render_; }
  /// The rewarded-video network (headless until the front end or a test plugs in another).
  RewardedVideoProvider& rewardedVideo() { return *rewardedVideo_; }
  void SetRewardedVideo(std::unique_ptr<RewardedVideoProvider> provider);
  /// App-event analytics (by default JSON lines in the data folder's "analytics.jsonl").
  AnalyticsProvider& analytics() { return *analytics_; }
  void SetAnalytics(std::unique_ptr<AnalyticsProvider> provider);

  // The frame hooks that have their own pass bits.
  static constexpr uint8_t kFixedHook = 0, kUpdateHook = 1, kLateHook = 2, kHookCount = 3;

 private:
  friend class SceneObject;
  friend class Component;
  struct Slot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };

  void RegisterComponent(Component& component);
  /// Awake (once) and OnEnable for a component that just became active and enabled.
  void Activate(Component& component);
  void Deactivate(Component& component);
  /// OnDisable, if an OnEnable is outstanding: once per OnEnable, whatever path comes first.
  void NotifyDisable(Component& component);
  /// Start for components switched on since the last pass, in creation order.
  void RunStarts();
  /// Brings the component's bits in running_ / awaitingStart_ in line with its flags. Called at
  /// every change of enableDelivered_ or started_.
  void Track(Component& component);
  /// After components_ lost entries: positions and bits are rebuilt (only on frames that remove).
  void Reindex();
  /// Calls `hook` on every component with its bit set in `bits`, in creation order.
  template <class F>
  void ForEachRunning(const std::vector<uint64_t>& bits, F&& hook);
  bool CanAwakeNow() const { return loadDepth_ == 0; }
  void FlushDestroyed();
  void RemoveObject(SceneObject& object);
  void Pause(bool paused);

  SceneOptions options_;
  Time time_;
  double fixedAccumulator_ = 0;
  int loadDepth_ = 0;
  bool inFrame_ = false;  // inside Step: a nested Step is refused
  bool inBackground_ = false;
  bool startsPending_ = false;
  bool tearingDown_ = false;
  uint64_t nextComponentSerial_ = 1;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Component*> components_;
  // One bit per entry of components_. Hook passes walk these instead of every component (most are
  // inactive pool copies); a bit is re-read at the moment the pass reaches it, so a component switched
  // on or off by an earlier hook of the same pass is treated just as a walk of every component would.
  // Per frame hook: started, with OnEnable delivered, and the hook not found empty.
  std::vector<uint64_t> running_[kHookCount];
  std::vector<uint64_t> awaitingStart_;  // OnEnable delivered, not yet started
  std::vector<Component*> pendingAwake_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingRemove_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Ui> ui_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<RenderWorld> render_;
  std::unique_ptr<RewardedVideoProvider> rewardedVideo_;
  std::unique_ptr<AnalyticsProvider> analytics_;
  RunTap* tap_ = nullptr;
};

}  // namespace sl
