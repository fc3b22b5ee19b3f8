// The bot at the stage select: it finds a stage's card by scrolling the list the way a player
// drags it, whichever part of the list is in view.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/bot/BotPlayer.h"
#include "engine/storage/Storage.h"
#include "game/scene/GameScene.h"
#include "game/scene/StateReport.h"
#include "game/stages/StageProgressCodec.h"
#include "game/stages/StageSelectManager.h"
#include "testkit/SceneHarness.h"

namespace sl::app::bot {
namespace {

/// Which stages the `stages` report marks selected.
std::vector<int> Selected(Scene& scene) {
  nlohmann::json s = nlohmann::json::object();
  for (const StateSection& section : GameStateSections())
    if (std::string_view(section.name) == "stages") section.write(scene, s);
  std::vector<int> out;
  for (size_t i = 0; i < s["stages"].size(); ++i)
    if (s["stages"][i].value("selected", false)) out.push_back(static_cast<int>(i));
  return out;
}

TEST(BotPlayer, ScrollsTheStageListToACardOutOfView) {
  testkit::SceneHarness h({.build = [](Scene& s) { BuildGameScene(s); }});
  // A long career: stages 1-60 complete, 61 open (and selected, so the list opens down there).
  std::vector<StageData> records(100);
  for (int i = 0; i < 100; ++i) {
    records[i].id = i;
    records[i].status = i < 60    ? StageStatus::COMPLETE
                        : i == 60 ? StageStatus::AVAILABLE
                                  : StageStatus::LOCKED;
    records[i].complete = i < 60;
  }
  Storage& storage = h.scene().storage();
  ASSERT_TRUE(storage.WriteFileAtomic(storage.DataPath(StageSelectManager::kFileName),
                                      StageProgressCodec::Encode(records)));
  h.Restart();

  BotPlayer bot(h.driver(), BotPlan{});
  bot.ToMainMenu();
  std::string error;
  ASSERT_TRUE(h.driver().Press("buttonPlay", error)) << error;
  h.Seconds(0.5f);
  EXPECT_EQ(Selected(h.scene()), std::vector<int>{60});
  // Stage 1 is far up the list, then stage 45 back down it; stage 62 is locked and shows no card.
  EXPECT_TRUE(bot.SelectStage(0));
  EXPECT_EQ(Selected(h.scene()), std::vector<int>{0});
  EXPECT_TRUE(bot.SelectStage(44));
  EXPECT_EQ(Selected(h.scene()), std::vector<int>{44});
  EXPECT_FALSE(bot.SelectStage(61));
  EXPECT_EQ(Selected(h.scene()), std::vector<int>{44});
}

}  // namespace
}  // namespace sl::app::bot
