#include "game/scene/FieldFixture.h"

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PackObject.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/HitFeedback.h"
#include "game/presentation/UIManager.h"
#include "game/progression/ComboHandler.h"
#include "game/progression/PowerUpController.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/scene/GameScene.h"
#include "game/scene/PlayerBuilder.h"

namespace sl {

namespace {

std::filesystem::path MakeScratchPath() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
  // The clock and a per-process counter keep parallel runs and several fixtures apart.
  return base / ("sixlanes_field_" + std::to_string(stamp) + "_" + std::to_string(counter++));
}

SceneOptions WithDataDir(SceneOptions options, const std::filesystem::path& dir) {
  options.dataDir = dir;
  return options;
}

// Mostly plain blocks, a moving one per row: no shooting blocks, so the shot count stays the fixture's.
constexpr const char* kFullLayout = R"({"layouts": [{"name": "full", "rows": ["BBMBBB", "BBBBMB", "MBBBBB",
    "BBBMBB", "BBBBBM", "BMBBBB"], "life": {"B": 0, "M": 0}}]})";

}  // namespace

ScratchDataDir::ScratchDataDir() : path_(MakeScratchPath()) {
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
}

ScratchDataDir::~ScratchDataDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

FieldFixture::FieldFixture(SceneOptions base, FieldOptions options)
    : scene_(std::make_unique<Scene>(WithDataDir(std::move(base), dir_.path()))),
      parts_(BuildScene(*scene_, GameSceneBuilders())) {
  Scene& scene = *scene_;
  vignette_ = options.vignette;
  layout_ = ParsePackLayouts(kFullLayout).at(0);
  scene.prefs().SetInt(ComboHandler::kComboPref, 1 << 30);  // no best to store on every hit
  GameManager::instance->currentState = GameState::INGAME;
  parts_.tank->isFlamethrower = options.flame;
  // No pickups: a grant would swap the tank's weapon (and its end clears the flame), so the field
  // would drift from the one measured.
  if (auto* powerUps = scene.FindObjectOfType<PowerUpController>()) powerUps->spawnInterval = 1e9f;
  scene.Step(kFrame);

  for (int i = 0; i < kPacks; ++i) {
    SceneObject* o = PoolingManager::instance->UseObject(GetEnemyTemplates().pack,
                                                         {0, 0, -8.0f + 15 * static_cast<float>(i)}, {});
    auto& pack = *o->GetComponent<PackObject>();
    pack.SetupLayout(layout_);
    pack.stop = true;
    for (Row& r : pack.row)
      for (Columns& c : r.column) {
        c.block->Init(1e6f, c.block->move, false, 0);
        c.block->vulnerable = true;
      }
  }
  const PlayerTemplates& t = GetPlayerTemplates();
  // Every pooled copy sizes its lists the first time it is shown; a long game has shown them all.
  for (const Prefab* p : {&t.standardBullet, &t.followBullet, &t.enemyShot, &t.hitEffect, &t.explosionEffect})
    for (size_t i = 0; i < PoolingManager::instance->CopyCount(p); ++i)
      if (SceneObject* o = PoolingManager::instance->UseObject(p, {0, -50, 200}, {})) o->SetActive(false);
  bullets_.assign(kStandardBullets, nullptr);
  homing_.assign(kHomingBullets, nullptr);
  shots_.assign(kEnemyShots, nullptr);
  for (int i = 0; i < options.warmUpFrames; ++i) Frame();
  // After the warm-up: a first start brings the menu in over the language panel meanwhile.
  if (options.showHud && parts_.ui.uiManager) {
    UIManager& ui = *parts_.ui.uiManager;
    for (SceneObject* panel : {ui.LanguagePanel, ui.MainMenu, ui.StageSelect}) SetShown(panel, false);
    SetShown(ui.HUD, true);
  }
}

float FieldFixture::Lane(int avoid) {
  // The tank sits on x = 1: enemy shots keep to the other lanes so the tank is never hit.
  int lane = static_cast<int>((next_++ * 2654435761u) >> 29) % 6;
  if (lane == avoid) lane = (lane + 1) % 6;
  return -5.0f + 2.0f * static_cast<float>(lane);
}

void FieldFixture::Frame(float dt) {
  const PlayerTemplates& t = GetPlayerTemplates();
  PoolingManager& pool = *PoolingManager::instance;
  for (SceneObject*& b : bullets_)
    if (!b || !b->activeSelf()) b = pool.UseObject(&t.standardBullet, {Lane(-1), 0.5f, -27}, {});
  for (SceneObject*& b : homing_)
    if (!b || !b->activeSelf()) b = pool.UseObject(&t.followBullet, {Lane(-1), 0.5f, -27}, {});
  for (SceneObject*& s : shots_)
    if (!s || !s->activeSelf()) s = pool.UseObject(&t.enemyShot, {Lane(3), 0.5f, 45}, {});
  if (vignette_ && HitFeedback::instance) HitFeedback::instance->FlashVignette();
  scene_->Step(dt);
}

}  // namespace sl
