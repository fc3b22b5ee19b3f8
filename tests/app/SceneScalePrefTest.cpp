/*
 * Writes a prefs file for each table row, loads it through Prefs and checks the scale that
 * ReadSceneScalePref returns, the number of warnings logged and that a neighbouring key still
 * reads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/SceneScalePref.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "testkit/TempDir.h"

namespace sl::app {
namespace {

// The key as a prefs file holds it (the other keys beside it stay as they are), and what it reads as.
TEST(SceneScalePrefTest, ReadsTheStoredChoiceAndFallsBackOnce) {
  struct Case {
    const char* name;
    const char* section;  // the file's section the key is in; null: absent
    // Pasted into the file as raw JSON, so text values carry their own quotes.
    const char* value;
    // -1 when the key is absent, 0 both for "auto" and for a rejected value; only the warning
    // tells those two apart.
    float expected;
    bool warns;
  };
  const Case cases[] = {
      {"absent: an older file", nullptr, "", -1, false},
      {"auto", "string", R"("auto")", 0, false},
      {"a float", "float", "0.75", 0.75f, false},
      {"the lowest", "float", "0.5", 0.5f, false},
      {"a whole number", "int", "1", 1, false},
      {"a number as text", "string", R"("0.6")", 0.6f, false},
      {"below the range", "float", "0.3", 0, true},
      {"above the range", "int", "2", 0, true},
      {"text that is no number", "string", R"("sharp")", 0, true},
      {"a number with more after it", "string", R"("0.7x")", 0, true},
      {"empty text", "string", R"("")", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir tmp;
    Storage storage(tmp.path(), tmp.path());
    std::string json = R"({"version": 1, "int": {"SFX_Volume": 7)";
    // The int section is still open here, so the whole-number row gives "int": {"SFX_Volume": 7,
    // "Scene_Scale": 1}.
    if (c.section && std::string(c.section) == "int") json += std::string(R"(, "Scene_Scale": )") + c.value;
    json += "}";
    if (c.section && std::string(c.section) == "float")
      json += std::string(R"(, "float": {"Scene_Scale": )") + c.value + "}";
    if (c.section && std::string(c.section) == "string")
      json += std::string(R"(, "string": {"Scene_Scale": )") + c.value + "}";
    json += "}";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Prefs is constructed.
    std::ofstream(storage.DataPath(Prefs::kFileName), std::ios::binary) << json;
    // Declared ahead of prefs so that warnings logged while loading count too.
    LogCapture log;
    Prefs prefs(storage);
    EXPECT_EQ(ReadSceneScalePref(prefs), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0);
    if (c.warns) {
      EXPECT_TRUE(log.ContainsFragment("\"Scene_Scale\""));
    }
    EXPECT_EQ(prefs.GetInt("SFX_Volume"), 7) << "the other keys read as before";
  }
}

}  // namespace
}  // namespace sl::app
