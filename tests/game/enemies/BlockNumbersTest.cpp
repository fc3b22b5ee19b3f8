// A pack's numbers read on a phone: at the spawner the nearest rows' numbers are drawn at least 14
// pixels high on a 540 x 960 screen; a number behind a nearer block of its pack is hidden, and shows
// again once that block is gone. Every hit raises its own number ("-1.5") that rises and is gone in
// half a second; the numbers are a fixed set used in turn. No two numbers shown ever overlap, on any
// shape, however crowded the field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "game/enemies/FieldLabels.h"
#include "game/enemies/FieldReport.h"
#include "game/enemies/PackObject.h"
#include "game/presentation/DamageNumbers.h"
#include "game/presentation/FeedbackReport.h"
#include "game/presentation/UIManager.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/scene/FieldFixture.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

PackObject* ActivePack(Scene& scene) {
  PackObject* found = nullptr;
  scene.ForEachObject([&found](SceneObject& o) {
    if (auto* p = o.GetComponent<PackObject>(); p && o.activeInHierarchy() && !found) found = p;
  });
  return found;
}

EnemyBlock& Cell(PackObject& pack, int row, int column) {
  return *pack.row[static_cast<size_t>(row)].column[static_cast<size_t>(column)].block;
}

/// Pixels a line of `text` is drawn high on the screen, as the drawer sizes it.
float LinePixels(const WorldText& text, const Camera& camera) {
  const Vec3 at = text.transform().position();
  const float perUnit =
      std::fabs(camera.WorldToScreenPoint(at + text.transform().up()).y - camera.WorldToScreenPoint(at).y);
  const float shorter = static_cast<float>(std::min(camera.pixelWidth(), camera.pixelHeight()));
  return text.DrawnLineHeight(perUnit, shorter) * perUnit;
}

TEST(BlockNumbers, ReadableAtTheSpawnerAndHiddenBehindANearerBlock) {
  TankScene t;
  t.scene().input().SetScreenSize(540, 960);
  t.EnterPlay();
  PackObject* pack = ActivePack(t.scene());
  ASSERT_NE(pack, nullptr);
  pack->stop = true;
  pack->transform().SetPosition({0, 0, FieldPoses::kSpawnerZ});
  // Two blocks of one column, one behind the other, and one beside them.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) Cell(*pack, r, c).gameObject().SetActive(false);
  for (auto [r, c] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{1, 4}})
    Cell(*pack, r, c).gameObject().SetActive(true);
  t.h().Frames(1);

  const Camera& camera = *Camera::main();
  for (auto [r, c] : {std::pair{0, 2}, std::pair{1, 4}}) {
    EXPECT_GE(LinePixels(*Cell(*pack, r, c).display, camera), 14.0f) << "row " << r;
    EXPECT_GT(Cell(*pack, r, c).display->color.a, 0) << "row " << r << ": nothing in front";
  }
  EXPECT_EQ(Cell(*pack, 1, 2).display->color.a, 0) << "behind the nearer block of its column";

  Cell(*pack, 0, 2).gameObject().SetActive(false);  // the nearer block is destroyed
  t.h().Frames(1);
  EXPECT_GT(Cell(*pack, 1, 2).display->color.a, 0);
}

// Under a screen drawn over the field (pause, game over, win) no number shows through; back in
// play they show again.
TEST(BlockNumbers, HiddenUnderAScreenOverTheField) {
  TankScene t;
  t.EnterPlay();
  PackObject* pack = ActivePack(t.scene());
  ASSERT_NE(pack, nullptr);
  pack->stop = true;
  t.h().Frames(1);
  EnemyBlock& front = Cell(*pack, 0, 0);
  front.gameObject().SetActive(true);
  t.h().Frames(1);
  ASSERT_GT(front.display->color.a, 0);
  for (SceneObject* UIManager::*panel :
       {&UIManager::pausePanel, &UIManager::GameOverPanel, &UIManager::WinPanel}) {
    SceneObject* overlay = UIManager::instance->*panel;
    overlay->SetActive(true);
    t.h().Frames(1);
    EXPECT_EQ(front.display->color.a, 0) << overlay->name();
    overlay->SetActive(false);
    t.h().Frames(1);
    EXPECT_GT(front.display->color.a, 0) << overlay->name();
  }
}

/// The shown numbers of the field report, as rectangles in pixels (y from the top), with where they
/// are; the test fails on any two that overlap.
struct ShownNumber {
  std::string where;
  float x, y, w, h;
};
std::vector<ShownNumber> ShownNumbers(Scene& scene, const std::string& what) {
  nlohmann::json out;
  ReportField(scene, out);
  const float sw = static_cast<float>(scene.input().screenWidth());
  const float sh = static_cast<float>(scene.input().screenHeight());
  std::vector<ShownNumber> shown;
  for (size_t p = 0; p < out["field"]["packs"].size(); ++p)
    for (const auto& b : out["field"]["packs"][p]["blocks"]) {
      const nlohmann::json& r = b["labelRect"];
      EXPECT_EQ(b["labelShown"].get<bool>(), r.is_array()) << what;
      if (!r.is_array()) continue;
      shown.push_back({what + ": pack " + std::to_string(p) + " cell " + b["row"].dump() + "," +
                           b["column"].dump() + " \"" + b["text"].get<std::string>() + "\"",
                       r[0].get<float>() * sw, r[1].get<float>() * sh, r[2].get<float>() * sw,
                       r[3].get<float>() * sh});
    }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const ShownNumber &a = shown[i], &b = shown[j];
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << a.where << " [" << a.x << ", " << a.y << ", " << a.w << " x " << a.h
                         << "] overlaps " << b.where << " [" << b.x << ", " << b.y << ", " << b.w << " x "
                         << b.h << "]";
    }
  return shown;
}

