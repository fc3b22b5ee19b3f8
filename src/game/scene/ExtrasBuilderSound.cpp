// The sound settings of the options panel (the two volume bars and the vibration switch), the clips
// they and the pickups play, and the music loop.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/audio/ToggleText.h"
#include "game/audio/TuneBar.h"
#include "game/scene/ExtrasBuilder.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/SceneParts.h"

namespace sl {
namespace {

using namespace widgets;

namespace tune_layout {
constexpr float kButton = 90;  // the minus and plus buttons, square
// A segment and its gap take 58, the step between segment centres in BuildTuneBar.
constexpr float kSegmentWidth = 48, kSegmentGap = 10, kSegmentHeight = 70;
constexpr float kSign = 64;
constexpr float kSwitchCaption = 44;
}  // namespace tune_layout

// The lit look runs from the bar colour down to a deeper shade; the unlit one stays dark.
constexpr Color kLitTop = palette::kBarFill;
constexpr Color kLitBottom = Color::Hex(0x1b7f76);
constexpr Color kUnlitTop = Color::Hex(0x3a4266);
constexpr Color kUnlitBottom = Color::Hex(0x2a3050);

// Makes a preset, not something to see: the node has no size and is inactive, and its Gradient
// just holds the two colours for the TuneBar to point at.
Gradient& Look(SceneObject& bar, const std::string& name, Color top, Color bottom) {
  SceneObject& preset = Node(bar, name, At(0.5f, 0.5f, 0, 0, 0, 0));
  preset.SetActive(false);
  auto& g = preset.AddComponent<Gradient>();
  g.color1 = top;
  g.color2 = bottom;
  return g;
}

// The button's own caption is left empty and the sign is a separate text filling it, which lets
// the sign have its own size.
Button& SignButton(SceneObject& parent, const std::string& name, float x, const char* sign,
                   std::function<void()> press) {
  Button& b = MakeButton(parent, name, At(0.5f, 0.5f, x, 0, tune_layout::kButton, tune_layout::kButton), "",
                         palette::kSecondary, std::move(press));
  Text(b.gameObject(), name + "_sign", Fill(), sign, tune_layout::kSign);
  return b;
}

/// Fills one of the options panel's empty bar nodes: minus, ten segments, plus.
void BuildTuneBar(Scene& scene, const char* node, const std::string& prefix, TypeTune type) {
  // Only this bar is given up when its node is missing; the caller goes on with the other bar and
  // the switch.
  SceneObject* bar = scene.FindByName(node);
  if (!bar) {
    Log::Error(std::string("Volume bars need the options panel's \"") + node + "\": bar not built");
    return;
  }
  auto& tune = bar->AddComponent<TuneBar>();
  tune.type = type;
  tune.activeColor = &Look(*bar, std::string(node) + "_active", kLitTop, kLitBottom);
  tune.inactiveColor = &Look(*bar, std::string(node) + "_inactive", kUnlitTop, kUnlitBottom);
  const int n = SoundManager::kMaxVolumeLevel;
  const float step = tune_layout::kSegmentWidth + tune_layout::kSegmentGap;
  // Centres the row on the node. With ten segments and a step of 58 the first centre is at -58 * 9
  // / 2 = -261 and the last at +261.
  const float first = -step * static_cast<float>(n - 1) / 2;
  for (int i = 0; i < n; ++i) {
    SceneObject& segment = Node(*bar, std::string(node) + "_segment" + std::to_string(i),
                                At(0.5f, 0.5f, first + step * static_cast<float>(i), 0,
                                   tune_layout::kSegmentWidth, tune_layout::kSegmentHeight));
    segment.AddComponent<Image>().color = Color::White();
    // Filled from left to right, so index 0 is the leftmost segment.
    tune.tuneBar.push_back(&segment.AddComponent<Gradient>());
  }
  // Goes outwards from the first centre by half a step, half a button and one more gap: -261 - 29
  // - 45 - 10 = -345. The plus button mirrors it at +345, so the whole bar is 780 wide.
  const float edge = first - step / 2 - tune_layout::kButton / 2 - tune_layout::kSegmentGap;
  // The handlers refer to the TuneBar component on the bar node, not to a local, so they stay
  // valid after this function returns. They need that component to live as long as the buttons
  // below it.
  tune.minus = &SignButton(*bar, prefix + "Minus", edge, "-", [&tune] { tune.DecreaseValue(); });
  tune.plus = &SignButton(*bar, prefix + "Plus", -edge, "+", [&tune] { tune.IncreaseValue(); });
}

void BuildVibrationSwitch(Scene& scene) {
  SceneObject* node = scene.FindByName("vibrationSwitch");
  if (!node) {
    Log::Error("The vibration switch needs the options panel's \"vibrationSwitch\": switch not built");
    return;
  }
  // Made without an action because the toggle lives on the button's own object and cannot exist
  // before it; the listener is added once it does. The word starts empty as well.
  Button& button = MakeButton(*node, "options_buttonVibration", Fill(), "", palette::kSecondary, nullptr);
  Text(button.gameObject(), "options_vibrationWord", Fill(), "", tune_layout::kSwitchCaption);
  auto& toggle = button.gameObject().AddComponent<ToggleText>();
  button.onClick.AddListener([&toggle] { toggle.Toggle(); });
}

}  // namespace

// The steps do not depend on each other: without a sound manager the two clips are skipped, but
// the bars, the switch and the music are still built.
void BuildSoundSettings(SceneParts& p) {
  if (SoundManager* s = p.sound) {
    s->options_plus_minus = MakeClip("options_plus_minus", 0.1f);
    s->power_up = MakeClip("power_up", 0.6f);
  }
  BuildTuneBar(p.scene, "sfxTuneBar", "options_buttonSfx", TypeTune::SFX);
  BuildTuneBar(p.scene, "musicTuneBar", "options_buttonMusic", TypeTune::MUSIC);
  BuildVibrationSwitch(p.scene);

  SceneObject& music = p.scene.CreateObject("MusicPlayer");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = MakeClip("music", 8.0f);  // the recipe's exact length: the loop must not drift
  source.loop = true;
  source.playOnAwake = true;
  // Starts at the default level, converted by the sound manager's own rule rather than by a number
  // repeated here.
  source.volume = SoundManager::SourceVolume(SoundManager::kDefaultVolumeLevel);
  // Added last, when the source on the same object already has its clip, loop and volume.
  music.AddComponent<MusicPlayer>();
}

}  // namespace sl
