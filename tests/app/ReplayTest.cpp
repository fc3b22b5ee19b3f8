// Recorded runs played back: a scripted stage run, the bot's run, a replay edited by one event, a
// replay from other content, a claim the run does not reach, and the window's kept replays.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/automation/AutomationSession.h"
#include "app/replay/BuildId.h"
#include "app/replay/RunRecording.h"
#include "engine/replay/Player.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/scene/GameScene.h"
#include "game/scene/StateReport.h"
#include "testkit/TempDir.h"

namespace sl::app {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Has to stand before kScripts, which is initialised from it. The path must not end in a slash, or
// parent_path would strip only that slash and not the last folder.
const fs::path kData = SIXLANES_TEST_DATA_DIR;
const fs::path kScripts = kData.parent_path() / "app" / "data";

/// The whole state but the sound (a replay leaves that out of its fingerprint too).
json GameState(Scene& scene) {
  json s = json::object();
  WriteGameState(scene, s);
  s.erase("musicPlaying");
  s.erase("sound");
  return s;
}

// Recordings are made and played both inside the test process, through RunRecording and Player,
// and by the real program through Run. The two sides meet in replay files in the temporary folder,
// which Load and Save also let a test alter in between. Unlike the Program fixture, Run adds no
// data folder, so a test names one where it matters.
class Replays : public ::testing::Test {
 protected:
  int Run(const std::string& args) {
    const std::string command = std::string(SIXLANES_BINARY) + " " + args + " > " +
                                (dir.path() / "out.txt").string() + " 2> " +
                                (dir.path() / "err.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const fs::path& path) const {
    // Binary mode keeps every byte, since the bot test compares whole replay files.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Out() const { return Read(dir.path() / "out.txt"); }
  std::string Err() const { return Read(dir.path() / "err.txt"); }
  std::string At(const char* name) const { return (dir.path() / name).string(); }
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  // After a failed read the test goes on with whatever r holds.
  replay::Replay Load(const std::string& path) {
    replay::Replay r;
    std::string error;
    EXPECT_TRUE(replay::ReadFile(path, r, error)) << error;
    return r;
  }
  void Save(const replay::Replay& r, const std::string& path) {
    std::ofstream(path, std::ios::binary) << replay::Encode(r);
  }
  /// Stage 1 played to its win by the stage script, recorded; the state at its end.
  json RecordStageRun(const std::string& file) {
    LogCapture quiet;
    SceneOptions so;
    so.dataDir = dir.path() / "data";
    so.contentDir = SIXLANES_CONTENT_DIR;
    so.seed = 5;
    // Declared before the scene, so it is destroyed after the scene it is attached to.
    auto recording = RunRecording::ToFile(file, so.dataDir.string(), so.contentDir, "script");
    Scene scene(so);
    AutomationSession session(scene, 1.0f / 60.0f);
    scene.BeginLoad();
    BuildGameScene(scene);
    scene.EndLoad();
    // Attached once the scene is built and loaded but before the script's first step, so that the
    // recording covers all the frames the script plays. The seed must be the one the scene was
    // made with.
    recording->Attach(scene, so.seed, false, false);
    std::ostringstream out, err;
    EXPECT_EQ(session.RunScriptFile((kScripts / "play_stage_one.txt").string(), out, err), 0) << err.str();
    // Taken right after the script's last step, so it matches the frame at which the recording
    // ends.
    json state = GameState(scene);
    std::string error;
    EXPECT_TRUE(recording->Finish(error)) << error;
    return state;
  }

  testkit::TempDir dir;
};

TEST_F(Replays, AScriptedStageRunReplaysToTheSameFinalState) {
  const json recorded = RecordStageRun(At("stage.replay"));
  ASSERT_EQ(recorded["game"]["currentState"], "WIN");  // the script ends after the win, on Next
  const replay::Replay rep = Load(At("stage.replay"));
  ASSERT_TRUE(rep.end);
  // Guards against a recording cut short, which could replay without a mismatch and prove little.
  EXPECT_GT(rep.frames, 2000u);

  LogCapture quiet;
  // Playback gets an empty folder of its own, so nothing the recorded run left in its data folder
  // can influence it.
  testkit::TempDir scratch;
  auto scene = BuildReplayScene(rep, scratch.path(), SIXLANES_CONTENT_DIR);
  ASSERT_TRUE(scene);
  // The fingerprint callback reads the scene by reference, so the scene has to outlive the player.
  replay::Player player(
      *scene, rep, [&] { return Fingerprint(*scene); }, FingerprintSections());
  player.RunToEnd();
  EXPECT_FALSE(player.mismatch());
  EXPECT_TRUE(player.endHeld());
  EXPECT_EQ(player.frame(), rep.frames);
  // One check for each full 60 frames and one more: a run of 2430 frames has to pass 41.
  EXPECT_EQ(player.checksPassed(), rep.frames / 60 + 1);
  // Compares the state itself, key by key, independently of the fingerprints the player checked.
  EXPECT_EQ(GameState(*scene), recorded);
  EXPECT_EQ(RunResult(*scene)["stagesComplete"], 1);
}

TEST_F(Replays, AReplayEditedByOneInputEventReportsTheFirstCheckThatDiffers) {
  RecordStageRun(At("stage.replay"));
  replay::Replay rep = Load(At("stage.replay"));
  // The first finger down on the screen (the tap on Play) lands in the far corner instead.
  replay::Event* edited = nullptr;
  // Entries are of several kinds, and get_if gives null for those that are not events. Once edited
  // is set, later touches are passed over. The pointer stays valid because entries is not resized
  // afterwards.
  for (replay::Entry& e : rep.entries)
    if (auto* ev = std::get_if<replay::Event>(&e);
        ev && ev->kind == static_cast<uint8_t>(InputEventKind::TouchBegin) && !edited)
      edited = ev;
  ASSERT_TRUE(edited);
  edited->x = 1;
  edited->y = 1;
  // Checks fall on multiples of 60. A touch at frame 90 gives (1 + 1) * 60 = 120, so the check at
  // 60 still holds. A touch at frame 60 itself also gives 120, as it can only show in the check
  // after it.
  const uint64_t firstCheckAfter = (edited->frame / 60 + 1) * 60;
  Save(rep, At("edited.replay"));

  // Exit code 1 is a replay that ran and differed; a replay refused before it runs gives 2.
  EXPECT_EQ(Run("replay " + At("edited.replay")), 1) << Err();
  const std::string expected = "differs from the recording at frame " + std::to_string(firstCheckAfter) +
                               " (the check at frame " + std::to_string(firstCheckAfter - 60) + " held)";
  EXPECT_NE(Out().find(expected), std::string::npos) << Out();
  EXPECT_NE(Out().find("panels"), std::string::npos) << Out();  // the menu did not give way
  // The file as recorded still holds.
  EXPECT_EQ(Run("replay " + At("stage.replay")), 0) << Out() << Err();
}

TEST_F(Replays, AReplayFromOtherContentOrAnotherVersionIsRefusedUnlessForced) {
  // 130 frames take the run past the checks at 60 and 120.
  EXPECT_EQ(Run("--headless --frames 130 --seed 3 --data-dir " + At("data") + " --record " + At("r.replay")),
            0)
      << Err();
  // The same content with one file a byte longer.
  const fs::path content = dir.path() / "content";
  fs::copy(SIXLANES_CONTENT_DIR, content, fs::copy_options::recursive);
  // A trailing space changes the file's bytes but not the JSON it holds. That is why the content
  // is refused, yet the forced replay below still plays through.
  std::ofstream(content / "items.json", std::ios::app) << " ";
  EXPECT_EQ(Run("replay --content-dir " + content.string() + " " + At("r.replay")), 2);
  EXPECT_NE(Err().find("recorded with other content"), std::string::npos) << Err();
  EXPECT_NE(Err().find("--force"), std::string::npos) << Err();
  EXPECT_EQ(Run("replay --force --content-dir " + content.string() + " " + At("r.replay")), 0) << Err();

  replay::Replay rep = Load(At("r.replay"));
  // The program wrote this header and the test process computes BuildId itself, so both binaries
  // have to report the same build.
  EXPECT_EQ(rep.header.build, app::BuildId());
  // Another release; another build of this release; a file from before builds were named.
  const struct {
    // A null field leaves the recorded value alone. An empty build is not null: it replaces the
    // recorded one with an empty name.
    const char* version;
    const char* build;
    const char* message;
  } others[] = {
      {"0.0.1", nullptr, "recorded by version 0.0.1"},
      {nullptr, "0123456789abcdef", "recorded by another build of version"},
      {nullptr, "", "did not name its build"},
  };
  for (const auto& other : others) {
    // A fresh copy for each case, so that one case's edit does not carry over into the next.
    replay::Replay edited = rep;
    if (other.version) edited.header.version = other.version;
    if (other.build) edited.header.build = other.build;
    Save(edited, At("old.replay"));
    EXPECT_EQ(Run("--replay " + At("old.replay")), 2) << other.message;
    EXPECT_NE(Err().find(other.message), std::string::npos) << Err();
    EXPECT_NE(Err().find("--force"), std::string::npos) << Err();
    if (!other.version) {
      // The run is the same one: forced, it plays through.
      EXPECT_EQ(Run("--replay " + At("old.replay") + " --force"), 0) << Err();
    }
  }
  // The unedited file plays without force, so the refusals above come from the edits alone.
  EXPECT_EQ(Run("--replay " + At("r.replay")), 0) << Err();
}

TEST_F(Replays, TheBotsRunRepeatsExactlyForASeedAndVerifies) {
  ASSERT_EQ(Run("bot --stages 1-1 --seed 4 --record " + At("a.replay")), 0) << Err();
  ASSERT_EQ(Run("bot --stages 1-1 --seed 4 --record " + At("b.replay")), 0) << Err();
  ASSERT_EQ(Run("bot --stages 1-1 --seed 9 --record " + At("c.replay")), 0) << Err();
  const std::string a = Read(At("a.replay"));
  // Compared byte for byte, so a recording may hold nothing that varies between runs of one seed,
  // such as the time or its own file name.
  EXPECT_EQ(a, Read(At("b.replay")));
  EXPECT_NE(a, Read(At("c.replay")));  // the seed reaches the run

  EXPECT_EQ(Run("replay --verify " + At("a.replay")), 0) << Out() << Err();
  EXPECT_NE(Out().find("1 stages complete"), std::string::npos) << Out();
  EXPECT_NE(Out().find("verified"), std::string::npos) << Out();

  // A claim the run does not reach is not verified.
  replay::Replay rep = Load(At("a.replay"));
  // The result is JSON text inside the replay, so it is parsed, changed and written back. The
  // recorded input stays untouched: the run plays as before and only the claim can fail.
  json claim = json::parse(rep.end->result);
  claim["experience"] = 999;
  rep.end->result = claim.dump();
  Save(rep, At("claim.replay"));
  EXPECT_EQ(Run("replay --verify " + At("claim.replay")), 1);
  EXPECT_NE(Out().find("not verified: the recording claims"), std::string::npos) << Out();
}

TEST_F(Replays, TheDataFolderKeepsTheLastFiveRunsWithinItsCap) {
  LogCapture quiet;
  const fs::path data = dir.path() / "data", folder = data / kReplayFolder;
  fs::create_directories(folder);
  // Makes one short run recorded into the data folder and returns the path of its file. Old
  // recordings are expected to be trimmed by the time it returns.
  auto runOnce = [&] {
    SceneOptions so;
    so.dataDir = data;
    so.contentDir = SIXLANES_CONTENT_DIR;
    auto recording = RunRecording::InDataFolder(data.string(), so.contentDir, "window");
    Scene scene(so);
    BuildGameScene(scene);
    recording->Attach(scene, 1, false, true);
    for (int i = 0; i < 70; ++i) scene.Step(1.0f / 60);
    std::string error;
    EXPECT_TRUE(recording->Finish(error)) << error;
    return recording->path();
  };
  // The names sort by age. Six old files and the new run make seven, so the two lowest, 20200100
  // and 20200101, have to go to leave five.
  for (int i = 0; i < 6; ++i)
    std::ofstream(folder / ("2020010" + std::to_string(i) + "-000000.replay")) << "old";
  const fs::path outside = dir.path() / "keep.txt";
  std::ofstream(outside) << "not ours";
  // The link's name sorts before all the others, so it would be the first to go if links were
  // counted as recordings.
  fs::create_symlink(outside, folder / "20000101-000000.replay");

  const fs::path made = runOnce();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (fs::is_regular_file(fs::symlink_status(e.path()))) names.push_back(e.path().filename().string());
  // Directory iteration has no set order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"20200102-000000.replay", "20200103-000000.replay",
                                             "20200104-000000.replay", "20200105-000000.replay",
                                             made.filename().string()}));
  EXPECT_TRUE(fs::exists(outside));  // a link is never followed nor removed

