/*
 * Runs lines of the control language against the real game scene and checks three things: the
 * answer, the frames that passed and the state afterwards. The fixture builds a scene in a harness
 * and an interpreter on the harness's driver; `Run` hands over one line and returns its result,
 * whose `data` holds what a query found. State is read as JSON, so comparing two dumps shows
 * whether a command changed anything reported there. The queries for sounds, vibrations and log
 * lines report what is new since the previous ask, so their tests ask once beforehand to empty
 * them. Further tests check the path lookup alone and compare the command table with the README.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/automation/CommandInterpreter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/progression/Item.h"
#include "game/scene/GameScene.h"
#include "game/scene/StateReport.h"
#include "testkit/SceneHarness.h"

namespace sl::app {
namespace {

using nlohmann::json;
using testkit::HarnessOptions;
using testkit::SceneHarness;

// The game scene on a fresh data folder, with the game's state.
class Interpreter : public ::testing::Test {
 protected:
  // The provider adds the game's own members, such as `profile`, `panels` and `prefs`, to the
  // state that `state` and `expect` look into.
  Interpreter() { in.AddStateProvider(WriteGameState); }

  CommandResult Run(const std::string& line) { return in.Execute(line); }
  // Tests take this before and after a command and compare the difference, so it does not matter
  // how many frames ran earlier in the same test.
  int64_t Frame() { return h.scene().time().frameCount(); }

  // The harness must be declared before the interpreter: members are built in this order, and the
  // interpreter is given the harness's driver. They are destroyed in reverse, so the interpreter
  // goes while the driver is still there.
  SceneHarness h{HarnessOptions{.build = BuildGameScene}};
  CommandInterpreter in{h.driver()};
};

// The state holds the frame number too, so an equal dump before and after also proves that the
// refused command ran no frame.
TEST_F(Interpreter, ACommandThatCannotRunNamesTheProblemAndChangesNothing) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The numbers sit just outside what is accepted. 4294967296 is 2 to the 32nd, one more than a
  // 32-bit unsigned number holds, and must be refused instead of wrapping round to seed 0; 7x must
  // not be read as 7. Pointer positions are fractions of the screen, so 1.5 and -0.1 lie off it. A
  // known command with a wrong count of words gets its usage line, while a well-formed one names
  // the key, button, object or member it could not find.
  const Case cases[] = {
      {"fly 1 2", "unknown command: fly"},
      {"seed", "usage: seed N"},
      {"seed -1", "usage: seed N"},
      {"seed 4294967296", "usage: seed N"},
      {"seed 7x", "usage: seed N"},
      {"dt 0", "usage: dt SECONDS"},
      {"dt 1.5", "usage: dt SECONDS"},
      {"frames -1", "usage: frames N"},
      {"frames 1.5", "usage: frames N"},
      {"frames 1 2", "usage: frames N"},
      {"wait -0.5", "usage: wait SECONDS"},
      {"wait soon", "usage: wait SECONDS"},
      {"tap 0.5", "usage: tap X Y"},
      {"tap 1.5 0.5", "usage: tap X Y"},
      {"down 0.5 -0.1", "usage: down X Y"},
      {"move a b", "usage: move X Y"},
      {"up 0.5 0.5 0.5", "usage: up X Y"},
      {"swipe diagonal", "usage: swipe left|right|up|down"},
      {"swipe", "usage: swipe left|right|up|down"},
      {"key", "usage: key NAME"},
      {"key hyperspace", "unknown key: hyperspace"},
      {"rightclick now", "usage: rightclick"},
      {"press", "usage: press NAME"},
      {"press no_such_button", "no button named no_such_button"},
      {"press ss_buttonPlay", "button ss_buttonPlay is hidden"},  // stage select is not shown yet
      {"press MainMenu", "no button named MainMenu"},             // a panel, not a button
      {"state a b", "usage: state [PATH]"},
      {"state profile.no_such_member", "no state member profile.no_such_member"},
      {"log all", "usage: log"},
      {"screenshot", "usage: screenshot FILE"},
      {"screenshot shot.png", "screenshot needs a window"},
      {"quit now", "usage: quit"},
      {"cancel 0.5", "usage: cancel X Y"},
      {"down2 2 0.5", "usage: down2 X Y"},
      {"up2 0.5 x", "usage: up2 X Y"},
      {"inspect", "usage: inspect NAME"},
      {"inspect no_such_object", "no object named no_such_object"},
      {"sounds all", "usage: sounds"},
      {"vibrations 3", "usage: vibrations"},
      {"buttons now", "usage: buttons"},
      {"texts all", "usage: texts"},
  };
  h.Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string before = in.State().dump();
    CommandResult r = Run(c.line);
    EXPECT_FALSE(r.ok);
    // A fragment is enough here, so the message may carry more text round it. The next check then
    // requires the JSON answer to hold the same full message.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_EQ(r.ToJson().at("error"), r.error);
    EXPECT_FALSE(r.quit);
    EXPECT_EQ(in.State().dump(), before);
  }
  // A quit that runs saves the profile, as the quit test below shows, so a missing file means the
  // refused line got nowhere near it.
  EXPECT_FALSE(
      std::filesystem::exists(h.dataDir() / GameManager::kProfileFileName));  // `quit now` did not quit
}

// The cases share one scene and run in order, so the pointer lines form whole gestures: down, move
// and up first, then a first finger down, a second one down and up, and a cancel that ends the
// first. Moving a line can leave a finger down for the cases after it. `tap` costs two frames
// because it is a down and an up of one frame each, and `wait 0.5` gives 30 frames at the starting
// sixtieth of a second.
TEST_F(Interpreter, InputAndTimeCommandsRunTheirFrames) {
  struct Case {
    const char* line;
    int frames;
  };
  // Pointer commands aim at a corner, away from the language buttons.
  const Case cases[] = {
      {"", 0},
      {"   # only a comment", 0},
      {"frames 3", 3},
      {"frames 2 # then a comment", 2},
      {"frames 0", 0},
      {"wait 0.5", 30},
      {"wait 1", 60},
      {"wait 0", 0},
      {"tap 0.02 0.02", 2},
      {"down 0.02 0.02", 1},
      {"move 0.03 0.03", 1},
      {"up 0.03 0.03", 1},
      {"swipe left", 6},
      {"key space", 2},
      {"key ESCAPE", 2},
      {"rightclick", 2},
      {"down 0.02 0.02", 1},
      {"down2 0.04 0.04", 1},
      {"up2 0.04 0.04", 1},
      {"cancel 0.02 0.02", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int64_t before = Frame();
    CommandResult r = Run(c.line);
    EXPECT_TRUE(r.ok) << r.error;
    // Blank and comment lines count as successes that run nothing, which lets a script contain
    // them freely.
    EXPECT_EQ(Frame() - before, c.frames);
  }
}

// `wait` counts in game seconds, so its number of frames follows from the frame time: 1 / 0.25 =
// 4.
TEST_F(Interpreter, FrameTimeAndSeedCommandsChangeTheRun) {
  ASSERT_TRUE(Run("dt 0.25").ok);
  int64_t before = Frame();
  ASSERT_TRUE(Run("wait 1").ok);
  EXPECT_EQ(Frame() - before, 4);

  ASSERT_TRUE(Run("seed 7").ok);
  // A fresh generator with the same seed must give the same first number as the scene's. Anything
  // that drew from the scene's generator between the `seed` command and the next line would shift
  // the sequence and break the match.
  Random expected(7);
  EXPECT_EQ(h.scene().random().Range(0, 1000000), expected.Range(0, 1000000));
}

// The limit is on the resulting frame count, not on the number typed. `wait 100` is refused at a
// frame time of 1e-9, which makes 1e11 frames, while `wait 0.0000001` at that same frame time is
// 100 frames and runs.
TEST_F(Interpreter, FramesAndWaitRefuseMoreThanTheFrameLimitWhateverTheFrameTime) {
  struct Case {
    const char* dt;
    const char* line;
    int frames;  // -1: refused as too many frames
  };
  // The frame time is set anew for each case because it stays in force between commands. 100 /
  // 1e-38 is 1e40, above the largest float of about 3.4e38, so the division gives infinity; the
  // limit has to be checked before such a count is turned into an integer.
  const Case cases[] = {
      {"dt 0.0166667", "frames 10000001", -1},
      {"dt 0.0166667", "frames 99999999999", -1},
      {"dt 0.0166667", "wait inf", -1},
      {"dt 1", "wait 10000001", -1},
      {"dt 0.0001", "wait 100000", -1},  // a billion frames
      {"dt 1e-9", "wait 100", -1},       // beyond any int: it must not wrap round to no frames
      {"dt 1e-38", "wait 100", -1},      // the count is infinite in float
      {"dt 1e-9", "wait 0.0000001", 100},
      {"dt 0.25", "wait 1", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dt) + "; " + c.line);
    ASSERT_TRUE(Run(c.dt).ok);
    const int64_t before = Frame();
    CommandResult r = Run(c.line);
    if (c.frames < 0) {
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.error.find("too many frames for one command"), std::string::npos) << r.error;
      EXPECT_NE(r.error.find("at most 10000000"), std::string::npos) << r.error;
      // The refusal comes before the first frame; the command does not run up to the limit and
      // then stop.
      EXPECT_EQ(Frame(), before);
    } else {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_EQ(Frame() - before, c.frames);
    }
  }
}

TEST_F(Interpreter, ExpectRefusesAValueNestedDeeperThanItsLimit) {
  // Builds `depth` arrays one inside the other: `nested(3, "1")` gives `[[[1]]]`, and without an
  // inner text the innermost array is empty.
  auto nested = [](size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  // At the limit the value is read and compared.
  CommandResult atLimit = Run("expect frame != " + nested(CommandInterpreter::kMaxValueDepth));
  // `frame` is a number and so differs from any array. An ok answer therefore means that the value
  // was accepted, parsed and compared.
  EXPECT_TRUE(atLimit.ok) << atLimit.error;
  // One array level fewer with an object inside comes to exactly the limit, so this holds whether
  // or not braces are counted; the refusals below show that they are.
  CommandResult objects =
      Run("expect frame != " + nested(CommandInterpreter::kMaxValueDepth - 1, "{\"a\":1}"));
  EXPECT_TRUE(objects.ok) << objects.error;
  // Brackets inside a string are text, not nesting.
  CommandResult text =
      Run("expect frame != [\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]");
  EXPECT_TRUE(text.ok) << text.error;

  // One level too many, then very many. The second value is a run of braces that are never closed,
  // which is not valid JSON; it still gets the depth message, so the depth is judged ahead of any
  // complaint about the syntax.
  for (size_t depth : {CommandInterpreter::kMaxValueDepth + 1, size_t{100000}}) {
    SCOPED_TRACE(depth);
    for (const std::string& value : {nested(depth), std::string(depth, '{')}) {
      CommandResult r = Run("expect frame == " + value);
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, "the value nests deeper than 256 levels");
    }
  }
}

TEST_F(Interpreter, ExpectComparesNumbersAsNumbersAndAnythingElseForEquality) {
  // A new scene counts from zero, so `frame` is 10 in all the cases below. `expect` runs no
  // frames, which the dump comparison in the loop confirms.
  ASSERT_TRUE(Run("frames 10").ok);
  struct Case {
    const char* line;
    bool holds;
    const char* error;  // fragment, when it does not hold
  };
  // In a failure the expected value is printed as it was understood, so a bare INGAME comes back
  // in quotes. A bare value reaches to the end of the line, which makes `Player One` one string of
  // two words. A boolean is not a number: false does not equal 0. Ordering works between numbers
  // alone, and even two strings are refused.
  const Case cases[] = {
      {"expect frame == 10", true, ""},
      {"expect frame == 10.0", true, ""},
      {"expect frame != 11", true, ""},
      {"expect frame < 11", true, ""},
      {"expect frame <= 10", true, ""},
      {"expect frame > 9.5", true, ""},
      {"expect frame >= 10", true, ""},
      {"expect frame == 11", false, "expected frame == 11, got 10"},
      {"expect frame != 10", false, "expected frame != 10, got 10"},
      {"expect frame < 10", false, "expected frame < 10, got 10"},
      {"expect frame <= 9", false, "expected frame <= 9, got 10"},
      {"expect frame > 10", false, "expected frame > 10, got 10"},
      {"expect frame >= 10.5", false, "expected frame >= 10.5, got 10"},
      // A quoted number is a string, and a string never equals a number.
      {"expect frame == \"10\"", false, "expected frame == \"10\", got 10"},
      {"expect frame != \"10\"", true, ""},
      {"expect frame < ten", false, "cannot order number and string"},
      // Bare words are strings; true/false/null and JSON are themselves.
      {"expect game.currentState == MENU", true, ""},
      {"expect game.currentState == \"MENU\"", true, ""},
      {"expect game.currentState != INGAME", true, ""},
      {"expect game.currentState == INGAME", false, "expected game.currentState == \"INGAME\", got \"MENU\""},
      {"expect game.currentState < MENU", false, "cannot order string and string"},
      {"expect panels.HUD == false", true, ""},
      {"expect panels.HUD == 0", false, "expected panels.HUD == 0, got false"},
      {"expect profile.p_Name == Player", true, ""},
      {"expect profile.p_Name == Player One", false,
       "expected profile.p_Name == \"Player One\", got \"Player\""},
      {"expect profile.playerItems == []", true, ""},
      {"expect timeScale == 1", true, ""},
      {"expect no.such == 1", false, "no state member no.such"},
      // An absent member equals null (a preference that is not stored), and nothing else.
      {"expect prefs.no_such_key == null", true, ""},
      {"expect prefs.no_such_key != null", false, "expected prefs.no_such_key != null, got no member"},
      {"expect prefs.no_such_key < null", false, "cannot order an absent member"},
      {"expect prefs.no_such_key == 0", false, "no state member prefs.no_such_key"},
      {"expect profile.p_Name != null", true, ""},
      {"expect profile.p_Name == null", false, "expected profile.p_Name == null, got \"Player\""},
      {"expect frame ~= 1", false, "unknown comparison ~="},
      {"expect frame ==", false, "usage: expect PATH OP VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string before = in.State().dump();
    CommandResult r = Run(c.line);
    // A comparison that does not hold and one that cannot be made both give a result that is not
    // ok; the error text is what tells them apart.
    EXPECT_EQ(r.ok, c.holds) << r.error;
    if (!c.holds) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_EQ(in.State().dump(), before);
  }
}

// `FindPath` answers with a pointer into the document, or a null pointer when there is nothing at
// the path. A member whose value is JSON null does exist, so `n` must give a real pointer to a
// null value.
TEST(FindPath, FollowsDottedMembersAndArrayIndexes) {
  const json root = json::parse(R"({"a": {"b": [10, {"c": true}], "d.e": 1}, "n": null})");
  struct Case {
    const char* path;
    json expected;  // discarded: absent
  };
  // A discarded value serves as the mark for "nothing there", because an ordinary JSON null is
  // itself one of the expected results.
  const json absent = json::value_t::discarded;
  const Case cases[] = {
      {"a.b.0", 10},      {"a.b.1.c", true}, {"n", nullptr},      {"a.b.2", absent},
      {"a.b.-1", absent}, {"a.b.x", absent}, {"a.b.0.x", absent}, {"a..b", absent},
      {"", absent},       {"a.", absent},    {"d.e", absent},     {"A", absent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The pointer refers to a value inside `root` and is good only while `root` lives unchanged.
    const json* v = FindPath(root, c.path);
    if (c.expected.is_discarded()) {
      EXPECT_EQ(v, nullptr);
    } else {
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(*v, c.expected);
    }
  }
  // A path may stop at a container, which is then returned whole.
  EXPECT_EQ(*FindPath(root, "a.b"), root["a"]["b"]);
}

// The names in the first column of the README's command table: the first word of each code span.
std::set<std::string> ReadmeCommands() {
  // The build supplies the path as a macro. If the file cannot be opened, the first read fails and
  // the set comes back empty, which the caller reports as a missing table.
  std::ifstream readme(SIXLANES_README);
  std::set<std::string> names;
  std::string line;
  bool inTable = false;
  while (std::getline(readme, line)) {
    // `rfind` with position 0 can match only at the start of the line, so this is a test for a
    // prefix.
    if (line.rfind("| Command | Does |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    // The first line that does not begin with a bar ends the table and the reading, so later
    // tables in the README are not picked up.
    if (line.empty() || line[0] != '|') break;
    if (line.rfind("|---", 0) == 0) continue;
    // The first cell ends at the first '|' that is not escaped as "\|".
    size_t end = 1;
    while (end < line.size() && !(line[end] == '|' && line[end - 1] != '\\')) ++end;
    // `end` is the index of the closing bar and the cell starts after the leading one. For "|
    // `seed N` | x" the closing bar is at 11, and the ten characters from 1 on are the cell.
    const std::string cell = line.substr(1, end - 1);
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
      const size_t close = cell.find('`', open + 1);
      if (close == std::string::npos) break;
      const std::string span = cell.substr(open + 1, close - open - 1);
      // Without a space `find` returns npos and the whole span is taken, as for a command with no
      // arguments. Several spans that begin with the same word end up as one name in the set.
      names.insert(span.substr(0, span.find(' ')));
      // Continues after the closing tick; otherwise it would be taken as the opening tick of the
      // next span.
      open = close;
    }
  }
  return names;
}

// The two sets are checked in both directions, so a command added without a README row fails, and
// so does a row left behind after a command is removed or renamed.
TEST(CommandTable, TheReadmeListsExactlyTheCommandsTheInterpreterKnows) {
  std::set<std::string> known;
  for (const CommandInterpreter::Command& c : CommandInterpreter::Commands()) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_TRUE(known.insert(std::string(c.name)).second) << "listed twice";
    // A usage error shows the form under the command's own name.
    EXPECT_TRUE(c.usage == c.name || c.usage.substr(0, c.name.size() + 1) == std::string(c.name) + " ")
        << c.usage;
    // Compares addresses, not contents: the lookup must return the entry of the same table that
    // `Commands()` hands out, not a copy of it.
    EXPECT_EQ(CommandInterpreter::FindCommand(c.name), &c);
  }
  const std::set<std::string> documented = ReadmeCommands();
  ASSERT_FALSE(documented.empty()) << "no command table in " << SIXLANES_README;
  for (const std::string& name : known)
    EXPECT_TRUE(documented.count(name)) << name << " is not in the README";
  for (const std::string& name : documented) EXPECT_TRUE(known.count(name)) << name << " is not a command";
}

TEST_F(Interpreter, StateReportsOneMemberByItsPath) {
  // Each pair is an item ID and a quantity. Path indexes count from 0, so `playerItems.1.itemQty`
  // is the 6 of the second item, and index 2 below is just past the end.
  GameManager::instance->playerData.playerItems = {{3, 5}, {4, 6}};
  CommandResult r = Run("state profile.playerItems.1.itemQty");
  ASSERT_TRUE(r.ok) << r.error;
  // The found value stands beside `ok` at the top level of the JSON answer, which is what a reader
  // of the control channel has to parse.
  EXPECT_EQ(r.ToJson(), json::parse(R"({"ok": true, "value": 6})"));
  EXPECT_EQ(Run("state profile.playerItems.0").data["value"], json::parse(R"({"itemID": 3, "itemQty": 5})"));
  EXPECT_FALSE(Run("state profile.playerItems.2").ok);

  CommandResult whole = Run("state");
  ASSERT_TRUE(whole.ok);
  EXPECT_EQ(whole.data["state"], in.State());
}

TEST_F(Interpreter, TheGameStateHasEveryProfileMemberPanelAndPreference) {
  GameManager& gm = *GameManager::instance;
  gm.playerData.p_level = 7;
  gm.playerData.p_Name.reset();
  gm.playerData.currentColor = COLORTANK::DIAG2_PINK;
  gm.playerData.damage = 0.5f;
  gm.selectedStageID = 12;
  // The item lives on this test's stack and the game's list is given only its address, so it has
  // to stay in scope for as long as the list holds it.
  Item bonus{.ID = 2, .itemQty = 3, .effect = ItemEffect::BONUS_EXP};
  gm.items = {&bonus};
  h.scene().prefs().SetInt("combo", 4);
  h.scene().prefs().SetFloat("Timer_DropUp", std::numeric_limits<float>::quiet_NaN());
  h.scene().prefs().SetString("language", "span_localization.json");

  json s = in.State();
  const json& p = s["profile"];
  // The exact count together with the 23 names below means that no member is missing and none is
  // extra. A new member in the saved data has to be added to the report and to both places here.
  EXPECT_EQ(p.size(), 23u);  // every member of PlayerSaveData
  for (const char* member :
       {"p_Name",     "p_level",     "p_currentXP", "p_totalXP",    "p_currentSP", "p_totalSP",
        "p_maxScore", "p_lastScore", "p_deaths",    "damage",       "critical",    "cureshield",
        "dps",        "firerate",    "expqty",      "movespeed",    "pierce",      "powerup",
        "pushback",   "shield",      "selection",   "currentColor", "playerItems"})
    EXPECT_TRUE(p.contains(member)) << member;
  EXPECT_EQ(p["p_level"], 7);
  EXPECT_TRUE(p["p_Name"].is_null());
  EXPECT_EQ(p["currentColor"], "DIAG2_PINK");
  // 0.5 has an exact binary form, so the float survives the change to double and can be compared
  // for equality.
  EXPECT_EQ(p["damage"], 0.5);

  EXPECT_EQ(s["game"]["currentState"], "MENU");
  EXPECT_EQ(s["game"]["selectedStageID"], 12);
  EXPECT_EQ(s["items"], json::parse(R"([{"ID": 2, "effect": "BONUS_EXP", "itemQty": 3}])"));
  EXPECT_EQ(s["panels"].size(), 16u);             // the screen manager's fifteen panels and the tutorial
  EXPECT_EQ(s["panels"]["LanguagePanel"], true);  // up while the language tables load
  EXPECT_EQ(s["panels"]["MainMenu"], false);
  EXPECT_EQ(s["prefs"]["combo"], 4);
  EXPECT_EQ(s["prefs"]["Timer_DropUp"], "nan");  // JSON has no NaN
  EXPECT_EQ(s["prefs"]["language"], "span_localization.json");
  // The library's `dump` throws on text that is not valid UTF-8, and a state that cannot be
  // written out would be of no use to the commands that return it.
  EXPECT_NO_THROW((void)s.dump());
  // `bonus` is destroyed when this body ends, before the fixture takes the scene down, so the list
  // must not keep its address.
  gm.items.clear();
}

TEST_F(Interpreter, ANameWithSpacesIsQuotedAndAQuotedValueStaysAText) {
  // Skill buttons are named after their skill ("Heavy Shells Button").
  Run("wait 1");
  // Without quotes the name falls into three words, while `inspect` takes one.
  CommandResult bare = Run("inspect Heavy Shells Button");
  EXPECT_FALSE(bare.ok);
  CommandResult quoted = Run("inspect \"Heavy Shells Button\"");
  ASSERT_TRUE(quoted.ok) << quoted.error;
  EXPECT_EQ(quoted.data["object"]["name"], "Heavy Shells Button");
  EXPECT_FALSE(Run("expect game.selectedStageID == \"0\"").ok) << "a quoted number is a text";
  EXPECT_TRUE(Run("expect language == \"eng_localization.json\"").ok);
}

TEST_F(Interpreter, PressWalksThroughTheScreensLikeAPlayer) {
  // The language panel leaves in the first frame, the frame of this press's down: no click.
  CommandResult missed = Run("press language_buttonEnglish");
  // A press takes more than one frame, and what counts is whether the button really received the
  // click, not whether it was visible when the command began.
  EXPECT_FALSE(missed.ok);
  EXPECT_EQ(missed.error,
            "button language_buttonEnglish did not click (it was hidden or covered during the tap)");
  for (const char* line :
       {"wait 0.5", "expect panels.MainMenu == true", "expect panels.LanguagePanel == false",
        "press buttonPlay", "wait 0.5", "expect panels.StageSelect == true", "press ss_buttonPlay",
        "wait 0.5", "expect panels.getReadyPanel == true", "expect language == eng_localization.json"}) {
    // The lines depend on one another: each press needs the screen that the lines before it
    // opened, and the waits give the panels time to change. The first failure in the output is
    // therefore the one to look at.
    CommandResult r = Run(line);
    EXPECT_TRUE(r.ok) << line << ": " << r.error;
  }
}

TEST_F(Interpreter, ButtonsListsWhatATapCanReachWhereTapAims) {
  // Before the first frame, on the language panel (a choice there counts as soon as it is made).
  CommandResult r = Run("buttons");
  ASSERT_TRUE(r.ok) << r.error;
  // The first start shows the language panel alone: its three buttons, nothing beneath it.
  std::vector<std::string> names;
  json english;
  for (const json& b : r.data["buttons"]) {
    names.push_back(b["name"]);
    if (b["name"] == "language_buttonEnglish") english = b["rect"];
  }
  EXPECT_EQ(names, (std::vector<std::string>{"language_buttonEnglish", "language_buttonPortuguese",
                                             "language_buttonSpanish"}));
  ASSERT_EQ(english.size(), 4u);
  // The rectangle is the button's own on screen, in fractions with y from the top.
  const Rect px = h.scene().ui().RectOf(*h.scene().FindByName("language_buttonEnglish"))->screenRect();
  EXPECT_NEAR(english[0].get<double>(), px.x / 540.0, 1e-4);
  // Screen rectangles have y growing upwards from the bottom, but commands count from the top, so
  // the upper edge is turned over. With y = 480 and a height of 96 on a 960 screen, the edge at
  // 576 becomes 1 - 0.6 = 0.4.
  EXPECT_NEAR(english[1].get<double>(), 1 - (px.y + px.height) / 960.0, 1e-4);
  EXPECT_NEAR(english[2].get<double>(), px.width / 540.0, 1e-4);
  EXPECT_NEAR(english[3].get<double>(), px.height / 960.0, 1e-4);
  EXPECT_GT(english[2].get<double>(), 0.4) << "a wide button in the middle of the screen";
  EXPECT_EQ(Run("inspect language_buttonEnglish").data["object"]["screenRect"], english);

  // The panel leaves at the first frame; on the main menu a tap at the centre of a listed
  // rectangle is a press of that button.
  Run("wait 1");
  EXPECT_TRUE(Run("expect panels.MainMenu == true").ok);
  json play;
  // The list is copied into a variable before the loop. The result of `Run` is a temporary, and
  // looping straight over a part of it would read memory already released.
  const json onMenu = Run("buttons").data["buttons"];
  for (const json& b : onMenu)
    if (b["name"] == "buttonPlay") play = b["rect"];
  ASSERT_EQ(play.size(), 4u) << onMenu;
  // A rectangle is left, top, width, height, so its centre is the corner plus half the size.
  // `to_string` keeps six decimals, far finer than one pixel of a screen 540 wide.
  const double x = play[0].get<double>() + play[2].get<double>() / 2;
  const double y = play[1].get<double>() + play[3].get<double>() / 2;
  ASSERT_TRUE(Run("tap " + std::to_string(x) + " " + std::to_string(y)).ok);
  Run("wait 0.5");
  EXPECT_TRUE(Run("expect panels.StageSelect == true").ok);
  names.clear();
  const json onStageSelect = Run("buttons").data["buttons"];
  for (const json& b : onStageSelect) names.push_back(b["name"]);
  // Counts instead of merely searching, so a button listed twice fails as well.
  EXPECT_EQ(std::count(names.begin(), names.end(), "ss_buttonPlay"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "buttonPlay"), 0) << "the main menu is gone";
}

TEST_F(Interpreter, TextsListWhatIsReadableWithItsSizeAndWhatLiesUnderIt) {
  Run("wait 1");
  const json texts = Run("texts").data["texts"];
  // Both stay JSON null unless the loop meets their names, and the checks after it then stop the
  // test with the full list printed.
  json play, title;
  for (const json& t : texts) {
    if (t["name"] == "buttonPlay_label") play = t;
    if (t["name"] == "title") title = t;
    EXPECT_EQ(t["rect"].size(), 4u) << t;
  }
  ASSERT_TRUE(play.is_object()) << texts;
  ASSERT_TRUE(title.is_object()) << texts;
  EXPECT_EQ(play["text"], "Play");
  // On the button's own fill, inside the button, a good size at 540x960.
  const Image& fill = *h.scene().FindByName("buttonPlay")->GetComponent<Image>();
  // Channels 0 and 2, red and blue, are compared with the fill, so a report with the colour order
  // reversed would fail for a fill whose red and blue differ.
  EXPECT_NEAR(play["background"][0].get<double>(), fill.color.r, 1e-4);
  EXPECT_NEAR(play["background"][2].get<double>(), fill.color.b, 1e-4);
  const json button = Run("inspect buttonPlay").data["object"]["screenRect"];
  // Index 0 is the left edge and index 2 the width: the text has to start right of the button's
  // left edge and be narrower than the button.
  EXPECT_GT(play["rect"][0].get<double>(), button[0].get<double>());
  EXPECT_LT(play["rect"][2].get<double>(), button[2].get<double>());
  EXPECT_GE(play["px"].get<double>(), 14);
  EXPECT_EQ(play["lines"], 1);
  EXPECT_EQ(play["fits"], true);
  EXPECT_TRUE(title["background"].is_null()) << "the title stands over the 3D scene";
  // The stage select covers the menu: none of the menu's texts is listed under it.
  Run("press buttonPlay");
  Run("wait 1");
  const json overMenu = Run("texts").data["texts"];
  EXPECT_FALSE(overMenu.empty());
  for (const json& t : overMenu) EXPECT_NE(t["name"], "buttonPlay_label");
}

TEST_F(Interpreter, InspectReportsOneObjectByName) {
  // Nothing has run yet, so the language panel of the first start is still up and its button is
  // active through the whole hierarchy.
  const json button = Run("inspect language_buttonEnglish").data["object"];
  EXPECT_EQ(button["name"], "language_buttonEnglish");
  EXPECT_EQ(button["active"], true);
  EXPECT_EQ(button["activeInHierarchy"], true);
  EXPECT_EQ(button["interactable"], true);
  EXPECT_EQ(button["alpha"], 1);
  // Members that do not apply to an object are present with the value null, here and for
  // `interactable` and `fillAmount` below, so a script can ask for them without first knowing the
  // kind of object.
  EXPECT_EQ(button["text"], nullptr) << "the label is a child";
  EXPECT_EQ(button["color"].size(), 4u);
  EXPECT_EQ(button["position"].size(), 3u);

  const json menu = Run("inspect MainMenu").data["object"];
  EXPECT_EQ(menu["active"], false);
  EXPECT_EQ(menu["activeInHierarchy"], false);
  EXPECT_EQ(menu["interactable"], nullptr) << "a panel is no button";

  // A label's text and colour as the game set them; the tint's alpha is the drawn alpha.
  SceneObject* title = nullptr;
  h.scene().ForEachObject([&](SceneObject& o) {
    if (o.name() == "language_title") title = &o;
  });
  ASSERT_NE(title, nullptr);
  TextLabel* label = title->GetComponent<TextLabel>();
  // The label is changed directly and inspected with no frame in between, so the report has to
  // read the component as it is now. The colour parts are exact in binary, which allows the
  // comparison for equality below.
  label->text = "Choose";
  label->color = Color{1, 0.5f, 0, 0.5f};
  const json t = Run("inspect language_title").data["object"];
  EXPECT_EQ(t["text"], "Choose");
  EXPECT_EQ(t["color"], json::parse("[1.0, 0.5, 0.0, 0.5]"));
  EXPECT_EQ(t["alpha"], 0.5);
  EXPECT_EQ(t["fillAmount"], nullptr);
}

TEST_F(Interpreter, InspectGivesWhereToTapForAControlAndForAWorldObject) {
  const json button = Run("inspect language_buttonEnglish").data["object"];
  const json& r = button["screenRect"];
  ASSERT_EQ(button["screenPoint"].size(), 2u);
  // The point is the centre of the rectangle, in the same fractions that `tap` takes, so it can be
  // passed on unchanged.
  EXPECT_NEAR(button["screenPoint"][0].get<double>(), r[0].get<double>() + r[2].get<double>() / 2, 1e-4);
  EXPECT_NEAR(button["screenPoint"][1].get<double>(), r[1].get<double>() + r[3].get<double>() / 2, 1e-4);

  // The tank is in the world: its rectangle is where its model is seen, round the point where its
  // origin is seen, and both follow it across the lanes on the lower half of the screen.
  SceneObject* tank = h.scene().FindWithTag("Player");
  ASSERT_NE(tank, nullptr);
  const Vec3 start = tank->transform().position();
  const json middle = Run("inspect Tank").data["object"];
  ASSERT_EQ(middle["screenPoint"].size(), 2u);
  const json& box = middle["screenRect"];
  ASSERT_EQ(box.size(), 4u);
  // Axis 0 is x and axis 1 is y; the start of the box is at `axis` and its size at `axis + 2`. On
  // both axes the seen origin must lie strictly between the two edges.
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_LT(box[axis].get<double>(), middle["screenPoint"][axis].get<double>()) << axis;
    EXPECT_GT(box[axis].get<double>() + box[axis + 2].get<double>(),
              middle["screenPoint"][axis].get<double>())
        << axis;
  }
  EXPECT_GT(middle["screenPoint"][1].get<double>(), 0.5) << "the tank sits low on the screen";
  // Four units along x must show as a move to the right of more than a twentieth of the screen's
  // width. `middle` is a copy taken before, so it still holds the old place.
  tank->transform().SetPosition(start + Vec3{4, 0, 0});
  const json right = Run("inspect Tank").data["object"];
  EXPECT_GT(right["screenPoint"][0].get<double>(), middle["screenPoint"][0].get<double>() + 0.05);
  EXPECT_GT(right["screenRect"][0].get<double>(), box[0].get<double>() + 0.05);
  // A point behind the camera has no place on the screen, and projecting it regardless would give
  // a mirrored position that looks usable. The answer must be null for both members.
  tank->transform().SetPosition(start + Vec3{0, 0, -1000});
  EXPECT_EQ(Run("inspect Tank").data["object"]["screenPoint"], nullptr) << "behind the camera";
  EXPECT_EQ(Run("inspect Tank").data["object"]["screenRect"], nullptr) << "behind the camera";
  tank->transform().SetPosition(start);
}

TEST_F(Interpreter, SoundsAndVibrationsReportWhatStartedSinceTheLastAsk) {
  h.Frames(1);
  // These two asks throw away whatever the start of the scene set off, so the lists below hold
  // just what this test plays.
  Run("sounds");
  Run("vibrations");
  h.scene().audio().PlayClipAtPoint(MakeClip("hit", 0.2f), {0, 0, 0}, 0.5f);
  // A clip played at a point is reported with pitch 1, while a one-shot takes the pitch of its
  // source. That is why the second sound expects 1.5, and the list follows the order in which they
  // started.
  auto& source = h.scene().CreateObject("speaker").AddComponent<AudioSource>();
  source.pitch = 1.5f;
  source.PlayOneShot(MakeClip("laser", 0.3f), 1);
  h.scene().device().Vibrate(40);
  h.scene().device().Vibrate(15);
  EXPECT_EQ(Run("sounds").data["sounds"], json::parse(R"([{"name": "hit", "volume": 0.5, "pitch": 1.0},
                                                          {"name": "laser", "volume": 1.0, "pitch": 1.5}])"));
  EXPECT_EQ(Run("vibrations").data["vibrations"], json::parse("[40, 15]"));
  EXPECT_EQ(Run("sounds").data["sounds"], json::array());
  EXPECT_EQ(Run("vibrations").data["vibrations"], json::array());
  h.scene().device().Vibrate(7);
  EXPECT_EQ(Run("vibrations").data["vibrations"], json::parse("[7]"));

  // More than the device keeps between two asks: the latest, and a count of the rest.
  for (size_t i = 0; i < Device::kLogLength + 3; ++i) h.scene().device().Vibrate(static_cast<int>(i + 1));
  const CommandResult many = Run("vibrations");
  ASSERT_EQ(many.data["vibrations"].size(), Device::kLogLength);
  EXPECT_EQ(many.data["vibrations"].back(), Device::kLogLength + 3);
  EXPECT_EQ(many.data["dropped"], 3);
  // The log is full now and no longer grows, so what is new cannot be told from its length alone;
  // just the one vibration since the last ask may appear.
  h.scene().device().Vibrate(9);
  EXPECT_EQ(Run("vibrations").data["vibrations"], json::parse("[9]"))
      << "a full log still reports what is new";
}

TEST_F(Interpreter, LogReturnsTheLinesSinceTheLastLog) {
  // Empties what was logged while the scene was built; those lines would otherwise come first in
  // the next answer.
  Run("log");
  Log::Warning("first");
  Log::Error("second");
  EXPECT_EQ(Run("log").data["lines"], json::parse(R"(["warning: first", "error: second"])"));
  EXPECT_EQ(Run("log").data["lines"], json::array());
  Log::Info("third");
  EXPECT_EQ(Run("log").data["lines"], json::parse(R"(["info: third"])"));
  EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "first"));  // still shown where it went before
}

TEST_F(Interpreter, LogKeepsABoundedNumberOfLinesAndSaysHowManyItDropped) {
  Run("log");
  // Five lines over the limit. The answer has the full number that is kept plus one closing line
  // that counts the rest, hence the limit plus 1. The ask after it returns nothing, so the count
  // of dropped lines starts again too.
  for (size_t i = 0; i < CommandInterpreter::kMaxLogLines + 5; ++i) Log::Info("line");
  const json lines = Run("log").data["lines"];
  ASSERT_EQ(lines.size(), CommandInterpreter::kMaxLogLines + 1);
  EXPECT_EQ(lines.back(), "(5 further lines were not kept)");
  EXPECT_EQ(Run("log").data["lines"], json::array());
}

TEST_F(Interpreter, QuitRunsTheQuitSavesOnceAndEndsTheSession) {
  const auto profile = h.dataDir() / GameManager::kProfileFileName;
  // The file must be absent beforehand, or its presence after the quit would prove nothing.
  ASSERT_FALSE(std::filesystem::exists(profile));
  CommandResult r = Run("quit");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.quit);
  EXPECT_TRUE(in.hasQuit());
  EXPECT_TRUE(std::filesystem::exists(profile));
  // Taken after the quit, which may itself have run frames. The refused command must not add any,
  // since the session is over for everything but blank and comment lines.
  int64_t frame = Frame();
  CommandResult after = Run("frames 5");
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(after.error, "the session has ended (quit)");
  EXPECT_EQ(Frame(), frame);
  EXPECT_TRUE(Run("# comments still pass").ok);
}

TEST_F(Interpreter, AScreenshotGoesToTheWindowsFunction) {
  std::string asked;
  // With no such function set, the command answers that it needs a window, as in the table of
  // refused commands. The lambda writes to `asked` by reference, so it must not be called once
  // this test's body has ended.
  in.SetScreenshot([&](const std::string& file, std::string& error) {
    asked = file;
    if (file == "bad.png") error = "cannot write bad.png";
    return file != "bad.png";
  });
  EXPECT_TRUE(Run("screenshot shot.png").ok);
  EXPECT_EQ(asked, "shot.png");
  CommandResult bad = Run("screenshot bad.png");
  EXPECT_FALSE(bad.ok);
  // The function's own error text reaches the caller unchanged.
  EXPECT_EQ(bad.error, "cannot write bad.png");
}

}  // namespace
}  // namespace sl::app
