// Every text of every screen reads, in each language: a walk through all the screens (with the
// passing parts shown too: boost badges, combo, level-up, the skills' MAX marks, the save notice,
// the confirmation of a deleted save, the endless run's end screen) checks at each that no two texts overlap,
// that each text stands out from what is drawn under it by 4.5:1 or more (over the 3D scene: by its outline
// or shadow), that none is smaller than 14 pixels at the smallest phone size, and that each lies on the
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/automation/TextReport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "game/endless/EndlessRun.h"
#include "game/localisation/LocalizationManager.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "testkit/Game.h"
#include "testkit/ScreenWalk.h"

namespace sl::testkit {
namespace {

namespace palette = widgets::palette;

constexpr float kMinPixels = 14;
constexpr float kMinContrast = 4.5f;
// Line boxes of two texts may touch by this much (a pixel of rounding) without overlapping.
constexpr float kTouch = 1;

struct Case {
  int width, height;
  const char* language;
  const char* tag;
};

std::string Describe(const ShownText& t) {
  const Rect& r = t.rect;
  return t.object->name() + " \"" + t.text.substr(0, 24) + "\" [" + std::to_string(static_cast<int>(r.x)) +
         ", " + std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.width)) +
         " x " + std::to_string(static_cast<int>(r.height)) + "]";
}

Color Blend(Color text, Color under) {
  Color c = Color::Lerp(under, text, text.a);
  c.a = 1;
  return c;
}

/// The worst contrast of a text on what lies under it: over a black and over a white scene.
float WorstContrast(const ShownText& t) {
  return std::min(palette::Contrast(Blend(t.color, t.backgroundOverBlack), t.backgroundOverBlack),
                  palette::Contrast(Blend(t.color, t.backgroundOverWhite), t.backgroundOverWhite));
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
         b.y + kTouch < a.y + a.height;
}

/// Whether the text is laid out on the interface's root canvas (the HUD), not on a full-screen
/// panel's own canvas, which in landscape fits the whole portrait layout.
bool OnTheRootCanvas(Scene& scene, const SceneObject& o) {
  const Canvas* canvas = scene.ui().CanvasAbove(o);
  return canvas && !canvas->gameObject().parent();
}

/// The screens with a landscape layout of their own, sized by the screen's height: there they
/// hold the size rule in landscape too, so none of their texts may be left on a canvas fitted whole.
bool SizedByHeight(const std::string& screen) {
  static const std::set<std::string> screens{
      "menu",       "getReady",    "hud",      "gameOver", "win",  "endlessGetReady", "endlessHud", "endless",
      "skillTrees", "stageSelect", "language", "paint",    "shop", "attackTree",      "defenseTree"};
  return screens.count(screen) > 0;
}

/// What is wrong with the texts shown now. `checkSize`: the smallest phone, portrait; `checkLandscape`:
/// landscape at the same height, where every screen must read as well.
std::vector<std::string> Faults(Scene& scene, const std::string& screen, bool checkSize,
                                bool checkLandscape) {
  std::vector<std::string> faults;
  const std::vector<ShownText> texts = ShownTexts(scene);
  const float w = static_cast<float>(scene.input().screenWidth());
  const float h = static_cast<float>(scene.input().screenHeight());
  for (size_t i = 0; i < texts.size(); ++i) {
    const ShownText& t = texts[i];
    if (t.dimmed) continue;  // behind an overlay
    const std::string at = screen + ": " + Describe(t);
    const bool onRoot = OnTheRootCanvas(scene, *t.object);
    if ((checkSize || checkLandscape) && t.pixels < kMinPixels)
      faults.push_back(at + " is " + std::to_string(static_cast<int>(t.pixels)) + " px");
    if (checkLandscape && !onRoot && SizedByHeight(screen))
      faults.push_back(at + " is fitted whole, not sized by the height");
    const float contrast = WorstContrast(t);
    const bool edged =
        t.edge && t.edge->a >= 0.9f && palette::Contrast(Blend(t.color, *t.edge), *t.edge) >= kMinContrast;
    if (contrast < kMinContrast && !edged)
      faults.push_back(at + " has contrast " + std::to_string(contrast).substr(0, 4) + ":1");
    if (t.rect.x < t.box.x - kTouch || t.rect.x + t.rect.width > t.box.x + t.box.width + kTouch)
      faults.push_back(at + " is wider than its place");
    if (t.rect.x < 0 || t.rect.y < 0 || t.rect.x + t.rect.width > w || t.rect.y + t.rect.height > h)
      faults.push_back(at + " is off the screen");
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (!texts[j].dimmed && Overlap(t.rect, texts[j].rect))
        faults.push_back(at + " overlaps " + Describe(texts[j]));
  }
  if (texts.empty()) faults.push_back(screen + ": no text shown");
  return faults;
}

class TextReads : public ::testing::TestWithParam<Case> {};

