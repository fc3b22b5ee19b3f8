// A pack's numbers read on a phone: at the spawner the nearest rows' numbers are drawn at least 14
// pixels high on a 540 x 960 screen; a number behind a nearer block of its pack is hidden, and shows
// again once that block is gone. Every hit raises its own number ("-1.5") that rises and is gone in
// half a second; the numbers are a fixed set used in turn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "game/enemies/PackObject.h"
#include "game/presentation/DamageNumbers.h"
#include "game/presentation/FeedbackReport.h"
#include "game/presentation/UIManager.h"
#include "game/scene/EnemiesBuilder.h"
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
