// What start-up keeps and makes off the frame thread, without a window: the cache file (kept,
// reused, and ignored then rewritten when damaged or made for something else), the mipmap levels
// made on the CPU, and the sounds made on a worker thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "platform/sdl/AlMixer.h"
#include "platform/sdl/CacheFile.h"
#include "platform/sdl/IconAtlas.h"
#include "platform/sdl/ProceduralTextures.h"
#include "platform/sdl/SoundBank.h"
#include "platform/sdl/SoundSynth.h"
#include "testkit/TempDir.h"

namespace sl::sdl {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class CacheFileTest : public ::testing::Test {
 protected:
  testkit::TempDir dir_;
  Storage storage_{dir_.path(), dir_.path()};
  fs::path path_ = dir_.path() / "cache" / "things.bin";
};

TEST_F(CacheFileTest, KeepsEntriesForTheNextRunAndWritesOnlyWhenSomethingChanged) {
  {
    CacheFile first(path_, 7);
    EXPECT_EQ(first.Load(), CacheFile::LoadResult::Missing);
    EXPECT_EQ(first.Find(1), nullptr);
    first.Put(1, "one");
    first.Put(2, std::string("t\0wo", 4));  // binary bytes survive
    EXPECT_TRUE(first.dirty());
    std::string error;
    ASSERT_TRUE(first.Save(storage_, error)) << error;  // creates the cache folder
    EXPECT_FALSE(first.dirty());
    EXPECT_FALSE(fs::exists(Storage::TempPathFor(path_)));
  }
  CacheFile second(path_, 7);
  ASSERT_EQ(second.Load(), CacheFile::LoadResult::Loaded);
  ASSERT_NE(second.Find(1), nullptr);
  EXPECT_EQ(*second.Find(1), "one");
  ASSERT_NE(second.Find(2), nullptr);
  EXPECT_EQ(*second.Find(2), std::string("t\0wo", 4));
  EXPECT_EQ(second.puts(), 0);
  // Everything used, nothing new: the file stays as it is.
  EXPECT_FALSE(second.dirty());
  fs::remove(path_);
  std::string error;
  EXPECT_TRUE(second.Save(storage_, error));
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(CacheFileTest, EntriesNobodyAskedForAreDroppedOnSave) {
  {
    CacheFile c(path_, 7);
    c.Load();
    c.Put(1, "old shader");
    c.Put(2, "current shader");
    std::string error;
    ASSERT_TRUE(c.Save(storage_, error));
  }
  {
    CacheFile c(path_, 7);
    ASSERT_EQ(c.Load(), CacheFile::LoadResult::Loaded);
    ASSERT_NE(c.Find(2), nullptr);
    EXPECT_TRUE(c.dirty());  // entry 1 went unused
    std::string error;
    ASSERT_TRUE(c.Save(storage_, error));
  }
  std::map<uint64_t, std::string> entries;
  ASSERT_EQ(CacheFile::Decode(ReadAll(path_), 7, entries), CacheFile::LoadResult::Loaded);
  EXPECT_EQ(entries, (std::map<uint64_t, std::string>{{2, "current shader"}}));
}

// A file that cannot be used is ignored as a whole (nothing half-read from it) and the next save
// replaces it with a good one.
TEST_F(CacheFileTest, ADamagedOrForeignFileIsIgnoredAndRewritten) {
  const std::string good = CacheFile::Encode(7, {{1, "one"}, {2, "two"}});
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x20;
  std::string bigCount = good;
  bigCount[16] = '\x7f';  // the entry count, with the checksum fixed up
  bigCount = bigCount.substr(0, bigCount.size() - 8);
  {
    const uint64_t sum = HashBytes(bigCount);
    bigCount.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  }
  struct Case {
    const char* what;
    std::string bytes;
    CacheFile::LoadResult expected;
  } cases[] = {
      {"empty", "", CacheFile::LoadResult::Damaged},
      {"text", "not a cache file at all, just some words", CacheFile::LoadResult::Damaged},
      {"cut short", good.substr(0, good.size() - 5), CacheFile::LoadResult::Damaged},
      {"a flipped bit", flipped, CacheFile::LoadResult::Damaged},
      {"more entries than bytes", bigCount, CacheFile::LoadResult::Damaged},
      {"another driver", CacheFile::Encode(8, {{1, "one"}}), CacheFile::LoadResult::OtherSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(path_.parent_path());
    WriteAll(path_, c.bytes);
    CacheFile cache(path_, 7);
    EXPECT_EQ(cache.Load(), c.expected);
    EXPECT_EQ(cache.Find(1), nullptr);
    EXPECT_TRUE(cache.dirty());
    cache.Put(1, "rebuilt");
    std::string error;
    ASSERT_TRUE(cache.Save(storage_, error)) << error;
    CacheFile again(path_, 7);
    ASSERT_EQ(again.Load(), CacheFile::LoadResult::Loaded);
    ASSERT_NE(again.Find(1), nullptr);
    EXPECT_EQ(*again.Find(1), "rebuilt");
  }
}

TEST_F(CacheFileTest, ACacheThatCannotBeWrittenLeavesTheOldFileAndSaysWhy) {
  fs::create_directories(path_.parent_path());
  WriteAll(path_, CacheFile::Encode(7, {{1, "one"}}));
  CacheFile cache(path_, 7);
  ASSERT_EQ(cache.Load(), CacheFile::LoadResult::Loaded);
  cache.Put(2, "two");
  // A folder where the temporary file would go makes the write fail.
  fs::create_directories(Storage::TempPathFor(path_) / "blocker");
  std::string error;
  EXPECT_FALSE(cache.Save(storage_, error));
  EXPECT_NE(error.find(path_.string()), std::string::npos) << error;
  std::map<uint64_t, std::string> entries;
  EXPECT_EQ(CacheFile::Decode(ReadAll(path_), 7, entries), CacheFile::LoadResult::Loaded);
  EXPECT_EQ(entries.size(), 1u);
}

// Icons are kept by their SVG bytes: an unchanged icon comes from the cache with the same pixels,
// an edited one is drawn again. A worker's problems go into its lines, not the log.
TEST_F(CacheFileTest, IconsAreRasterisedOnceAndAgainWhenTheirBytesChange) {
  const fs::path svg = dir_.path() / "svg";
  fs::create_directories(svg);
  fs::copy_file(fs::path(SIXLANES_SOURCE_CONTENT_DIR) / "svg" / "star.svg", svg / "star.svg");
  fs::copy_file(fs::path(SIXLANES_SOURCE_CONTENT_DIR) / "svg" / "heart.svg", svg / "heart.svg");
  WriteAll(svg / "broken.svg", "<svg this is not");
  const fs::path file = dir_.path() / "cache" / "icons.bin";
  std::vector<unsigned char> drawn;
  {
    CacheFile cache(file, IconAtlas::CacheKey());
    cache.Load();
    IconAtlas atlas;
    std::vector<LogEntry> lines;
    LogCapture log;
    EXPECT_EQ(atlas.LoadFolder(svg, &cache, &lines), 2);
    EXPECT_EQ(cache.puts(), 2);
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("broken.svg"), std::string::npos) << lines[0].text;
    drawn = atlas.pixels();
    std::string error;
    ASSERT_TRUE(cache.Save(storage_, error)) << error;
  }
  {
    CacheFile cache(file, IconAtlas::CacheKey());
    ASSERT_EQ(cache.Load(), CacheFile::LoadResult::Loaded);
    IconAtlas atlas;
    EXPECT_EQ(atlas.LoadFolder(svg, &cache), 2);
    EXPECT_EQ(cache.hits(), 2);
    EXPECT_EQ(cache.puts(), 0);
    EXPECT_EQ(atlas.pixels(), drawn);
    EXPECT_NE(atlas.Find("heart"), nullptr);
  }
  // The same name with other bytes: drawn afresh, and the old pixels are not used.
  fs::copy_file(fs::path(SIXLANES_SOURCE_CONTENT_DIR) / "svg" / "lock.svg", svg / "heart.svg",
                fs::copy_options::overwrite_existing);
  CacheFile cache(file, IconAtlas::CacheKey());
  ASSERT_EQ(cache.Load(), CacheFile::LoadResult::Loaded);
  IconAtlas atlas;
  EXPECT_EQ(atlas.LoadFolder(svg, &cache), 2);
  EXPECT_EQ(cache.hits(), 1);
  EXPECT_EQ(cache.puts(), 1);
  EXPECT_NE(atlas.pixels(), drawn);
}

TEST(MipLevels, HalveDownToOneTexelAveragingEachTwoByTwo) {
  TextureImage base;
  base.width = 6;
  base.height = 2;
  // Columns of 0 and 200 in red, alpha 255 and 0 by row.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) {
      base.rgba.push_back(x % 2 ? 200 : 0);
      base.rgba.push_back(static_cast<uint8_t>(x * 40));
      base.rgba.push_back(9);
      base.rgba.push_back(y ? 0 : 255);
    }
  auto levels = MipLevels(base);
  ASSERT_EQ(levels.size(), 3u);  // 6x2, 3x1, 1x1
  EXPECT_EQ(levels[1].width, 3);
  EXPECT_EQ(levels[1].height, 1);
  EXPECT_EQ(levels[2].width, 1);
  EXPECT_EQ(levels[2].height, 1);
  ASSERT_EQ(levels[1].rgba.size(), 12u);
  EXPECT_EQ(levels[1].rgba[0], 100);     // (0 + 200) / 2
  EXPECT_EQ(levels[1].rgba[1], 20);      // (0 + 40) / 2
  EXPECT_EQ(levels[1].rgba[5], 100);     // (80 + 120) / 2
  EXPECT_EQ(levels[1].rgba[2], 9);       // a flat channel stays flat
  EXPECT_EQ(levels[1].rgba[3], 128);     // (255 + 0) / 2, rounded
  EXPECT_EQ(levels[2].rgba[1], 60);      // the odd third column is left out: (20 + 100) / 2
  EXPECT_EQ(levels[0].rgba, base.rgba);  // level 0 is the texture itself
}

TEST(MipLevels, EveryTextureOfTheSetGetsAFullChain) {
  auto textures = MakeMipmappedTextures();
  ASSERT_EQ(textures.size(), TextureNames().size());
  for (size_t i = 0; i < textures.size(); ++i) {
    SCOPED_TRACE(std::string(TextureNames()[i]));
    const auto& levels = textures[i];
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0].rgba, MakeTexture(TextureNames()[i]).rgba);  // the same texture as before
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);
    for (const auto& l : levels) EXPECT_EQ(l.rgba.size(), static_cast<size_t>(l.width * l.height * 4));
  }
}

