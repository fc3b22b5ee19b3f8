/*
 * Follows the tank's paint from the catalogue's text to the materials worn in play. The first two
 * tests parse the catalogue alone; the others run a whole game, change the profile's colour by a
 * press, a direct call or a stored value, and look at what the hull and turret wear in slot 0.
 * Materials are compared with the one held by a swatch's ColorPicker, and the marks through the
 * reported state or the mark objects. The paint panel is opened and given half a second before its
 * state is read.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "game/core/GameManager.h"
#include "game/presentation/ColorPicker.h"
#include "game/presentation/PaintCatalogue.h"
#include "testkit/Game.h"

namespace sl::testkit {
namespace {

// Hands back a reference into the renderer's own list, so a caller that needs the material after a
// repaint must copy the pointer first. A missing slot throws through at() instead of reading past
// the end.
const MaterialPtr& Slot(const MeshRenderer* r, size_t i) { return r->materials().at(i); }

TEST(Paint, TheCatalogueHoldsTheTwentySchemesInEnumerationOrder) {
  Storage storage({}, SIXLANES_CONTENT_DIR);
  PaintCatalogue cat = PaintCatalogue::Load(storage);
  EXPECT_TRUE(cat.errors().empty());
  // Stops the test on a short catalogue, since the fixed indexes below reach up to 19.
  ASSERT_EQ(cat.schemes().size(), 20u);
  for (size_t i = 0; i < cat.schemes().size(); ++i)
    EXPECT_EQ(static_cast<size_t>(cat.schemes()[i].scheme), i);
  EXPECT_EQ(cat.schemes()[9].texture, "camouflage");
  EXPECT_EQ(cat.schemes()[10].texture, "diagonalBand");
  EXPECT_EQ(cat.schemes()[19].texture, "diagonalStripes");
}

// The bad entry stands between a good BLUE and a good YELLOW, so it has index 1 in the file, which
// is why the expected errors say paints[1].
TEST(Paint, ABadEntryGetsOneErrorNamingItsFieldAndTheOthersStillLoad) {
  struct Case {
    const char* entry;
    const char* error;  // the start of the one error expected
  };
  const Case cases[] = {
      {R"({"scheme": "TEAL", "color": "#112233"})",
       "paints.json: paints[1].scheme: expected one of BLUE, RED,"},
      {R"({"color": "#112233"})", "paints.json: paints[1].scheme: missing"},
      {R"({"scheme": "GREEN", "color": "112233"})", "paints.json: paints[1].color: expected a colour"},
      {R"({"scheme": "GREEN", "color": "#11223g"})", "paints.json: paints[1].color: expected a colour"},
      {R"({"scheme": "GREEN"})", "paints.json: paints[1].color: missing"},
      {R"({"scheme": "GREEN", "color": "#112233", "texture": "plaid"})",
       "paints.json: paints[1].texture: expected camouflage, diagonalBand or diagonalStripes, found "
       "\"plaid\""},
      // A duplicate of the entry before it is out of order.
      {R"({"scheme": "BLUE", "color": "#112233"})",
       "paints.json: paints[1].scheme: BLUE is out of enumeration order"},
      {R"(7)", "paints.json: paints[1]: expected an object"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // For the entry 7 the list becomes BLUE, 7, YELLOW: valid JSON whose second element is not an
    // object.
    std::string text = std::string(R"({"paints": [{"scheme": "BLUE", "color": "#2f7bff"}, )") + c.entry +
                       R"(, {"scheme": "YELLOW", "color": "#ffd23f"}]})";
    PaintCatalogue cat = PaintCatalogue::FromText("paints.json", text);
    ASSERT_EQ(cat.errors().size(), 1u) << c.entry;
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" check; the rest of the message is free to change.
    EXPECT_EQ(cat.errors()[0].rfind(c.error, 0), 0u) << cat.errors()[0];
    ASSERT_EQ(cat.schemes().size(), 2u) << c.entry;
    // The rejected entry leaves no gap: YELLOW is third in the file but second among the schemes.
    EXPECT_EQ(cat.schemes()[1].scheme, COLORTANK::YELLOW);
  }
  LogCapture log;
  // Text that cannot be parsed gives one error for the whole file and an empty list, not a partial
  // one.
  PaintCatalogue broken = PaintCatalogue::FromText("paints.json", "{");
  ASSERT_EQ(broken.errors().size(), 1u);
  EXPECT_EQ(broken.errors()[0].rfind("paints.json: not valid JSON", 0), 0u);
  EXPECT_TRUE(broken.schemes().empty());
}

TEST(Paint, ANewProfileShowsBlueMarkedAndAPressRepaintsHullAndTurretTogether) {
  Game g;
  g.ToMenu();
  GameManager& gm = *GameManager::instance;
  MeshRenderer* hull = gm.playerTank;
  ASSERT_EQ(gm.paintedParts.size(), 1u);
  MeshRenderer* turret = gm.paintedParts[0];
  // A copy of the pointer, taken before the press, so that the check after the repaint compares
  // with the old trim and not with whatever the slot holds by then.
  const MaterialPtr trim = Slot(hull, 1);

  g.Press("buttonColor");
  g.h().Seconds(0.5f);
  nlohmann::json paint = g.State()["paint"];
  EXPECT_EQ(paint["current"], "BLUE");
  EXPECT_EQ(paint["swatches"], 20);
  // Comparing the whole array also proves that no other swatch is marked; the same check after the
  // press shows that BLUE lost its mark.
  EXPECT_EQ(paint["marked"], nlohmann::json::array({"paint_BLUE"}));
  const ColorPicker* blue = g.Find("paint_BLUE").GetComponent<ColorPicker>();
  EXPECT_EQ(Slot(hull, 0), blue->material);  // the catalogue's blue, applied at start-up

  g.Press("paint_DIAG1_PINK");
  const ColorPicker* pink = g.Find("paint_DIAG1_PINK").GetComponent<ColorPicker>();
  EXPECT_EQ(gm.playerData.currentColor, COLORTANK::DIAG1_PINK);
  EXPECT_EQ(Slot(hull, 0), pink->material);
  EXPECT_EQ(Slot(turret, 0), pink->material);
  EXPECT_EQ(Slot(hull, 1), trim) << "the trim slot stays as it was";
  EXPECT_EQ(pink->material->mainTexture, "diagonalBand");
  paint = g.State()["paint"];
  EXPECT_EQ(paint["marked"], nlohmann::json::array({"paint_DIAG1_PINK"}));
  EXPECT_EQ(paint["hull"], "Paint_DIAG1_PINK");
  EXPECT_EQ(paint["turret"], "Paint_DIAG1_PINK");
}

TEST(Paint, TheChosenSchemeSurvivesARestart) {
  Game g;
  g.ToMenu();
  g.Press("buttonColor");
  g.h().Seconds(0.5f);
  g.Press("paint_ARMY_GREEN");
  g.h().Restart();  // the quit saves the profile
  g.ToMenu();
  EXPECT_EQ(GameManager::instance->playerData.currentColor, COLORTANK::ARMY_GREEN);
  nlohmann::json paint = g.State()["paint"];
  EXPECT_EQ(paint["hull"], "Paint_ARMY_GREEN");
  EXPECT_EQ(paint["turret"], "Paint_ARMY_GREEN");
  EXPECT_EQ(paint["marked"], nlohmann::json::array({"paint_ARMY_GREEN"}));
}

// RED is chosen first because a new profile is BLUE: without that press, a tank left unpainted by
// the deletion would pass as well.
TEST(Paint, DeleteSaveRepaintsTheTankInTheNewProfilesScheme) {
  Game g;
  g.ToMenu();
  g.Press("buttonColor");
  g.h().Seconds(0.5f);
  g.Press("paint_RED");
  g.Press("color_buttonClose");
  g.Press("buttonOptions");
  g.h().Seconds(0.5f);
  g.Press("options_buttonDeleteSave");
  g.Press("options_buttonDeleteConfirm");
  g.Press("options_buttonClose");
  g.Press("buttonColor");
  g.h().Seconds(0.5f);
  nlohmann::json paint = g.State()["paint"];
  EXPECT_EQ(paint["current"], "BLUE");
  EXPECT_EQ(paint["hull"], "Paint_BLUE") << "the tank wears the profile's scheme at once";
  EXPECT_EQ(paint["turret"], "Paint_BLUE");
  EXPECT_EQ(paint["marked"], nlohmann::json::array({"paint_BLUE"})) << "and the mark moved with it";
}

TEST(Paint, AStoredSchemeOutOfRangeKeepsTheSceneMaterialAndMarksNothing) {
  Game g;
  g.ToMenu();
  // The schemes run from 0 to 19, so 42 matches no swatch. It goes through the save unchanged,
  // neither clamped nor put back to BLUE.
  GameManager::instance->playerData.currentColor = static_cast<COLORTANK>(42);
  g.h().Restart();
  g.ToMenu();
  // Fetched after the restart, so the reference cannot be one from the earlier run.
  GameManager& gm = *GameManager::instance;
  EXPECT_EQ(static_cast<int>(gm.playerData.currentColor), 42);
  g.Press("buttonColor");
  g.h().Seconds(0.5f);
  // Compares pointers, not names: the scene's own material is also called Paint_BLUE, so its name
  // alone would not tell it from the catalogue's blue.
  for (SceneObject* o : gm.colors)
    EXPECT_NE(Slot(gm.playerTank, 0), o->GetComponent<ColorPicker>()->material);
  nlohmann::json paint = g.State()["paint"];
  // With no scheme name to give, the state reports the bare number.
  EXPECT_EQ(paint["current"], 42);
  EXPECT_EQ(paint["marked"], nlohmann::json::array());
  EXPECT_EQ(paint["hull"], "Paint_BLUE");  // the set's own material, by its name
}

TEST(Paint, NoRendererOrAnEmptyMaterialListIsSkippedAndTheSchemeStillChanges) {
  Game g;
  g.ToMenu();
  GameManager& gm = *GameManager::instance;
  const MaterialPtr red = g.Find("paint_RED").GetComponent<ColorPicker>()->material;
  // The turret gets an empty list and the hull no renderer at all, so one call to ChangeColor
  // meets both cases. The red material is fetched beforehand and passed in directly, as no press
  // is needed here.
  gm.paintedParts[0]->SetMaterials({});
  gm.playerTank = nullptr;
  gm.ChangeColor(red, COLORTANK::RED);
  EXPECT_EQ(gm.playerData.currentColor, COLORTANK::RED);
  EXPECT_TRUE(gm.paintedParts[0]->materials().empty());
  EXPECT_TRUE(g.Find("paint_RED_mark").activeSelf());
  EXPECT_FALSE(g.Find("paint_BLUE_mark").activeSelf());
}

TEST(Paint, TwoSwatchesOfOneSchemeAreBothMarkedAndTheFirstIsLoaded) {
  Game g;
  g.ToMenu();
  GameManager& gm = *GameManager::instance;
  // A second swatch claiming GREEN, listed after the real one.
  ColorPicker& copy = *g.Find("paint_WHITE").GetComponent<ColorPicker>();
  copy.color = COLORTANK::GREEN;
  const MaterialPtr first = g.Find("paint_GREEN").GetComponent<ColorPicker>()->material;
  // Set without a press, so that LoadColor has to find the material by itself. It paints with the
  // first swatch whose colour matches, but marks every match.
  gm.playerData.currentColor = COLORTANK::GREEN;
  gm.LoadColor();
  EXPECT_EQ(Slot(gm.playerTank, 0), first);
  EXPECT_TRUE(g.Find("paint_GREEN_mark").activeSelf());
  EXPECT_TRUE(g.Find("paint_WHITE_mark").activeSelf());
  EXPECT_FALSE(g.Find("paint_BLUE_mark").activeSelf());
}

}  // namespace
}  // namespace sl::testkit
