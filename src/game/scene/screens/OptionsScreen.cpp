// The options overlay: the volume bars, the vibration switch, the language buttons with the current
// one marked, and "Delete save" behind a confirmation.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/audio/KillsOnlyToggle.h"
#include "game/audio/SoundManager.h"
#include "game/audio/ToggleText.h"
#include "game/audio/TuneBar.h"
#include "game/core/GameManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/LanguageChoiceMark.h"
#include "game/presentation/UIManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {
/// How far the landscape card's two columns stand from its middle.
constexpr float kOptionsColumn = 440;

/// In landscape the card is two columns, sound and vibration on the left, language and the save
/// on the right, so that it is sized by the screen's height as the other screens are. `x`, `y`:
/// the element's landscape place in the card, its size as in portrait.
void TurnInCard(SceneObject& panel, SceneObject& card, const char* name, float x, float y) {
  // The lookup goes by name through the card's scene, so the element must already exist and its
  // name should belong to one object. An unknown name, or an element without a UiRect, is passed
  // over silently.
  SceneObject* o = card.scene().FindByName(name);
  const UiRect* rect = o ? o->GetComponent<UiRect>() : nullptr;
  if (!rect) return;
  // The portrait place is read back from the element, so its numbers are written only where it is
  // made. Offset and size are read but the anchor is assumed to be the card's top centre; an
  // element anchored elsewhere would get a wrong portrait place. The rect must still hold its
  // portrait values when this runs.
  const Place portrait =
      At(0.5f, 1, rect->anchoredPosition.x, rect->anchoredPosition.y, rect->sizeDelta.x, rect->sizeDelta.y);
  Turns(panel, o, portrait, At(0.5f, 1, x, y, rect->sizeDelta.x, rect->sizeDelta.y));
}
}  // namespace