  // Three large old runs: the oldest go until the folder is within its cap again.
  for (const auto& e : fs::directory_iterator(folder))
    if (fs::is_regular_file(fs::symlink_status(e.path()))) fs::remove(e.path());
  for (int i = 0; i < 3; ++i) {
    const fs::path big = folder / ("2021010" + std::to_string(i) + "-000000.replay");
    std::ofstream(big) << "x";
    // Three files of 7 MiB make 21 MiB. With the new run there are only four files, under the
    // limit of five, so it is the size cap alone that removes one. The two left take 14 MiB, which
    // must fit the cap together with the new run.
    fs::resize_file(big, 7u << 20);  // sparse: no disk spent
  }
  const fs::path second = runOnce();
  std::uintmax_t total = 0;
  int kept = 0;
  // symlink_status looks at the link itself, so the link still in the folder adds neither to the
  // size nor to the count.
  for (const auto& e : fs::directory_iterator(folder))
    if (fs::is_regular_file(fs::symlink_status(e.path()))) total += fs::file_size(e.path()), ++kept;
  EXPECT_LE(total, kReplayFolderCap);
  EXPECT_EQ(kept, 3);  // two big ones and the new run
  EXPECT_FALSE(fs::exists(folder / "20210100-000000.replay"));
  EXPECT_EQ(Run("replay list --data-dir " + data.string()), 0);
  EXPECT_NE(Out().find(second.filename().string()), std::string::npos) << Out();
}

}  // namespace
}  // namespace sl::app
