// The language tables, labels, code lookups and the start-up wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/localisation/LanguageReport.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizeInternalText.h"
#include "game/localisation/LocalizedText.h"
#include "testkit/SceneHarness.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using testkit::HarnessOptions;
using testkit::SceneHarness;

const fs::path kContent = SIXLANES_CONTENT_DIR;
// English comes first: the key comparison takes entry 0 as its reference.
const char* const kLanguageFiles[] = {"eng_localization.json", "pt-bt_localization.json",
                                      "span_localization.json"};

/// A localisation manager and labels for keys; the labels are looked up by their key.
struct LabelScene {
  // An aggregate with defaults, so {"PLAY"} alone means a label without marks.
  struct Label {
    std::string key;
    bool exclamation = false;
    bool question = false;
  };
  // One plain label, one with both marks and one whose key is in no table.
  std::vector<Label> labels{{"PLAY"}, {"GAME_OVER", true, true}, {"NO_SUCH_KEY"}};

  void Build(Scene& scene) const {
    scene.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    for (const Label& l : labels) {
      // The name encodes the label's settings: GAME_OVER with both flags becomes
      // label_GAME_OVER!?, which is what the tests pass to LabelText.
      SceneObject& object =
          scene.CreateObject("label_" + l.key + (l.exclamation ? "!" : "") + (l.question ? "?" : ""));
      object.AddComponent<TextLabel>();
      auto& text = object.AddComponent<LocalizedText>();
      // Key and marks are filled in after the component has been added, and the tests read the
      // text only after a frame has run.
      text.key = l.key;
      text.exclamation = l.exclamation;
      text.question = l.question;
    }
  }
};

// An unknown object gives a marker text, so a mistyped name fails the comparison with that name in
// the message instead of crashing.
std::string LabelText(Scene& scene, const std::string& objectName) {
  SceneObject* object = scene.FindByName(objectName);
  if (!object) return "<no label " + objectName + ">";
  return object->GetComponent<TextLabel>()->text;
}

// The build callback keeps a reference to the labels, so the LabelScene must outlive the harness;
// the tests declare it first for that reason. Tests that leave contentDir empty expect the game's
// own texts.
HarnessOptions Options(const LabelScene& labels, fs::path contentDir = {}) {
  HarnessOptions o;
  o.build = [&labels](Scene& scene) { labels.Build(scene); };
  o.contentDir = std::move(contentDir);
  return o;
}

TEST(Localization, EnglishOnFirstStart) {
  LabelScene labels;
  SceneHarness h(Options(labels));
  h.Frames(1);
  // Nothing was stored beforehand, so the first start itself writes the default language to the
  // preferences.
  EXPECT_EQ(h.scene().prefs().GetString("language"), "eng_localization.json");
  EXPECT_TRUE(LocalizationManager::instance->GetIsReady());
  EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Play");
  EXPECT_EQ(LocalizeInternalText::GetLocalizedText("STAGE"), "Stage");
}

TEST(Localization, ExclamationThenQuestion) {
  LabelScene labels;
  SceneHarness h(Options(labels));
  h.Frames(1);
  EXPECT_EQ(LabelText(h.scene(), "label_GAME_OVER!?"), "Game over!?");
}

TEST(Localization, AMissingKeyGivesTheMissingTextForLabelsAndCode) {
  LabelScene labels;
  SceneHarness h(Options(labels));
  h.Frames(1);
  EXPECT_EQ(LabelText(h.scene(), "label_NO_SUCH_KEY"), "Localized Text not found");
  EXPECT_EQ(LocalizeInternalText::GetLocalizedText("NO_SUCH_KEY"), "Localized Text not found");
  // The manager reports an absent key as an empty optional; the visible replacement text appears
  // only in labels and code lookups.
  EXPECT_FALSE(LocalizationManager::instance->GetLocalizedValue("").has_value());
}

TEST(Localization, SpanishRefreshesLabelsWithinAFrameAndIsRemembered) {
  LabelScene labels;
  SceneHarness h(Options(labels));
  h.Frames(1);
  LocalizationManager::instance->SetLanguage("span_localization.json");
  // The choice is stored within the call, before a frame runs. The labels follow in the next
  // frame.
  EXPECT_EQ(h.scene().prefs().GetString("language"), "span_localization.json");
  h.Frames(1);
  EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Jugar");
  EXPECT_EQ(LabelText(h.scene(), "label_GAME_OVER!?"), "Fin del juego!?");

  // The restart checks that the choice is read back from the preferences, since nothing sets the
  // language again.
  h.Restart();
  h.Frames(1);
  EXPECT_EQ(LocalizationManager::instance->currentLanguage, "span_localization.json");
  EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Jugar");
}