// Lays out the overlay and returns slots: bare nodes for the volume bars and the switches, and the
// card itself. FillSoundControls and FillDeleteSave put the working controls there, so this has to
// run before them.
OptionsSlots BuildOptions(ScreenContext& c) {
  SceneObject& options = Panel(c.canvas, "optionsPanel", palette::kOverlay);
  c.ui.optionsPanel = &options;
  OptionsSlots slots;
  SceneObject& optionsCard =
      OverlayCard(options, "options", "OPTIONS_TITLE", 1500, Call<&UIManager::ToggleOptionsPanel>());
  slots.card = &optionsCard;
  Localized(optionsCard, "options_sfxLabel", At(0.5f, 1, 0, -240, 800, 80), "SOUND_EFFECTS", 44);
  slots.sfxBar = &Node(optionsCard, "sfxTuneBar", At(0.5f, 1, 0, -330, 800, 90));
  Localized(optionsCard, "options_musicLabel", At(0.5f, 1, 0, -450, 800, 80), "MUSIC", 44);
  slots.musicBar = &Node(optionsCard, "musicTuneBar", At(0.5f, 1, 0, -540, 800, 90));
  Localized(optionsCard, "options_vibrationLabel", At(0.5f, 1, 0, -660, 800, 80), "VIBRATION", 44);
  // The switch and, beside it, the lighter setting (only destroyed blocks vibrate).
  slots.vibration = &Node(optionsCard, "vibrationSwitch", At(0.5f, 1, -195, -750, 350, 100));
  slots.vibrationKills = &Node(optionsCard, "vibrationKillsSwitch", At(0.5f, 1, 195, -750, 350, 100));
  Localized(optionsCard, "options_languageLabel", At(0.5f, 1, 0, -880, 800, 80), "LANGUAGE", 44);
  struct Choice {
    const char* name;
    const char* file;
    const char* caption;
  };
  // Listed from left to right as they stand in the row. The object names are repeated in the
  // landscape table below, so a renamed button has to be renamed there too, or it keeps its
  // portrait place.
  const std::array<Choice, 3> languages{{
      {"options_buttonEnglish", LocalizationManager::kEnglish, "LANG_ENGLISH"},
      {"options_buttonPortuguese", LocalizationManager::kPortuguese, "LANG_PORTUGUESE"},
      {"options_buttonSpanish", LocalizationManager::kSpanish, "LANG_SPANISH"},
  }};
  // Three real buttons in a row, one caption size, the current language marked with the selected
  // fill and a check.
  float x = -290;
  std::vector<Button*> row;
  for (const Choice& language : languages) {
    const std::string file = language.file;
    const std::string name = language.name;
    Button& b = MakeButton(optionsCard, name, At(0.5f, 1, x, -990, 270, 120), language.caption,
                           palette::kSecondary, Call<&LocalizationManager::SetLanguage>(file));
    // The mark is handed both looks, each with a text colour chosen for its fill, and the check
    // that goes with the current one. Its file is the same string the button passes to
    // SetLanguage, so the two can't disagree on the language.
    auto& mark = b.gameObject().AddComponent<LanguageChoiceMark>();
    mark.file = file;
    mark.fill = b.GetComponent<Image>();
    mark.caption = b.gameObject().GetComponentInChildren<TextLabel>(true);  // the caption, its first child
    mark.normalFill = palette::kSecondary;
    mark.currentFill = palette::kSelected;
    mark.normalText = palette::TextOn(palette::kSecondary);
    mark.currentText = palette::TextOn(palette::kSelected);
    // Centred 6 units inside the button's top-right corner, the 52 unit badge reaches 20 units
    // past both edges.
    SceneObject& check = Card(b.gameObject(), name + "_current", At(1, 1, -6, -6, 52, 52), palette::kInk);
    Icon(check, name + "_currentIcon", At(0.5f, 0.5f, 0, 0, 36, 36), "check", palette::kSelected);
    mark.check = &check;
    row.push_back(&b);
    // A pitch of 290 leaves 20 units between the 270 wide buttons. With centres at -290, 0 and 290
    // the row spans -425 to 425, inside the portrait card's 470 on each side.
    x += 290;
  }
  OneCaptionSize({row[0], row[1], row[2]}, 40);
  // The portrait place repeats the 1500 height given to OverlayCard and its 940 width; change them
  // together. The title and the close button hang from the card's top and bottom centre, so they
  // need no entry in the table below.
  Turns(options, &optionsCard, At(0.5f, 0.5f, 0, 0, 940, 1500), At(0.5f, 0.5f, 0, 0, 1800, 1040));
  // The left column keeps its portrait heights and only moves sideways; the language group rises
  // from -880 to -240 to head the right one. The rightmost language button is centred at 440 + 290
  // = 730 and ends at 865, within the card's 900. The switches end 800 under the top, 60 above the
  // close button.
  const struct {
    const char* name;
    float x, y;
  } landscape[] = {
      {"options_sfxLabel", -kOptionsColumn, -240},
      {"sfxTuneBar", -kOptionsColumn, -330},
      {"options_musicLabel", -kOptionsColumn, -450},
      {"musicTuneBar", -kOptionsColumn, -540},
      {"options_vibrationLabel", -kOptionsColumn, -660},
      {"vibrationSwitch", -kOptionsColumn - 195, -750},
      {"vibrationKillsSwitch", -kOptionsColumn + 195, -750},
      {"options_languageLabel", kOptionsColumn, -240},
      {"options_buttonEnglish", kOptionsColumn - 290, -350},
      {"options_buttonPortuguese", kOptionsColumn, -350},
      {"options_buttonSpanish", kOptionsColumn + 290, -350},
  };
  // Runs after all the named elements are made, since each is found by name. The bars and switches
  // are still empty nodes here; what is added later is placed relative to them and moves along.
  for (const auto& e : landscape) TurnInCard(options, optionsCard, e.name, e.x, e.y);
  return slots;
}

