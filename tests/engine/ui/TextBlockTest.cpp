// Where a label's text lands without a font: lines broken as the front end breaks them, auto-sized
// labels shrunk until they fit, the block placed by alignment; and the report of the texts shown,
// with what is drawn under each and what hides one.
#include <gtest/gtest.h>

#include "engine/automation/TextReport.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

TextLabel& Label(TextLabel& l, const char* text, float size,
                 TextAlignment alignment = TextAlignment::MiddleCenter) {
  l.text = text;
  l.fontSize = size;
  l.alignment = alignment;
  return l;
}

TEST(TextBlock, AdvancesAreTheFacesWidths) {
  // "Hi" at 100 px: H is 1540/2048 em, i 569/2048, each rounded to whole pixels as hinting does.
  TextLabel lOwn;
  TextLabel& l = Label(lOwn, "Hi", 100);
  l.wordWrap = false;
  const TextBlock b = LayOutText(l, {0, 0, 1000, 200}, 1);
  EXPECT_FLOAT_EQ(b.rect.width, 75 + 28);
  EXPECT_FLOAT_EQ(b.rect.height, 116);  // one line of 2384/2048 em
  EXPECT_EQ(b.lines, 1);
  EXPECT_GT(text_metrics::AdvanceEm(U'W', true), text_metrics::AdvanceEm(U'W', false));
  EXPECT_GT(text_metrics::AdvanceEm(U'\u00e3', false), 0.5f);  // ã, Portuguese
}

TEST(TextBlock, WrapsAtSpacesAndKeepsALongWordWhole) {
  const Rect box{0, 0, 200, 400};
  TextLabel lOwn;
  TextLabel& l = Label(lOwn, "one two three four five six", 40);
  const TextBlock wrapped = LayOutText(l, box, 1);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.rect.width, box.width);
  EXPECT_TRUE(wrapped.fits);
  l.wordWrap = false;
  const TextBlock line = LayOutText(l, box, 1);
  EXPECT_EQ(line.lines, 1);
  EXPECT_GT(line.rect.width, box.width);
  EXPECT_FALSE(line.fits);  // reaches out of its rectangle on both sides
  EXPECT_LT(line.rect.x, 0);
  // The spaces that end its lines, by code point (the front end breaks at the same ones).
  ASSERT_EQ(wrapped.breaks.size(), static_cast<size_t>(wrapped.lines - 1));
  const std::string plain = l.plainText();
  for (uint32_t b : wrapped.breaks) EXPECT_EQ(plain[b], ' ') << b;
  TextLabel accentsOwn;
  TextLabel& accents = Label(accentsOwn, "ção ção ção ção ção ção", 40);
  const TextBlock a = LayOutText(accents, {0, 0, 120, 400}, 1);
  ASSERT_FALSE(a.breaks.empty());
  EXPECT_EQ(a.breaks[0] % 4, 3u);  // counted in letters, not bytes: every fourth is a space
  TextLabel wordOwn;
  TextLabel& word = Label(wordOwn, "Unbreakableword", 40);
  EXPECT_EQ(LayOutText(word, box, 1).lines, 1);
  TextLabel breaksOwn;
  TextLabel& breaks = Label(breaksOwn, "a\nb\n\nc", 40);
  EXPECT_EQ(LayOutText(breaks, box, 1).lines, 4);
}

TEST(TextBlock, AutoSizeShrinksUntilTheTextFitsButNotBelowItsMinimum) {
  TextLabel lOwn;
  TextLabel& l = Label(lOwn, "A caption far too long for it", 40);
  l.autoSize = true;
  l.maxFontSize = 40;
  l.minFontSize = 10;
  l.wordWrap = false;
  const Rect box{0, 0, 300, 60};
  const TextBlock fitted = LayOutText(l, box, 1);
  EXPECT_LT(fitted.fontSize, 40);
  EXPECT_TRUE(fitted.fits);
  EXPECT_FLOAT_EQ(fitted.minPixels, static_cast<float>(text_metrics::PixelSize(fitted.fontSize, 1)));
  l.minFontSize = 30;
  const TextBlock floor = LayOutText(l, box, 1);
  EXPECT_FLOAT_EQ(floor.fontSize, 30);
  EXPECT_FALSE(floor.fits);
  // The scale multiplies: the same label at half scale is half as many pixels.
  TextLabel fixedOwn;
  TextLabel& fixed = Label(fixedOwn, "Play", 40);
  EXPECT_FLOAT_EQ(LayOutText(fixed, box, 0.5f).minPixels, 20);
}