TEST(Localization, HiddenLabelsCatchUpWhenShown) {
  LabelScene labels;
  SceneHarness h(Options(labels));
  h.Frames(1);
  SceneObject* label = h.scene().FindByName("label_PLAY");
  label->SetActive(false);
  LocalizationManager::instance->SetLanguage("pt-bt_localization.json");
  h.Frames(2);
  EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Play");
  // While hidden, the label kept its old text through two frames. Showing it brings it up to date
  // within this call, as no frame runs before the check.
  label->SetActive(true);
  EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Jogar");
}

TEST(Localization, LabelsRefreshWhenTheSameLanguageLoadsAgain) {
  LabelScene labels;
  SceneHarness h(Options(labels));
  h.Frames(1);
  // Spoiling the text by hand makes a refresh visible. Loading the same file again has to count as
  // a change: skipping it because the name is equal would leave "stale" on screen.
  h.scene().FindByName("label_PLAY")->GetComponent<TextLabel>()->text = "stale";
  LocalizationManager::instance->SetLanguage("eng_localization.json");
  h.Frames(1);
  EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Play");
}

/// A content folder with a good English file and one language file of the given text.
struct BrokenContent {
  testkit::TempDir dir;
  // A null text leaves the named file out, for the missing-file case. With englishToo set, the
  // good English file is not copied, so the given text can take its place.
  BrokenContent(const std::string& fileName, const std::string* text, bool englishToo = false) {
    if (!englishToo) fs::copy_file(kContent / "eng_localization.json", dir.path() / "eng_localization.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // harness reads the folder.
    if (text) std::ofstream(dir.path() / fileName) << *text;
  }
};

// The fallback decides only what is shown: the stored choice keeps its old value, and the state
// tells the requested file from the loaded one.
TEST(Localization, ABrokenLanguageFileFallsBackToEnglishWithAnErrorNamingTheFile) {
  const std::string notJson = "{\"items\": [";
  const std::string duplicate =
      R"({"items": [{"key": "PLAY", "value": "Jugar"}, {"key": "PLAY", "value": "Juega"}]})";
  const std::string noValue = R"({"items": [{"key": "PLAY"}]})";
  const std::string wrongShape = R"([{"key": "PLAY", "value": "Jugar"}])";
  struct Case {
    const char* name;
    const std::string* text;  // null: the file is missing
  };
  const std::string wrongType =
      R"({"items": [{"key": "PLAY", "value": "Jugar"}, {"key": "QUIT", "value": 3}]})";
  struct Expected {
    const char* name;
    const std::string* text;
    const char* error;  // the line that names the fault
  };
  // Positions in the messages count from 0: the second PLAY of the duplicate case is items[1], and
  // the lone item without a value is items[0].
  for (const Expected& c : {
           Expected{"missing", nullptr, "span_localization.json: file not found"},
           Expected{"not JSON", &notJson, "span_localization.json: not valid JSON"},
           Expected{"duplicate key", &duplicate,
                    "span_localization.json: items[1].key: duplicate key \"PLAY\""},
           Expected{"item without a value", &noValue,
                    "span_localization.json: items[0].value: missing, expected a text"},
           Expected{"no items object", &wrongShape,
                    "span_localization.json: items: missing, expected a list"},
           Expected{"value of the wrong type", &wrongType,
                    "span_localization.json: items[1].value: expected a text, found a number"},
       }) {
    SCOPED_TRACE(c.name);
    BrokenContent content("span_localization.json", c.text);
    LabelScene labels;
    SceneHarness h(Options(labels, content.dir.path()));
    h.Frames(1);
    // Written after the first frame, because start-up stores its own default there. The value
    // differs from both the requested file and the fallback, so an overwrite by either would show.
    h.scene().prefs().SetString("language", "pt-bt_localization.json");  // an older choice
    // Drops the start-up messages, so those found below come from the SetLanguage call.
    h.log().Clear();

    LocalizationManager::instance->SetLanguage("span_localization.json");
    h.Frames(1);
    EXPECT_TRUE(h.log().ContainsFragment(c.error)) << c.error;
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Falling back to eng_localization.json"));
    EXPECT_TRUE(LocalizationManager::instance->GetIsReady());
    EXPECT_EQ(h.scene().prefs().GetString("language"), "pt-bt_localization.json") << "the old choice stays";
    EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Play");
    nlohmann::json report;
    ReportLanguage(h.scene(), report);
    EXPECT_EQ(report["language"], "eng_localization.json");
    EXPECT_EQ(report["languageRequested"], "span_localization.json");
  }
}

TEST(Localization, WhenEnglishFailsTooTheTableIsEmptyAndStartUpGoesOn) {
  const std::string notJson = "not json";
  BrokenContent content("eng_localization.json", &notJson, /*englishToo=*/true);
  LabelScene labels;
  SceneHarness h(Options(labels, content.dir.path()));
  h.Frames(1);
  EXPECT_TRUE(h.log().ContainsFragment("eng_localization.json"));
  EXPECT_TRUE(LocalizationManager::instance->GetIsReady());
  EXPECT_EQ(LocalizationManager::instance->entryCount(), 0u);
  EXPECT_FALSE(h.scene().prefs().HasKey("language"));
  // With an empty table a label shows no text at all, not the missing-key text. Its marks are
  // still added, so GAME_OVER shows "!?".
  EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "");
  EXPECT_EQ(LabelText(h.scene(), "label_GAME_OVER!?"), "!?");
  // A code lookup in an empty table gives another text than a key missing from a loaded one, which
  // is "Localized Text not found".
  EXPECT_EQ(LocalizeInternalText::GetLocalizedText("PLAY"), "Text not found");
}

