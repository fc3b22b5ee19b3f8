// The interface reads well: enough contrast for every label on its own fill, one caption size per
// row of sibling buttons, the pause control as the pause icon, no screen drawn with empty
// captions, and the options marking the current language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/LanguageChoiceMark.h"
#include "game/scene/GameScene.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {
namespace {

namespace palette = widgets::palette;

/// The nearest opaque fill at or above `o`, or null (a label over the play field).
const Image* BackgroundOf(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (const auto* image = p->GetComponent<Image>();
        image && image->color.a >= 0.9f && image->sprite.empty())
      return image;
  return nullptr;
}

bool InButton(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p->GetComponent<Button>()) return true;
  return false;
}

class Readable : public ::testing::Test {
 protected:
  Readable() : h_(HarnessOptions{.build = BuildGameScene}) {}
  SceneObject& Find(const char* name) {
    SceneObject* o = h_.scene().FindByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  SceneHarness h_;
};

TEST(Palette, ContrastMatchesKnownPairs) {
  EXPECT_NEAR(palette::Contrast(Color::Hex(0xffffff), Color::Hex(0x000000)), 21.0f, 0.01f);
  EXPECT_NEAR(palette::Contrast(Color::Hex(0x777777), Color::Hex(0x777777)), 1.0f, 0.001f);
  // White on the orange buttons: the 2.36:1 that could not be read.
  EXPECT_NEAR(palette::Contrast(palette::kText, palette::kPrimary), 2.36f, 0.01f);
  EXPECT_EQ(palette::TextOn(palette::kPrimary), palette::kInk);
  EXPECT_EQ(palette::TextOn(palette::kCard), palette::kText);
}

TEST_F(Readable, EveryLabelHasEnoughContrastOnItsFill) {
  int checked = 0;
  h_.scene().ForEachObject([&](SceneObject& o) {
    const auto* label = o.GetComponent<TextLabel>();
    const Image* back = label ? BackgroundOf(o) : nullptr;
    if (!back) return;
    ++checked;
    const float need = InButton(o) ? palette::kLabelContrast : palette::kBodyContrast;
    EXPECT_GE(palette::Contrast(label->color, back->color), need)
        << o.name() << " on " << back->gameObject().name();
  });
  EXPECT_GT(checked, 40);
  // The language buttons of the options change fill when they become the current one.
  h_.scene().ForEachObject([&](SceneObject& o) {
    if (const auto* mark = o.GetComponent<LanguageChoiceMark>()) {
      EXPECT_GE(palette::Contrast(mark->normalText, mark->normalFill), palette::kLabelContrast) << o.name();
      EXPECT_GE(palette::Contrast(mark->currentText, mark->currentFill), palette::kLabelContrast) << o.name();
      EXPECT_NE(mark->normalFill, mark->currentFill) << o.name();
    }
  });
}

TEST_F(Readable, SiblingButtonsOfOneSizeShareOneCaptionSize) {
  int rows = 0;
  h_.scene().ForEachObject([&](SceneObject& parent) {
    std::vector<std::pair<Vec2, std::vector<const TextLabel*>>> groups;
    for (SceneObject* child : parent.children()) {
      if (!child->GetComponent<Button>()) continue;
      const TextLabel* caption = nullptr;
      for (SceneObject* c : child->children())
        if (c->GetComponent<LocalizedText>()) caption = c->GetComponent<TextLabel>();
      if (!caption) continue;
      Vec2 size = child->GetComponent<UiRect>()->sizeDelta;
      auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == size; });
      if (it == groups.end())
        groups.push_back({size, {caption}});
      else
        it->second.push_back(caption);
    }
    for (const auto& [size, captions] : groups) {
      if (captions.size() < 2) continue;
      ++rows;
      for (const TextLabel* c : captions) {
        // A caption that shrinks to fit its own text ends up at its own size.
        EXPECT_FALSE(c->autoSize) << parent.name() << ": " << c->gameObject().name();
        EXPECT_EQ(c->fontSize, captions.front()->fontSize) << parent.name() << ": " << c->gameObject().name();
      }
    }
  });
  EXPECT_GE(rows, 6);  // the menu's bottom row, the language choices, the pause card, ...
}

TEST_F(Readable, ThePauseControlShowsThePauseIcon) {
  SceneObject& pause = Find("hud_buttonPause");
  bool icon = false;
  for (SceneObject* c : pause.children()) {
    EXPECT_EQ(c->GetComponent<TextLabel>(), nullptr) << c->name();  // no "II" standing in for it
    if (const auto* image = c->GetComponent<Image>()) icon |= image->sprite == "pause";
  }
  EXPECT_TRUE(icon);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SIXLANES_CONTENT_DIR) / "svg" / "pause.svg"));
}

TEST_F(Readable, APanelShownForTheFirstTimeHasItsCaptionsInThatFrame) {
  std::string error;
  h_.Seconds(1);  // the first start leaves the language panel for the menu by itself
  struct Case {
    const char* open;
    const char* panel;
  };
  for (const Case c : {Case{"buttonOptions", "optionsPanel"}, Case{"buttonPlay", "StageSelect"}}) {
    ASSERT_TRUE(h_.driver().Press(c.open, error)) << error;
    SceneObject& panel = Find(c.panel);
    ASSERT_TRUE(h_.Until([&] { return panel.activeInHierarchy(); }, 2));
    // The end of the frame that showed it: what the front end draws next.
    int labels = 0;
    h_.scene().ForEachObject([&](SceneObject& o) {
      const auto* localized = o.GetComponent<LocalizedText>();
      if (!localized || !o.activeInHierarchy()) return;
      for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &panel) {
          ++labels;
          EXPECT_NE(o.GetComponent<TextLabel>()->text, "") << c.panel << ": " << o.name();
          break;
        }
    });
    EXPECT_GT(labels, 1) << c.panel;
    if (std::string(c.panel) == "optionsPanel") {
      ASSERT_TRUE(h_.driver().Press("options_buttonClose", error)) << error;
      h_.Seconds(0.6f);
    }
  }
}

TEST_F(Readable, OptionsMarkTheCurrentLanguage) {
  std::string error;
  h_.Seconds(1);  // the first start leaves the language panel for the menu by itself
  ASSERT_TRUE(h_.driver().Press("buttonOptions", error)) << error;
  h_.Seconds(0.6f);
  auto current = [&](const char* button) {
    return Find((std::string(button) + "_current").c_str()).activeInHierarchy();
  };
  EXPECT_TRUE(current("options_buttonEnglish"));
  EXPECT_FALSE(current("options_buttonPortuguese"));
  EXPECT_FALSE(current("options_buttonSpanish"));
  ASSERT_TRUE(h_.driver().Press("options_buttonPortuguese", error)) << error;
  h_.Seconds(1);
  EXPECT_FALSE(current("options_buttonEnglish"));
  EXPECT_TRUE(current("options_buttonPortuguese"));
  const Color fillPt = Find("options_buttonPortuguese").GetComponent<Image>()->color;
  const Color fillEn = Find("options_buttonEnglish").GetComponent<Image>()->color;
  EXPECT_EQ(fillPt, palette::kSelected);
  EXPECT_NE(fillEn, fillPt);
  // A real button, not text on the card: its fill stands out from the card.
  EXPECT_GE(palette::Contrast(fillEn, palette::kCard), 1.5f);
}

}  // namespace
}  // namespace sl::testkit
