/*
 * Drives the player's profile through saves, quits and new starts, and compares the file on disk,
 * the loaded record and the log. The tests plant or inspect the file with the same codec the game
 * uses, and go through QuitAndStart where the load at start-up itself is under test. A new harness
 * begins without a profile, so a test that needs one writes it or lets a save create it. Boost
 * preferences are stored apart from the profile, which is why some tests check both places after
 * one save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreScene.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "game/core/ProfileCodec.h"

namespace sl::testkit {
namespace {

namespace fs = std::filesystem;

fs::path ProfilePath(CoreHarness& h) { return h.harness().dataDir() / GameManager::kProfileFileName; }

// Decodes what is on disk now, not what the manager holds in memory. A failed decode marks the
// test as failed with the decoder's message and returns a default record, so the checks that
// follow still run.
PlayerSaveData ReadProfile(CoreHarness& h) {
  std::ifstream in(ProfilePath(h), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto data = ProfileCodec::Decode(bytes, error);
  EXPECT_TRUE(data.has_value()) << error;
  return data.value_or(PlayerSaveData{});
}

// The unnamed stream closes at the end of the statement, so the bytes are complete on disk before
// the caller loads them. An existing file is truncated first.
void WriteProfile(CoreHarness& h, const PlayerSaveData& data) {
  std::ofstream(ProfilePath(h), std::ios::binary) << ProfileCodec::Encode(data);
}

/// Quits (the quit save runs), then lets `between` change the files or the catalogue before the
/// next start reads them.
template <class F>
void QuitAndStart(CoreHarness& h, F&& between) {
  // The quit save has to come before the callback, or it would write over whatever the callback
  // puts in the file.
  h.scene().ApplicationQuit();
  h.scene().Destroy(h.gm().gameObject());  // so that the harness's own quit does not save again
  h.Frames(1);
  between();
  h.Restart();
}

TEST(Profile, NewInstallationStartsFromBaseValuesAndTheFirstSaveCreatesTheFile) {
  CoreHarness h;
  EXPECT_TRUE(h.harness().log().Contains(LogLevel::Warning, "File not found: " + ProfilePath(h).string()));
  const PlayerSaveData& d = h.gm().playerData;
  EXPECT_EQ(d.p_Name, "Player");
  EXPECT_EQ(d.p_level, 1);
  EXPECT_EQ(d.p_currentXP, 0);
  EXPECT_EQ(d.p_currentSP, 1);
  EXPECT_EQ(d.p_totalSP, 1);
  EXPECT_EQ(d.currentColor, COLORTANK::BLUE);
  EXPECT_TRUE(d.playerItems.empty());
  EXPECT_EQ(h.gm().selectedStageID, 0);
  EXPECT_FALSE(fs::exists(ProfilePath(h))) << "nothing is written before the first save";

  h.gm().SaveData();
  EXPECT_TRUE(fs::exists(ProfilePath(h)));
  EXPECT_TRUE(h.harness().log().Contains(LogLevel::Info, "Save"));
  // Both boost preferences are written by every save, also with 0.
  EXPECT_TRUE(h.scene().prefs().HasKey(GameManager::kPrefDoubleExp));
  // The fallback of -1 differs from the 0 expected, so a key that was never written cannot pass as
  // a stored zero.
  EXPECT_EQ(h.scene().prefs().GetFloat(GameManager::kPrefDropUp, -1), 0.f);
}

TEST(Profile, SurvivesAQuitAndANewStart) {
  CoreHarness h;
  GameManager& gm = h.gm();
  // Enough for one level: 780 XP go into leaving level 1, and 2000 - 780 = 1220 remain towards the
  // next. The total keeps the full 2000, and the level adds one skill point to the base one.
  gm.UpdateXP(2000);
  gm.playerData.damage = 3;
  gm.playerData.shield = true;
  gm.playerData.currentColor = COLORTANK::RED;
  gm.selectedStageID = 12;
  h.item(ItemEffect::CONTINUE).itemQty = 3;
  h.item(ItemEffect::BONUS_EXP).itemQty = 1;

  // The new start's catalogue comes from the content with none held: the file fills it.
  QuitAndStart(h, [] {});
  // Fetched again through the harness: QuitAndStart destroyed the object behind gm, so that
  // reference must not be used from here on.
  const PlayerSaveData& d = h.gm().playerData;
  EXPECT_EQ(d.p_level, 2);
  EXPECT_EQ(d.p_currentXP, 1220);
  EXPECT_EQ(d.p_totalXP, 2000);
  EXPECT_EQ(d.p_currentSP, 2);
  EXPECT_EQ(d.damage, 3.f);
  EXPECT_TRUE(d.shield);
  EXPECT_EQ(d.currentColor, COLORTANK::RED);
  // The test set the selection on the manager only, so this shows that saving copies it into the
  // record; the next line shows the load handing it back.
  EXPECT_EQ(d.selection, 12);
  EXPECT_EQ(h.gm().selectedStageID, 12);
  EXPECT_EQ(h.item(ItemEffect::CONTINUE).itemQty, 3);
  EXPECT_EQ(h.item(ItemEffect::BONUS_EXP).itemQty, 1);
}

TEST(Profile, EverySaveStoresOneEntryPerCatalogueItemInCatalogueOrder) {
  CoreHarness h;
  h.item(ItemEffect::DROP_UP).itemQty = 4;
  h.gm().SaveData();
  // Saving twice shows that the list is rebuilt and not appended to: two appending saves would
  // leave eight entries instead of four.
  h.gm().SaveData();
  const PlayerSaveData saved = ReadProfile(h);
  // Fatal on a mismatch, because the loop below indexes four entries.
  ASSERT_EQ(saved.playerItems.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(saved.playerItems[i].itemID, h.gm().items[i]->ID);
    EXPECT_EQ(saved.playerItems[i].itemQty, h.gm().items[i]->itemQty);
  }
}

TEST(Profile, LoadCopiesQuantitiesByIdTheLastEntryWinningAndUnknownIdsKept) {
  CoreHarness h;
  PlayerSaveData file;
  h.gm().SetBaseValues();
  file = h.gm().playerData;
  // Entries apply in file order: item 11 first gets 2, then 5. Id 99 matches nothing and is
  // carried along for the next save.
  file.playerItems = {{11, 2}, {99, 7}, {11, 5}};  // DROP_UP twice, and an id no item has
  WriteProfile(h, file);
  h.item(ItemEffect::CONTINUE).itemQty = 6;

  ASSERT_TRUE(h.gm().LoadData());
  EXPECT_EQ(h.item(ItemEffect::DROP_UP).itemQty, 5);
  EXPECT_EQ(h.item(ItemEffect::CONTINUE).itemQty, 6) << "an item no entry names keeps its quantity";

  EXPECT_TRUE(h.harness().log().Contains(
      LogLevel::Warning,
      "Profile items not in the item catalogue are kept as they are: id (quantity) 99 (7)"));

  h.gm().SaveData();
  const PlayerSaveData saved = ReadProfile(h);
  // The two entries for item 11 have become one, since each catalogue item is written once: 4 + 1
  // = 5.
  ASSERT_EQ(saved.playerItems.size(), 5u) << "the four catalogue items, then the unknown one";
  EXPECT_EQ(saved.playerItems.back(), (ItemSave{99, 7})) << "an id the catalogue lacks goes back as it was";
}

TEST(Profile, LoadReadsTheBoostPreferencesOnlyWithAFile) {
  CoreHarness h;
  h.scene().prefs().SetFloat(GameManager::kPrefDoubleExp, 12.5f);
  // No save has run yet, so there is no file, and LoadData reports that by returning false.
  EXPECT_FALSE(h.gm().LoadData());
  EXPECT_EQ(h.gm().t_dExp, 0.f) << "without a profile the boost preferences are ignored";
  // Only the file is added between the two loads; the stored preference stays the same, so the
  // file alone makes the difference.
  WriteProfile(h, h.gm().playerData);
  EXPECT_TRUE(h.gm().LoadData());
  EXPECT_EQ(h.gm().t_dExp, 12.5f);
}

TEST(Profile, AnUnreadableFileIsKeptAsideAndTheGameStartsFromBaseValues) {
  const std::string kCases[] = {
      std::string("not a serialized object file"),
      std::string(),                                         // empty
      ProfileCodec::Encode(PlayerSaveData{}).substr(0, 20),  // torn
  };
  for (const std::string& bytes : kCases) {
    // A new harness for each case, so that the error count and the ".corrupt" name belong to that
    // case alone.
    CoreHarness h;
    QuitAndStart(h, [&] { std::ofstream(ProfilePath(h), std::ios::binary) << bytes; });
    EXPECT_TRUE(h.harness().log().ContainsFragment("player_data_save.dat"));
    EXPECT_GE(h.harness().log().Count(LogLevel::Error), 1);
    EXPECT_EQ(h.gm().playerData.p_level, 1);
    EXPECT_EQ(h.gm().playerData.p_Name, "Player");
    const fs::path aside = ProfilePath(h).string() + ".corrupt";
    ASSERT_TRUE(fs::exists(aside)) << "never deleted";
    std::ifstream in(aside, std::ios::binary);
    // Compares every byte, the empty case included: the file set aside must be the one that failed
    // to load, not a rewritten one.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
  }
}

// A sparse profile far larger than memory is refused from its size and kept aside like any other
// unreadable one, instead of ending the start with an allocation failure.
TEST(Profile, AFileAboveTheSizeLimitIsRefusedWithItsSizeAndKeptAside) {
  CoreHarness h;
  // 100 x 2^30 = 107374182400 bytes, the figure expected in the log. The 64-bit type is needed
  // because the product does not fit in 32 bits.
  constexpr std::uintmax_t kHuge = std::uintmax_t{100} << 30;
  QuitAndStart(h, [&] {
    { std::ofstream(ProfilePath(h), std::ios::binary) << "x"; }
    // Extends the one-byte file without writing its contents. The stream above sits in its own
    // block so that it is closed before the size changes.
    fs::resize_file(ProfilePath(h), kHuge);
  });
  EXPECT_TRUE(h.harness().log().ContainsFragment("is 107374182400 bytes, above the limit of 1048576 bytes"));
  EXPECT_EQ(h.gm().playerData.p_level, 1);
  const fs::path aside = ProfilePath(h).string() + ".corrupt";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(fs::file_size(aside), kHuge);
}

// When the unreadable profile cannot be moved aside (here every ".corrupt" name is taken), the
// quit must not write base values over it: saving the profile is blocked, with one error.
TEST(Profile, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
  CoreHarness h;
  const std::string kBytes = "unreadable but maybe the player's";
  QuitAndStart(h, [&] {
    std::ofstream(ProfilePath(h), std::ios::binary) << kBytes;
    std::ofstream(ProfilePath(h).string() + ".corrupt") << "taken";
    // With the plain name this takes 1000 names, ".corrupt" and ".corrupt.1" to ".corrupt.999",
    // which leaves none to move the profile to.
    for (int n = 1; n <= 999; ++n)
      std::ofstream(ProfilePath(h).string() + ".corrupt." + std::to_string(n)) << "taken";
  });
  EXPECT_EQ(h.gm().playerData.p_level, 1);
  EXPECT_TRUE(h.harness().log().ContainsFragment("cannot be moved aside"));
  // Start-up has logged its error by now; clearing it lets the count of 0 below speak for the
  // later saves alone.
  h.harness().log().Clear();
  // Gives the record something new to store, then tries both ways of saving: the direct call and
  // the quit.
  h.gm().UpdateXP(2000);
  h.gm().SaveData();
  h.scene().ApplicationQuit();
  std::ifstream in(ProfilePath(h), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), kBytes);
  EXPECT_FALSE(h.harness().log().Contains(LogLevel::Info, "Save"));
  EXPECT_EQ(h.harness().log().Count(LogLevel::Error), 0) << "the one error came at the load";
}

// The quit stores both boost preferences, and the preference file is replaced once for them, not
// once per key (a kill between two writes would leave a mixed file).
TEST(Profile, TheQuitWritesThePreferencesOnce) {
  CoreHarness h;
  // Writes out anything pending from start-up, so that the count taken next is a clean baseline.
  h.scene().prefs().Flush();
  const int before = h.scene().prefs().writeCount();
  h.gm().UseDropUp();
  h.Seconds(1);
  h.scene().ApplicationQuit();
  EXPECT_EQ(h.scene().prefs().writeCount(), before + 1);
  EXPECT_FALSE(h.scene().prefs().dirty());
  // A second Prefs over the same folder reads the file itself, so the values below are known to be
  // on disk and not just in the scene's memory.
  Storage storage(h.harness().dataDir(), h.harness().dataDir());
  Prefs stored(storage);
  EXPECT_GT(stored.GetFloat(GameManager::kPrefDropUp), 28.f);
  EXPECT_TRUE(stored.HasKey(GameManager::kPrefDoubleExp));
}

TEST(Profile, AFailedWriteIsNotReportedAsSaved) {
  CoreHarness h;
  fs::create_directory(ProfilePath(h));  // nothing can replace a folder with the profile
  h.harness().log().Clear();
  h.gm().SaveData();
  EXPECT_TRUE(h.harness().log().ContainsFragment("player_data_save.dat"));
  EXPECT_GE(h.harness().log().Count(LogLevel::Error), 1);
  EXPECT_FALSE(h.harness().log().Contains(LogLevel::Info, "Save"));
  EXPECT_TRUE(h.scene().prefs().HasKey(GameManager::kPrefDropUp))
      << "the boost preferences are still written";

  // Removes the empty folder. One failed write does not block the saves after it, unlike an
  // unreadable profile that could not be moved aside.
  fs::remove(ProfilePath(h));
  h.gm().SaveData();
  EXPECT_TRUE(h.harness().log().Contains(LogLevel::Info, "Save"));
}

TEST(Profile, BaseValuesKeepTheSelection) {
  CoreHarness h;
  h.gm().playerData.selection = 8;
  // The level and the item list are moved off their base values too, so the test can tell a reset
  // that spares the selection from one that does nothing.
  h.gm().playerData.p_level = 40;
  h.gm().playerData.playerItems = {{10, 1}};
  h.gm().SetBaseValues();
  EXPECT_EQ(h.gm().playerData.selection, 8);
  EXPECT_EQ(h.gm().playerData.p_level, 1);
  EXPECT_TRUE(h.gm().playerData.playerItems.empty());
}

}  // namespace
}  // namespace sl::testkit