TEST_P(TextReads, OnEveryScreen) {
  const Case c = GetParam();
  Game g;
  Scene& scene = g.scene();
  scene.input().SetScreenSize(c.width, c.height);
  LocalizationManager::instance->SetLanguage(c.language);
  // The size rule holds at the smallest phone; larger screens draw every text larger. In landscape
  // it holds on every screen too: the screens that turn are sized by the height, and the cards left
  // (pause, the bag, the tutorial) are fitted by their own height.
  const bool checkSize = c.width < c.height && c.width <= 540;
  const bool checkLandscape = c.width > c.height && c.height <= 540;
  std::vector<std::string> faults;
  int looks = 0;
  auto show = [&](const char* name) {
    if (SceneObject* o = scene.FindByName(name)) o->SetActive(true);
  };
  auto check = [&](const std::string& screen) {
    g.Frames(1);
    ++looks;
    for (std::string& f : Faults(scene, screen, checkSize, checkLandscape)) faults.push_back(std::move(f));
  };
  auto look = [&](const std::string& screen) {
    if (screen == "language") return;  // before the first frame: checked below
    if (screen == "attackTree" || screen == "defenseTree") {
      // Every skill at its maximum: the MAX marks beside the names.
      scene.ForEachObject([](SceneObject& o) {
        const std::string& n = o.name();
        if (n.size() > 10 && n.compare(n.size() - 10, 10, "_purchased") == 0) o.SetActive(true);
      });
    }
    if (screen == "hud")
      for (const char* name : {"doubleExpText", "dropPlusText", "comboPanel", "levelUpText", "hud_shieldHits",
                               "powerUPbar", "powerUpIconHolder"})
        show(name);
    if (screen == "win")
      for (const char* name : {"buttonsWin", "win_buttonDoubleExp", "win_buttonSkills", "win_buttonNext"})
        show(name);
    check(screen);
    if (screen == "options") {
      // Its confirmation of a deleted save, over it.
      show("options_deleteConfirm");
      check("deleteSaveConfirm");
      scene.FindByName("options_deleteConfirm")->SetActive(false);
    }
  };
  const std::vector<std::string> problems = WalkEveryScreen(
      scene, [&](int n) { g.Frames(n); }, look);
  EXPECT_EQ(problems, std::vector<std::string>{});

  // The notice of a save that failed, over the menu.
  g.Press("win_buttonMenu");
  g.Seconds(1);
  show("saveNotice");
  if (SceneObject* notice = scene.FindByName("saveNotice_text"))
    notice->GetComponent<TextLabel>()->text = "Progress can't be saved: No space left on device";
  check("saveNotice");
  if (SceneObject* notice = scene.FindByName("saveNotice")) notice->SetActive(false);
  // The language choice, as a first start shows it.
  scene.FindByName("MainMenu")->SetActive(false);
  scene.FindByName("LanguagePanel")->SetActive(true);
  check("language");
  scene.FindByName("LanguagePanel")->SetActive(false);
  scene.FindByName("MainMenu")->SetActive(true);
  g.Seconds(1);
  // The endless run: its HUD, and its end screen with a new best.
  EndlessRun* run = scene.FindObjectOfType<EndlessRun>();
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(g.Press("buttonEndless"));
  g.Seconds(1);
  check("endlessGetReady");
  g.h().Tap(0.5f, 0.5f);
  g.Seconds(1);
  check("endlessHud");
  run->score = 123456;
  run->Finish();
  g.Seconds(1);
  check("endless");
  EXPECT_GE(looks, 22);
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults at " << c.width << "x" << c.height << " in "
                              << c.language << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextReads,
    ::testing::Values(Case{540, 960, LocalizationManager::kEnglish, "English"},
                      Case{540, 960, LocalizationManager::kPortuguese, "Portuguese"},
                      Case{540, 960, LocalizationManager::kSpanish, "Spanish"},
                      // Taller and larger phones: a size wraps a text otherwise.
                      Case{540, 1200, LocalizationManager::kPortuguese, "Portuguese"},
                      Case{1080, 2400, LocalizationManager::kEnglish, "English"},
                      Case{1080, 2400, LocalizationManager::kPortuguese, "Portuguese"},
                      Case{1080, 2400, LocalizationManager::kSpanish, "Spanish"},
                      Case{720, 1280, LocalizationManager::kSpanish, "Spanish"},
                      // Landscape: the screens that turn sized by the screen's height, the rest fitted whole.
                      Case{960, 540, LocalizationManager::kEnglish, "English"},
                      Case{960, 540, LocalizationManager::kPortuguese, "Portuguese"},
                      Case{960, 540, LocalizationManager::kSpanish, "Spanish"},
                      Case{1920, 1080, LocalizationManager::kPortuguese, "Portuguese"}),
    [](const auto& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
             info.param.tag;
    });

}  // namespace
}  // namespace sl::testkit