// The preference names a file to open: only the game's three language files are ever opened.
TEST(Localization, AStoredLanguageThatIsNotOneOfTheGamesStartsInEnglish) {
  // An unknown name, a relative path, an absolute path and a known name with a slash added. The
  // last one shows that a name has to match exactly.
  for (const char* stored :
       {"klingon_localization.json", "../../etc/passwd", "/etc/passwd", "eng_localization.json/"}) {
    SCOPED_TRACE(stored);
    LabelScene labels;
    SceneHarness h(Options(labels));
    // The preference is read at start-up, so a bad value takes effect only through the restart.
    h.scene().prefs().SetString("language", stored);
    h.Restart();
    h.Frames(1);
    EXPECT_TRUE(
        h.log().Contains(LogLevel::Warning, "The language preference \"" + std::string(stored) +
                                                "\" is not one of the game's languages: English is used"));
    EXPECT_FALSE(h.log().ContainsFragment("file not found")) << "no file of that name was looked for";
    EXPECT_EQ(LabelText(h.scene(), "label_PLAY"), "Play");
    EXPECT_EQ(LocalizationManager::instance->loadedLanguage(), "eng_localization.json");
  }
}

// Missing fields and values that are not texts throw, which fails the calling test. A repeated key
// is only reported: emplace keeps the first value and returns false in second, and reading goes
// on.
std::map<std::string, std::string> ReadTable(const fs::path& path) {
  std::ifstream in(path);
  const nlohmann::json root = nlohmann::json::parse(in);
  std::map<std::string, std::string> table;
  for (const auto& item : root.at("items")) {
    const auto key = item.at("key").get<std::string>();
    EXPECT_TRUE(table.emplace(key, item.at("value").get<std::string>()).second)
        << path.filename() << " repeats " << key;
  }
  return table;
}

TEST(LanguageFiles, HoldTheSameKeysWithTextsForEveryOne) {
  const auto english = ReadTable(kContent / kLanguageFiles[0]);
  std::set<std::string> englishKeys;
  for (const auto& [key, value] : english) englishKeys.insert(key);
  for (const char* file : kLanguageFiles) {
    SCOPED_TRACE(file);
    const auto table = ReadTable(kContent / file);
    std::set<std::string> keys;
    for (const auto& [key, value] : table) {
      keys.insert(key);
      EXPECT_FALSE(value.empty()) << key;
    }
    // Comparing whole sets catches keys that a translation lacks as well as extra ones.
    EXPECT_EQ(keys, englishKeys);
  }
  // Looking in the English keys is enough, as the loop above has already compared the other files
  // with them.
  for (const char* key : {"BAG", "YES", "STAGE", "COMPLETE", "ON", "OFF", "MISSION_COMPLETE",
                          "MISSION_NO_HIT", "MISSION_ENEMIES"})
    EXPECT_TRUE(englishKeys.count(key)) << key;
}

}  // namespace
}  // namespace sl
