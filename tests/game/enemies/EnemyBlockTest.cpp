// Enemy blocks in a real pack: life, label and bar, the chances of a hit, infection, death and the
// reuse of pooled blocks from one pack to the next.
#include <gtest/gtest.h>

#include <thread>

#include "AllocationCounter.h"
#include "FieldScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullMixer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"
#include "engine/storage/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"

namespace sl::testkit {
namespace {

TEST(PackLife, LifeFollowsTheCellTheStageAndTheDamage) {
  struct Case {
    int cell, modifier;
    float baseClick, life;
  } cases[] = {
      {1, 0, 1.f, 2.5f},     // stages 1-10, no damage skill: B = 0.5
      {1, 0, 1.25f, 3.25f},  // one damage level: B = baseClick
      {1, 1, 1.f, 3.5f},     // stages 11-20
      {1, 1, 1.25f, 4.25f},  //
      {0, 0, 1.f, 1.5f},     // a cell of life 0 still gives 1.5
      {0, 0, 1.2f, 1.6f},    // 1.2 is not above 1.2: halved
      {3, 9, 2.f, 15.f},     // the last tier of the catalogue
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PackObject::BlockLife(c.cell, c.modifier, c.baseClick), c.life)
        << c.cell << " " << c.modifier << " " << c.baseClick;
}

TEST(EnemyBlock, ThreeHitsOnTwoAndAHalf) {
  FieldScene f;
  f.stages().baseClick = 1;
  PackObject& pack = f.Pack(f.Layout({"B.....", "......", "......", "......", "......", "......"}, 1));
  f.h().Frames(1);
  EnemyBlock& b = f.Block(pack, 0, 0);
  b.maxLife = b.currentLife = 2.5f;  // the worked example: a life of 2.5 against damage 1
  b.UpdateLifeBar();
  ASSERT_TRUE(b.vulnerable) << "inside the vulnerability zone";
  struct Step {
    const char* text;
    float fill;
    EnemyBlock::Band band;
  } steps[] = {{"2.5", 1, EnemyBlock::Band::FULL},
               {"1.5", 0.6f, EnemyBlock::Band::FULL},
               {"0.5", 0.2f, EnemyBlock::Band::MIDDLE}};
  for (const Step& s : steps) {
    EXPECT_EQ(b.display->text, s.text);
    EXPECT_NEAR(b.barFill(), s.fill, 1e-6);
    EXPECT_EQ(b.barBand(), s.band) << s.text;
    EXPECT_NEAR(b.lifebar->fillAmount, s.fill, 1e-6);
    EXPECT_EQ(b.lifebar->fillColor, s.band == EnemyBlock::Band::FULL ? b.fullColor : b.middleColor);
    f.Hit(b);
  }
  EXPECT_FALSE(b.gameObject().activeSelf()) << "the third hit kills";
  EXPECT_EQ(StageProgressManager::instance->myDestruction, 1);
  EXPECT_EQ(f.gm().expLevel, 1);
}

TEST(EnemyBlock, BarBandsAreStrictAtTheirThresholds) {
  FieldScene f;
  PackObject& pack = f.Pack(f.Layout({"B.....", "......", "......", "......", "......", "......"}));
  EnemyBlock& b = f.Block(pack, 0, 0);
  const std::pair<float, EnemyBlock::Band> cases[] = {
      {10, EnemyBlock::Band::FULL},     {5, EnemyBlock::Band::FULL},    // exactly 0.5 is still full
      {4.9f, EnemyBlock::Band::MIDDLE}, {2, EnemyBlock::Band::MIDDLE},  // exactly 0.2 is middle
      {1.9f, EnemyBlock::Band::END},    {0, EnemyBlock::Band::END},
  };
  for (auto [life, band] : cases) {
    b.maxLife = 10;
    b.currentLife = life;
    b.UpdateLifeBar();
    EXPECT_EQ(b.barBand(), band) << life;
  }
}

TEST(EnemyBlock, AZeroMaxLifeShowsAnEmptyBar) {
  FieldScene f;
  PackObject& pack = f.Pack(f.Layout({"B.....", "......", "......", "......", "......", "......"}));
  EnemyBlock& b = f.Block(pack, 0, 0);
  f.h().log().Clear();
  b.Init(0, false, false, 1);
  EXPECT_EQ(b.barFill(), 0.f);
  EXPECT_EQ(b.lifebar->fill(), 0.f);
  EXPECT_TRUE(f.h().log().Contains(LogLevel::Error, b.gameObject().name() + " max life == 0"));
  b.Init(-3, false, false, 1);
  EXPECT_EQ(b.barFill(), 0.f) << "a negative one too";
}

TEST(EnemyBlock, CriticalPierceAndNotYetVulnerable) {
  FieldScene f;
  f.stages().baseClick = 1;
  PackObject& pack = f.Pack(f.Layout({"BB.BB.", "......", "......", "......", "......", "......"}));
  f.h().Frames(1);

  // A critical hit doubles the damage: 2 life goes in one hit.
  EnemyBlock& crit = f.Block(pack, 0, 0);
  crit.maxLife = crit.currentLife = 2;
  f.tank().critical = 100;
  f.Hit(crit);
  EXPECT_FALSE(crit.gameObject().activeSelf());
  EXPECT_FALSE(crit.criticalHitted) << "lasts only for its hit";
  f.tank().critical = 0;

  // A piercing bullet flies on at twice its speed; the next block rolls its own chance.
  f.tank().pierce = 100;
  EnemyBlock& first = f.Block(pack, 0, 1);
  BallMove& bullet = f.Hit(first);
  EXPECT_TRUE(bullet.gameObject().activeSelf());
  EXPECT_EQ(bullet.speedBonus, 2.f);
  EXPECT_FALSE(first.pierce);
  f.tank().pierce = 0;
  EnemyBlock& second = f.Block(pack, 0, 4);
  second.OnTriggerEnter(*bullet.gameObject().GetComponent<Collider>());
  EXPECT_FALSE(bullet.gameObject().activeSelf()) << "no pierce this time: the bullet is used up";
  EXPECT_EQ(bullet.speedBonus, 1.f);

  // Before the zone: the bullet is used up and counts for the combo, the life stays.
  EnemyBlock& far = f.Block(pack, 0, 3);
  far.vulnerable = false;
  const float life = far.currentLife;
  const int comboBefore = f.combo().combo;
  BallMove& spent = f.Hit(far);
  EXPECT_FALSE(spent.gameObject().activeSelf());
  EXPECT_EQ(far.currentLife, life);
  EXPECT_EQ(f.combo().combo, comboBefore + 1);
}

TEST(EnemyBlock, EnemyShotsAndOtherTagsDoNothing) {
  FieldScene f;
  PackObject& pack = f.Pack(f.Layout({"B.....", "......", "......", "......", "......", "......"}));
  f.h().Frames(1);
  EnemyBlock& b = f.Block(pack, 0, 0);
  const float life = b.currentLife;
  SceneObject* shot = f.pool().UseObject(&f.templates().enemyShot, b.transform().position(), {});
  b.OnTriggerEnter(*shot->GetComponent<Collider>());
  EXPECT_TRUE(shot->activeSelf());
  EXPECT_EQ(b.currentLife, life);
  EXPECT_EQ(f.combo().combo, 0);
}

TEST(EnemyBlock, InfectionTicksUntilDeathAndIsClearedForTheNextPack) {
  FieldScene f;
  f.stages().baseClick = 1;
  PackLayout& layout = f.Layout({"B.....", "......", "......", "......", "......", "......"}, 2);
  PackObject& pack = f.Pack(layout, 30);
  pack.stop = true;
  f.h().Frames(1);
  EnemyBlock& b = f.Block(pack, 0, 0);
  f.tank().infect = 100;
  f.Hit(b);  // 3.5 - 1 = 2.5, infected
  f.tank().infect = 0;
  EXPECT_TRUE(b.infected);
  f.h().Frames(1);  // the routine starts: 2.0
  EXPECT_FLOAT_EQ(b.currentLife, 2.0f);
  EXPECT_TRUE(b.infectedVFX->activeSelf());
  f.h().Seconds(1.75f);
  EXPECT_FLOAT_EQ(b.currentLife, 1.5f) << "half a bullet every 1.7 s";

  // The pack goes back to the pool and comes out again: the block starts clean.
  PackObject& again = f.Reuse(pack, layout, 30);
  ASSERT_EQ(&again, &pack) << "the same pooled pack";
  EXPECT_FALSE(b.infected);
  EXPECT_FALSE(b.playingInfection);
  EXPECT_FALSE(b.infectedVFX->activeSelf());
  EXPECT_FALSE(b.criticalHittedVFX->activeSelf());
  f.h().Frames(1);
  f.tank().infect = 100;
  f.Hit(b);
  EXPECT_TRUE(b.infected) << "a reused block can be infected again";

  // Ticks until death (2.5 life: five ticks, the last 6.8 s after the hit), then the routine ends.
  pack.stop = true;
  f.h().Seconds(7);
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(StageProgressManager::instance->myDestruction, 1);
}

TEST(EnemyBlock, DamageSequenceSkipsComboChancesAndPushback) {
  FieldScene f;
  PackObject& pack = f.Pack(f.Layout({"B.....", "......", "......", "......", "......", "......"}, 1));
  f.h().Frames(1);
  EnemyBlock& b = f.Block(pack, 0, 0);
  f.tank().infect = f.tank().critical = f.tank().pierce = 100;
  f.tank().pushback = 60;
  const float life = b.currentLife;
  b.DamageSequence(1);
  EXPECT_FLOAT_EQ(b.currentLife, life - 1);
  EXPECT_FALSE(b.infected);
  EXPECT_EQ(pack.pushback, 0.f);
  EXPECT_EQ(f.combo().combo, 0);
}

TEST(Pack, PushbackStopsAndReversesWhileItLasts) {
  // pushback, metres travelled in 0.1 s (towards the tank is negative)
  const std::pair<float, float> cases[] = {{100, 0}, {120, 0.2f}, {0, -1}};
  for (auto [pushback, expected] : cases) {
    FieldScene f;
    PackObject& pack = f.Pack(f.Layout({"B.....", "......", "......", "......", "......", "......"}), 30);
    f.h().Frames(1);
    f.tank().pushback = pushback;
    f.Hit(f.Block(pack, 0, 0));
    EXPECT_EQ(pack.pushback, pushback);
    const float z = pack.transform().position().z;
    f.h().Frames(6);  // 0.1 s
    const float moved = pack.transform().position().z - z;
    EXPECT_NEAR(moved, expected, 0.02f)
        << pushback << ": 100 stops it, 120 sends it back at a fifth of its speed";
    f.h().Seconds(0.4f);
    EXPECT_EQ(pack.pushback, 0.f) << "full speed again 0.35 s after the last hit";
  }
}

TEST(Pack, MovingBlocksStartEachPackOnTheirOwnCell) {
  FieldScene f;
  PackLayout& layout = f.Layout({"M.....", "......", "......", "......", "......", ".....M"}, 1);
  PackObject& pack = f.Pack(layout, 30);
  EnemyBlock& b = f.Block(pack, 0, 0);
  const Vec3 home = b.transform().localPosition();
  EXPECT_EQ(home.x, -5.f);
  EXPECT_EQ(b.targetPosition.x, 5.f) << "runs to the mirrored column";
  f.h().Seconds(1.2f);
  EXPECT_GT(b.transform().localPosition().x, home.x + 3);
  ASSERT_EQ(&f.Reuse(pack, layout, 30), &pack);
  EXPECT_EQ(b.transform().localPosition(), home) << "a reused block is back on its cell";
  EXPECT_EQ(b.initialPosition, home);
  EXPECT_EQ(b.targetPosition.x, 5.f);
  EXPECT_EQ(f.Block(pack, 5, 5).targetPosition.x, -5.f);
}

TEST(Pack, LooksFollowTheCellsAndTheTier) {
  FieldScene f;
  PackObject& pack = f.Pack(f.Layout({"BPMSX.", "......", "......", "......", "......", "......"}, 2));
  // With life 2 everywhere, only the plain cell without move or shot takes the basic-plus look.
  const std::pair<int, EnemyType> cases[] = {{0, EnemyType::BASIC_PLUS},
                                             {1, EnemyType::BASIC_PLUS},
                                             {2, EnemyType::MOVE},
                                             {3, EnemyType::SHOT},
                                             {4, EnemyType::SHOT_MOVE}};
  for (auto [column, type] : cases) {
    EnemyBlock& b = f.Block(pack, 0, column);
    EXPECT_EQ(b.currentType, type) << column;
    int shown = 0;
    for (SceneObject* look : {b.basicEnemy, b.basicPlusEnemy, b.moveEnemy, b.shotEnemy, b.moveShotEnemy})
      shown += look->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "exactly one look";
    EXPECT_EQ(b.currentEnemyType->activeSelf(), true);
  }
  EXPECT_FALSE(f.Block(pack, 0, 5).gameObject().activeSelf()) << "an empty cell stays hidden";

  // The accent colour follows the tier of ten stages; past the last tier it keeps the last one.
  EnemyBlock& plain = f.Block(pack, 1, 0);
  const std::pair<int, size_t> tiers[] = {{0, 0}, {15, 1}, {99, 9}, {500, 9}};
  for (auto [stage, tier] : tiers) {
    f.gm().selectedStageID = stage;
    plain.gameObject().SetActive(true);
    plain.Init(3, false, false, 1);
    MeshRenderer* r = plain.basicEnemy->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->materials()[1], plain.basic_type_mat_array[tier]) << stage;
  }
}

TEST(EnemyBlock, MissingPartsAreSkipped) {
  FieldScene f;
  SceneObject& o = f.scene().CreateObject("BareBlock");
  o.SetTag("block");
  auto& bare = o.AddComponent<EnemyBlock>();
  bare.vulnerable = true;
  f.h().log().Clear();
  bare.Init(3, false, false, 1);
  EXPECT_TRUE(f.h().log().Contains(LogLevel::Error, "Enemy configured wrong"));
  bare.TakeDamage(1);
  bare.DamageSequence(1);
  bare.DamageSequence(5);
  EXPECT_FALSE(o.activeSelf());
  f.h().Frames(2);

  // A look with a single material has no accent slot: nothing is grown or replaced.
  PackObject& pack = f.Pack(f.Layout({"B.....", "......", "......", "......", "......", "......"}));
  EnemyBlock& b = f.Block(pack, 0, 0);
  MeshRenderer* look = b.basicEnemy->GetComponent<MeshRenderer>();
  look->SetMaterials({look->materials()[0]});
  b.Init(3, false, false, 1);
  EXPECT_EQ(look->materials().size(), 1u);
}

TEST(EnemyBlock, AHitAllocatesNothingOnceWarm) {
  FieldScene f;
  PackObject& pack = f.Pack(f.Layout({"BBBBBB", "BBBBBB", "......", "......", "......", "......"}, 8));
  pack.stop = true;
  f.h().Frames(1);
  f.scene().prefs().SetInt(ComboHandler::kComboPref, 1 << 30);  // no record to store
  auto volley = [&] {
    for (int c = 0; c < 6; ++c) f.Hit(f.Block(pack, 1, c));
    f.h().Frames(5);
  };
  // Warm-up: one volley, then long enough for its effects, sounds and returns to finish, so every
  // list has reached the size the measured volley needs.
  volley();
  // Each pooled copy sizes its particle and contact lists when it is first shown: show every copy
  // of the pools a hit uses once, as a long game does.
  for (const Prefab* t : {&f.templates().hitEffect, &f.templates().standardBullet}) {
    for (size_t i = 0; i < f.pool().CopyCount(t); ++i)
      if (SceneObject* o = f.pool().UseObject(t, {0, 0, 200}, {})) o->SetActive(false);
  }
  // The headless mixer keeps a bounded history of sounds; fill it to its limit first.
  for (size_t i = 0; i < NullMixer::kHistoryLimit; ++i)
    f.scene().audio().PlayClipAtPoint(SoundManager::instance->hit, {}, 0);
  f.h().Seconds(2.5f);
  // The preference writer works on its own thread (its allocations count too): let it finish first.
  f.scene().prefs().Flush();
  std::this_thread::sleep_for(2 * Prefs::kDefaultWriteInterval);
  const uint64_t before = AllocationCount();
  volley();
  EXPECT_EQ(AllocationCount() - before, 0u) << "label text, bar, white flash and its reset, effects, sound";
  EXPECT_FLOAT_EQ(f.Block(pack, 1, 0).currentLife, 9.5f - 2);
}

TEST(Field, WonStageExplodesTheBlocksWithoutReward) {
  FieldScene f;
  PackObject& pack = f.Pack(f.Layout({"BB....", "......", "......", "......", "......", "......"}));
  f.h().Frames(1);
  const int xp = f.gm().playerData.p_currentXP;
  f.gm().currentState = GameState::WIN;
  f.h().Frames(1);
  EXPECT_FALSE(f.Block(pack, 0, 0).gameObject().activeSelf());
  EXPECT_FALSE(f.Block(pack, 0, 1).gameObject().activeSelf());
  EXPECT_EQ(f.gm().playerData.p_currentXP, xp);
  EXPECT_EQ(StageProgressManager::instance->myDestruction, 0);
}

}  // namespace
}  // namespace sl::testkit