namespace {

namespace tune_layout {
constexpr float kButton = 90;  // the minus and plus buttons, square
constexpr float kSegmentWidth = 48, kSegmentGap = 10, kSegmentHeight = 70;
constexpr float kSign = 64;
constexpr float kSwitchCaption = 44;
}  // namespace tune_layout

// The lit look runs from the bar colour down to a deeper shade; the unlit one stays dark.
constexpr Color kLitTop = palette::kBarFill;
constexpr Color kLitBottom = Color::Hex(0x1b7f76);
constexpr Color kUnlitTop = Color::Hex(0x3a4266);
constexpr Color kUnlitBottom = Color::Hex(0x2a3050);

// Holds a pair of colours on a node of no size that is switched off, so it serves as a preset for
// the TuneBar and not as something to see.
Gradient& Look(SceneObject& bar, const std::string& name, Color top, Color bottom) {
  SceneObject& preset = Node(bar, name, At(0.5f, 0.5f, 0, 0, 0, 0));
  preset.SetActive(false);
  auto& g = preset.AddComponent<Gradient>();
  g.color1 = top;
  g.color2 = bottom;
  return g;
}

// The sign is a separate Text filling the button, so it does not pass through the caption key
// given to MakeButton.
Button& SignButton(SceneObject& parent, const std::string& name, float x, const char* sign,
                   std::function<void()> press) {
  Button& b = MakeButton(parent, name, At(0.5f, 0.5f, x, 0, tune_layout::kButton, tune_layout::kButton), "",
                         palette::kSecondary, std::move(press));
  Text(b.gameObject(), name + "_sign", Fill(), sign, tune_layout::kSign);
  return b;
}

/// Fills one of the empty bar nodes: minus, ten segments, plus.
void FillTuneBar(SceneObject& bar, const std::string& prefix, TypeTune type) {
  const std::string& node = bar.name();
  auto& tune = bar.AddComponent<TuneBar>();
  tune.type = type;
  tune.activeColor = &Look(bar, node + "_active", kLitTop, kLitBottom);
  tune.inactiveColor = &Look(bar, node + "_inactive", kUnlitTop, kUnlitBottom);
  // The number of segments follows the sound manager's highest volume level, so the row and the
  // button positions below adapt if it changes; the bar's node keeps its 800 width.
  const int n = SoundManager::kMaxVolumeLevel;
  const float step = tune_layout::kSegmentWidth + tune_layout::kSegmentGap;
  // Centres the row on the node. With ten segments and a step of 58 the first centre is at -58 * 9
  // / 2 = -261 and the last at 261.
  const float first = -step * static_cast<float>(n - 1) / 2;
  for (int i = 0; i < n; ++i) {
    SceneObject& segment = Node(bar, node + "_segment" + std::to_string(i),
                                At(0.5f, 0.5f, first + step * static_cast<float>(i), 0,
                                   tune_layout::kSegmentWidth, tune_layout::kSegmentHeight));
    segment.AddComponent<Image>().color = Color::White();
    // Pushed from left to right, so index 0 in tuneBar is the leftmost segment.
    tune.tuneBar.push_back(&segment.AddComponent<Gradient>());
  }
  // The centre of the minus button, mirrored for the plus. With ten segments it is -261 - 29 - 45
  // - 10 = -345, so the button covers -390 to -300 and stays within the node's 400 on each side.
  // An eleventh segment would push it out.
  const float edge = first - step / 2 - tune_layout::kButton / 2 - tune_layout::kSegmentGap;
  // Both handlers hold a reference to the component on the bar, so the TuneBar must live as long
  // as its buttons can be pressed.
  tune.minus = &SignButton(bar, prefix + "Minus", edge, "-", [&tune] { tune.DecreaseValue(); });
  tune.plus = &SignButton(bar, prefix + "Plus", -edge, "+", [&tune] { tune.IncreaseValue(); });
}

}  // namespace