// A pack of wide numbers on the cell patterns that crowd them, from the spawner to the tank, on a
// tall, the reference, a landscape and a large screen: no two shown numbers overlap, the nearest
// row always shows some, and at the spawner on 540 x 960 every number shown in the nearest two rows
// is at least 14 pixels high.
TEST(BlockNumbers, ShownNumbersNeverOverlapAlongThePacksWay) {
  struct Pattern {
    const char* name;
    bool (*on)(int row, int column);
  };
  const Pattern patterns[] = {
      {"full", [](int, int) { return true; }},
      {"two full rows", [](int r, int) { return r < 2; }},
      {"diagonal", [](int r, int c) { return r == c; }},
      {"checker", [](int r, int c) { return (r + c) % 2 == 0; }},
  };
  struct Size {
    int width, height;
  };
  for (Size size : {Size{540, 960}, Size{540, 1200}, Size{960, 540}, Size{1080, 2400}}) {
    TankScene t;
    t.scene().input().SetScreenSize(size.width, size.height);
    t.EnterPlay();
    PackObject* pack = ActivePack(t.scene());
    ASSERT_NE(pack, nullptr);
    pack->stop = true;
    for (const Pattern& pattern : patterns) {
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
          EnemyBlock& b = Cell(*pack, r, c);
          b.gameObject().SetActive(pattern.on(r, c));
          b.display->text = c % 2 ? "6.75" : "12.5";
        }
      for (float z : {FieldPoses::kSpawnerZ, 70.0f, 40.0f, 10.0f, -20.0f}) {
        pack->transform().SetPosition({0, 0, z});
        t.h().Frames(1);
        const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                                 pattern.name + " at z " + std::to_string(static_cast<int>(z));
        const std::vector<ShownNumber> shown = ShownNumbers(t.scene(), what);
        EXPECT_GE(shown.size(), 1u) << what;
        // Near the tank, where there is room, every number of a full nearest row shows.
        if (z < 0 && pattern.on(0, 1)) {
          for (int c = 0; c < 6; ++c)
            EXPECT_GT(Cell(*pack, 0, c).display->color.a, 0) << what << " column " << c;
        }
        if (size.width != 540 || size.height != 960 || z != FieldPoses::kSpawnerZ) continue;
        for (int r = 0; r < 2; ++r)
          for (int c = 0; c < 6; ++c)
            if (const WorldText& text = *Cell(*pack, r, c).display; text.color.a > 0) {
              EXPECT_GE(LinePixels(text, *Camera::main()), 14.0f) << what << " cell " << r << "," << c;
            }
      }
    }
  }
}

// The saturated field the benchmarks measure: six full packs end to end, numbers of seven digits,
// the tank's fire hitting the nearest ones.
TEST(BlockNumbers, ShownNumbersNeverOverlapInTheSaturatedField) {
  SceneOptions options;
  options.contentDir = SIXLANES_CONTENT_DIR;
  options.screenWidth = 540;
  options.screenHeight = 1200;
  FieldFixture field(options, FieldOptions{.showHud = true, .warmUpFrames = 60});
  for (int i = 0; i < 30; ++i) {
    field.Frame();
    if (i % 10 == 0) {
      EXPECT_GE(ShownNumbers(field.scene(), "frame " + std::to_string(i)).size(), 3u);
    }
  }
}

TEST(BlockNumbers, EveryHitRaisesANumberThatIsGoneInHalfASecond) {
  TankScene t;
  t.EnterPlay();
  PackObject* pack = ActivePack(t.scene());
  ASSERT_NE(pack, nullptr);
  EnemyBlock& block = Cell(*pack, 0, 0);
  block.gameObject().SetActive(true);
  block.vulnerable = true;
  block.maxLife = block.currentLife = 1000;
  DamageNumbers& numbers = *DamageNumbers::instance;
  auto shown = [&numbers] {
    int n = 0;
    numbers.ForEachShown([&n](const WorldText&, float) { ++n; });
    return n;
  };
  EXPECT_EQ(shown(), 0);
  block.TakeDamage(1.75f);
  nlohmann::json out;
  ReportFeedback(t.scene(), out);
  ASSERT_EQ(out["feedback"]["damageNumbers"].size(), 1u) << out.dump();
  EXPECT_EQ(out["feedback"]["damageNumbers"][0]["text"], "-1.75");
  const WorldText* first = nullptr;
  numbers.ForEachShown([&first](const WorldText& text, float) { first = &text; });
  const float startY = first->transform().position().y;
  t.h().Seconds(0.25f);
  EXPECT_GT(first->transform().position().y, startY + 0.5f) << "it rises";
  EXPECT_EQ(shown(), 1);
  t.h().Seconds(0.3f);
  EXPECT_EQ(shown(), 0) << "gone after half a second";
  EXPECT_EQ(first->color.a, 0);

  // More hits than numbers: the oldest are taken again, and no more are made.
  for (size_t i = 0; i < DamageNumbers::kCount + 5; ++i) block.TakeDamage(1);
  EXPECT_EQ(shown(), static_cast<int>(DamageNumbers::kCount));
}

}  // namespace
}  // namespace sl::testkit
