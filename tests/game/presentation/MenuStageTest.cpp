// The menu's scene does not depend on how the last run ended: after a death, a win's drive-off or a
// stage with its own sky, the menu shows the tank at its start, drawn, in its paint, under the
// default sky; and the paint panel leaves that tank in view, so a swatch tried shows on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/Inspect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiRect.h"
#include "game/enemies/SpawnWaves.h"
#include "game/scene/SetBuilder.h"
#include "game/stages/EndFlag.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

struct Ending {
  const char* what;
  const char* menuButton;
  void (*end)(TankScene&);
};

Material& Sky(TankScene& t) {
  return *t.scene().FindWithTag("BGLayer_0")->GetComponent<MeshRenderer>()->material();
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(MenuStage, TheMenuShowsTheTankAtItsStartUnderTheDefaultSkyAfterEveryEnding) {
  const Ending endings[] = {
      {"death", "go_buttonMenu",
       [](TankScene& t) {
         t.tank().OnTriggerEnter(t.MakeBlock());
         ASSERT_TRUE(t.tank().died);
       }},
      {"win", "win_buttonMenu",
       [](TankScene& t) {
         // The tank crosses the finish flag: it drives off and the win screen comes.
         SceneObject& flag =
             t.scene().Instantiate(*FlowManager::instance->spawnWaves->flagPrefab, {-5, 0, -20}, {});
         t.h().Frames(1);  // the flag finds the tank and the stage's manager
         flag.GetComponent<EndFlag>()->OnTriggerEnter(*t.tank().boxTrigger);
         ASSERT_EQ(t.gm().currentState, GameState::WIN);
         SceneObject* menu = t.scene().FindByName("win_buttonMenu");
         ASSERT_TRUE(t.h().Until([menu] { return menu->activeInHierarchy(); }, 30));
       }},
  };
  for (const Ending& e : endings) {
    TankScene t;
    t.h().Seconds(1);
    const Color bottom = Sky(t).GetColor("_Color"), top = Sky(t).GetColor("_Color1");
    t.gm().selectedStageID = 12;  // a stage whose sky differs from the default
    t.gm().playerData.selection = 12;
    t.EnterPlay();
    ASSERT_FALSE(SameColor(Sky(t).GetColor("_Color"), bottom)) << e.what << ": the stage's sky is up";
    t.PlaceAt(-5);
    e.end(t);
    t.h().Seconds(2);
    std::string error;
    ASSERT_TRUE(t.h().driver().Press(e.menuButton, error)) << e.what << ": " << error;
    t.h().Seconds(2);
    ASSERT_EQ(t.gm().currentState, GameState::MENU) << e.what;
    const Vec3 p = t.tank().transform().position();
    EXPECT_NEAR(p.x, SetPoses::kTankPosition.x, 1e-4f) << e.what;
    EXPECT_NEAR(p.z, SetPoses::kTankPosition.z, 1e-4f) << e.what;
    EXPECT_TRUE(t.tank().model->activeInHierarchy()) << e.what << ": the tank is drawn";
    const nlohmann::json rect = InspectObject(t.tank().gameObject())["screenRect"];
    ASSERT_TRUE(rect.is_array()) << e.what << ": the tank is seen";
    EXPECT_GT(rect[2].get<double>(), 0.1) << e.what << ": not a speck";
    EXPECT_TRUE(SameColor(Sky(t).GetColor("_Color"), bottom)) << e.what;
    EXPECT_TRUE(SameColor(Sky(t).GetColor("_Color1"), top)) << e.what;
    const auto* hull = t.gm().playerTank;
    EXPECT_EQ(hull->material()->name, "Paint_BLUE") << e.what;
  }
}

struct Size {
  int width, height;
};

// At every shape the paint card ends above the tank, which stays wholly on the screen, and a swatch
// pressed repaints it there.
TEST(MenuStage, ThePaintPanelLeavesTheTankInView) {
  for (Size size : {Size{540, 960}, Size{540, 1200}, Size{1080, 2400}, Size{1170, 2532}, Size{720, 1280},
                    Size{960, 540}, Size{1920, 1080}}) {
    const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height);
    TankScene t;
    t.scene().input().SetScreenSize(size.width, size.height);
    t.ToMenu();
    ASSERT_TRUE(t.Press("buttonColor")) << what;
    ASSERT_TRUE(t.Press("paint_RED")) << what;
    t.h().Frames(1);
    const nlohmann::json tank = InspectObject(t.tank().gameObject())["screenRect"];
    ASSERT_TRUE(tank.is_array()) << what;
    const float x = tank[0], y = tank[1], w = tank[2], h = tank[3];  // fractions, y from the top
    EXPECT_GE(x, 0) << what;
    EXPECT_LE(x + w, 1) << what;
    EXPECT_LE(y + h, 1) << what;
    // The card's rectangle in pixels, y from the bottom: above the tank or beside it.
    const Rect card = t.Find("color_card").GetComponent<UiRect>()->screenRect();
    const float cardBottom = 1 - card.y / static_cast<float>(size.height);
    const float cardLeft = card.x / static_cast<float>(size.width);
    const float cardRight = (card.x + card.width) / static_cast<float>(size.width);
    EXPECT_TRUE(cardBottom < y || cardRight < x || cardLeft > x + w)
        << what << ": the card covers the tank (card " << cardLeft << ".." << cardRight << " down to "
        << cardBottom << ", tank " << x << ".." << x + w << " from " << y << ")";
    EXPECT_EQ(t.gm().playerTank->material()->name, "Paint_RED") << what;
  }
}

}  // namespace
}  // namespace sl::testkit