// The worker's sounds are the ones the frame thread used to make, and what it found wrong is
// logged on the frame thread when the clips come in.
TEST(SoundBank, SoundsMadeOnTheWorkerAreTheSameAndItsErrorsAreLogged) {
  testkit::TempDir dir;
  const fs::path folder = dir.path() / "sounds";
  fs::create_directories(folder);
  fs::copy_file(fs::path(SIXLANES_SOURCE_CONTENT_DIR) / "sounds" / "music.json", folder / "music.json");
  fs::copy_file(fs::path(SIXLANES_SOURCE_CONTENT_DIR) / "sounds" / "hit.json", folder / "hit.json");
  std::ofstream(folder / "bad.json") << R"({"layers": [{"wave": "kazoo"}]})";
  std::vector<LogEntry> expectedLog;
  auto expected = SynthesiseFolder(folder, &expectedLog);
  ASSERT_EQ(expectedLog.size(), 1u);

  AlMixer silent;  // never opened: clips still get their indices
  SoundBank bank(silent);
  LogCapture log;
  bank.StartLoading(folder);
  const int music = bank.Find("music");  // waits for the worker
  EXPECT_GE(music, 0);
  EXPECT_GE(bank.Find("hit"), 0);
  EXPECT_EQ(bank.Find("bad"), -1);
  EXPECT_EQ(bank.Finish(), 2);
  EXPECT_TRUE(bank.FinishIfReady());
  EXPECT_EQ(bank.Find("music"), music);  // finishing twice adds nothing
  for (const auto& [name, clip] : expected) EXPECT_FLOAT_EQ(bank.Seconds(name), clip.seconds()) << name;
  EXPECT_TRUE(log.Contains(LogLevel::Error, expectedLog[0].text));
  EXPECT_TRUE(log.ContainsFragment("sounds/bad.json: layers[0].wave"));
}

}  // namespace
}  // namespace sl::sdl