TEST(TextBlock, AlignmentPlacesTheBlockInItsRectangle) {
  const Rect box{100, 100, 400, 200};
  struct Case {
    TextAlignment alignment;
    float left, bottom;  // where the block's corner lies, as fractions of the spare room
  };
  for (const Case c : {Case{TextAlignment::UpperLeft, 0, 1}, Case{TextAlignment::MiddleCenter, 0.5f, 0.5f},
                       Case{TextAlignment::LowerRight, 1, 0}}) {
    TextLabel own;
    const TextBlock b = LayOutText(Label(own, "Mid", 40, c.alignment), box, 1);
    EXPECT_NEAR(b.rect.x, box.x + (box.width - b.rect.width) * c.left, 0.01f);
    EXPECT_NEAR(b.rect.y, box.y + (box.height - b.rect.height) * c.bottom, 0.01f);
  }
}

TEST(TextBlock, RichSizesCountTheirOwnPixels) {
  TextLabel lOwn;
  TextLabel& l = Label(lOwn, "Big <size=20>small</size>", 40);
  const TextBlock b = LayOutText(l, {0, 0, 1000, 200}, 1);
  EXPECT_FLOAT_EQ(b.minPixels, 20);
  EXPECT_EQ(b.lines, 1);
}

struct ReportScene {
  Scene scene;
  SceneObject& canvas = scene.CreateObject("Canvas");
  ReportScene() {
    scene.input().SetScreenSize(1080, 1920);
    canvas.AddComponent<Canvas>();
  }
  SceneObject& Fill(const char* name, SceneObject& parent, Color color, Vec2 size) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, size);
    o.AddComponent<Image>().color = color;
    return o;
  }
  TextLabel& Text(const char* name, SceneObject& parent, const char* text) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, {600, 100});
    TextLabel& l = o.AddComponent<TextLabel>();
    l.text = text;
    l.fontSize = 40;
    return l;
  }
  const ShownText* Find(const std::vector<ShownText>& list, const char* name) {
    for (const ShownText& t : list)
      if (t.object->name() == name) return &t;
    return nullptr;
  }
};

TEST(TextReport, TellsWhatIsUnderEachTextAndLeavesOutHiddenOnes) {
  ReportScene s;
  s.Text("onField", s.canvas, "Over the field").gameObject().GetComponent<UiRect>()->anchoredPosition = {0,
                                                                                                         700};
  SceneObject& card = s.Fill("card", s.canvas, Color::Hex(0x232a44), {800, 400});
  s.Fill("tint", card, Color::Hex(0xffffff, 0.5f), {800, 400});
  s.Text("onCard", card, "On the card");
  s.Text("blank", card, "   ");
  TextLabel& faded = s.Text("faded", card, "Faded");
  faded.color.a = 0.01f;
  s.Text("covered", s.canvas, "Covered").gameObject().GetComponent<UiRect>()->anchoredPosition = {0, -600};
  s.Fill("cover", s.canvas, Color::Hex(0x000000), {1000, 300}).GetComponent<UiRect>()->anchoredPosition = {
      0, -600};
  const std::vector<ShownText> shown = ShownTexts(s.scene);
  ASSERT_EQ(shown.size(), 2u);
  const ShownText* field = s.Find(shown, "onField");
  const ShownText* onCard = s.Find(shown, "onCard");
  ASSERT_TRUE(field && onCard);
  EXPECT_FALSE(field->background.has_value());
  ASSERT_TRUE(onCard->background.has_value());
  // Half white over the card's blue.
  const Color want = Color::Lerp(Color::Hex(0x232a44), Color::Hex(0xffffff), 0.5f);
  EXPECT_NEAR(onCard->background->r, want.r, 0.001f);
  EXPECT_NEAR(onCard->background->b, want.b, 0.001f);
  EXPECT_FLOAT_EQ(onCard->pixels, 40);
  EXPECT_EQ(onCard->text, "On the card");
  EXPECT_LT(onCard->rect.width, 600);  // the text, not its rectangle
  const nlohmann::json json = TextsJson(s.scene);
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[0]["name"], "onField");
  EXPECT_TRUE(json[0]["background"].is_null());
  EXPECT_EQ(json[1]["rect"].size(), 4u);
}

}  // namespace
}  // namespace sl