// Needs the slots from BuildOptions: the four nodes are used without a check.
void FillSoundControls(SceneParts& p) {
  FillTuneBar(*p.ui.options.sfxBar, "options_buttonSfx", TypeTune::SFX);
  FillTuneBar(*p.ui.options.musicBar, "options_buttonMusic", TypeTune::MUSIC);
  Button& button = MakeButton(*p.ui.options.vibration, "options_buttonVibration", Fill(), "",
                              palette::kSecondary, nullptr);
  Text(button.gameObject(), "options_vibrationWord", Fill(), "", tune_layout::kSwitchCaption);
  // The toggle sits on the button it serves, so the button is made without a handler and the
  // listener is added once the component exists. The lighter switch below follows the same order.
  auto& toggle = button.gameObject().AddComponent<ToggleText>();
  button.onClick.AddListener([&toggle] { toggle.Toggle(); });

  const std::string kills = "options_buttonVibrationKills";
  Button& lighter =
      MakeButton(*p.ui.options.vibrationKills, kills, Fill(), "KILLS_ONLY", palette::kSecondary, nullptr);
  auto& choice = lighter.gameObject().AddComponent<KillsOnlyToggle>();
  choice.button = &lighter;
  choice.fill = lighter.GetComponent<Image>();
  // Relies on the label MakeButton puts under the button, because its font sizes are written
  // straight away.
  choice.caption = lighter.gameObject().GetComponentInChildren<TextLabel>(true);
  // Sized as the switch's word beside it (a filling button has no height of its own to size from).
  choice.caption->fontSize = choice.caption->maxFontSize = tune_layout::kSwitchCaption;
  // Lets a long translation go down to 22, half the full size of 44.
  choice.caption->minFontSize = tune_layout::kSwitchCaption / 2;
  choice.normalFill = palette::kSecondary;
  choice.currentFill = palette::kSelected;
  choice.normalText = palette::TextOn(palette::kSecondary);
  choice.currentText = palette::TextOn(palette::kSelected);
  SceneObject& check =
      Card(lighter.gameObject(), kills + "_current", At(1, 1, -6, -6, 52, 52), palette::kInk);
  Icon(check, kills + "_currentIcon", At(0.5f, 0.5f, 0, 0, 36, 36), "check", palette::kSelected);
  choice.check = &check;
  lighter.onClick.AddListener([&choice] { choice.Toggle(); });
}

/// "Delete save" in the options, behind a confirmation.
void FillDeleteSave(SceneParts& p) {
  SceneObject* options = p.ui.uiManager->optionsPanel;
  SceneObject* card = p.ui.options.card;
  // A child of the whole panel and not of the card, so that its dimming covers the card and
  // everything on it.
  SceneObject& confirm = Node(*options, "options_deleteConfirm", Fill());
  confirm.AddComponent<Image>().color = palette::kOverlay;
  SceneObject& box =
      Card(confirm, "options_deleteConfirmCard", At(0.5f, 0.5f, 0, 0, 900, 700), palette::kCard);
  Localized(box, "options_deleteConfirmText", At(0.5f, 1, 0, -200, 800, 300), "DELETE_SAVE_CONFIRM", 44);
  SceneObject* dialog = &confirm;
  // The dialog is hidden before DeleteSave is called, so the handler does not touch the dialog
  // once the deletion has run.
  Button& yes = MakeButton(box, "options_buttonDeleteConfirm", At(0.5f, 0, -210, 130, 360, 150), "DELETE",
                           palette::kDanger, [dialog, deleteSave = Call<&GameManager::DeleteSave>()] {
                             dialog->SetActive(false);
                             deleteSave();
                           });
  Button& no = MakeButton(box, "options_buttonDeleteCancel", At(0.5f, 0, 210, 130, 360, 150), "CANCEL",
                          palette::kBackdrop, [dialog] { dialog->SetActive(false); });
  OneCaptionSize({&yes, &no}, 52);
  // Starts hidden; the offer button below opens it, and either answer closes it again.
  confirm.SetActive(false);
  Button& offer = MakeButton(*card, "options_buttonDeleteSave", At(0.5f, 1, 0, -1150, 520, 120),
                             "DELETE_SAVE", palette::kDanger, [dialog] { dialog->SetActive(true); });
  // Done here and not in BuildOptions' table, because the button does not exist until now and the
  // lookup by name would find nothing. In landscape it stands under the language row: that row
  // ends at -410 and this button begins at -460.
  TurnInCard(*options, *card, "options_buttonDeleteSave", kOptionsColumn, -520);
  if (p.ui.uiManager) {
    p.ui.uiManager->deleteSaveButton = &offer.gameObject();
    p.ui.uiManager->deleteSaveConfirm = &confirm;
  }
}

}  // namespace sl::screens
