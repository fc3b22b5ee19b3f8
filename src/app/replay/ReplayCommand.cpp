// Playing replays back: `--replay FILE`, `sixlanes replay FILE`, `replay --verify FILE` and
// `replay list`.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>

#include "app/AppOptions.h"
#include "app/replay/BuildId.h"
#include "app/replay/RunRecording.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#ifdef SIXLANES_HAS_SDL
#include "platform/sdl/FrontEnd.h"
#endif

namespace sl::app {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Filled in by both entries, RunReplayCommand from its own arguments and PlayReplay from the
// program's options, so Playback does not know which way it was started.
struct PlaybackOptions {
  std::string file;
  std::string contentDir;
  bool window = false;
  bool force = false;
  bool verify = false;
};

/// A data folder of its own for the replayed run, gone afterwards: the player's data is never touched.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp writes the finished name over the X's in place, so it needs a buffer of its own to
    // change. When it fails, path_ stays empty, and Playback takes that as the sign to stop.
    std::string pattern = (fs::temp_directory_path() / "sixlanes-replay-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code the removal does not throw on a file system error, which matters in a
    // destructor; what cannot be removed is left behind.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Why this build will not replay the file, or empty when it will.
std::string Refusal(const replay::Header& h, const std::string& contentHash) {
  // The version and build tests form one chain, so at most one of them gives a reason: builds are
  // compared only when the versions agree.
  std::string why;
  if (h.version != SIXLANES_VERSION)
    why = "it was recorded by version " + h.version + " and this is version " SIXLANES_VERSION;
  else if (h.build.empty())
    why = std::string("it was recorded by an earlier build of version ") + SIXLANES_VERSION +
          " that did not name its build, and this is build " + BuildId();
  else if (h.build != BuildId())
    why = "it was recorded by another build of version " + h.version + " (build " + h.build +
          ", and this is build " + BuildId() + ")";
  // Content is tested apart from the chain above, so a file can be refused for two reasons at
  // once. Another build with other content reads "it was recorded by another build ..., and it was
  // recorded with other content ...".
  if (h.content != contentHash) {
    if (!why.empty()) why += ", and ";
    why += "it was recorded with other content (" + h.content + ", this content is " + contentHash + ")";
  }
  return why;
}

// Gives the exit code: 0 when the playback held, 1 when it differs from the recording or is not
// verified, 2 when it could not be started.
int Playback(const PlaybackOptions& o) {
  replay::Replay rep;
  std::string error;
  if (!replay::ReadFile(o.file, rep, error)) {
    std::fprintf(stderr, "sixlanes: %s\n", error.c_str());
    return 2;
  }
  const std::string content = ContentHash(o.contentDir);
  // --force does not skip the test; it turns the refusal into a notice and goes on. The frame
  // checks still run, so a build that plays differently is reported as a mismatch.
  if (std::string why = Refusal(rep.header, content); !why.empty()) {
    if (!o.force) {
      std::fprintf(stderr, "sixlanes: %s is not replayed: %s; --force replays it anyway\n", o.file.c_str(),
                   why.c_str());
      return 2;
    }
    std::fprintf(stderr, "sixlanes: replaying %s although %s\n", o.file.c_str(), why.c_str());
  }
  // Locals go in reverse order, so the scene built further down is destroyed before its data
  // folder is removed. Keep this declaration above the scene's.
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    std::fputs("sixlanes: cannot make a temporary data folder for the replay\n", stderr);
    return 2;
  }
  // The replayed run's warnings are the recorded run's again, no news here; its errors still show.
  auto shown = std::make_shared<Log::Sink>();
  *shown = Log::SetSink([shown](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error && *shown) (*shown)(level, text);
  });
  // Puts the former sink back on every way out of the function, early returns included. It is
  // declared before the scene, so whatever the scene logs while it is destroyed still goes through
  // the filter.
  struct Restore {
    std::shared_ptr<Log::Sink> sink;
    ~Restore() { Log::SetSink(*sink); }
  } restore{shown};

#ifdef SIXLANES_HAS_SDL
  // Declared before the scene so that it outlives it: the scene is attached to this front end and
  // must be gone first.
  std::unique_ptr<sdl::FrontEnd> front;
  if (o.window) {
    sdl::FrontEndOptions fo;
    fo.width = rep.header.width;
    fo.height = rep.header.height;
    fo.contentDir = o.contentDir;
    front = std::make_unique<sdl::FrontEnd>();
    if (!front->Open(fo, error)) {
      std::fprintf(stderr, "sixlanes: %s\n", error.c_str());
      return 2;
    }
  }
#else
  if (o.window) {
    std::fputs("sixlanes: this build has no window (built without SDL)\n", stderr);
    return 2;
  }
#endif
  std::unique_ptr<Scene> built = BuildReplayScene(rep, scratch.path(), o.contentDir, [&](Scene& s) {
#ifdef SIXLANES_HAS_SDL
    if (front) front->Attach(s);
#else
    (void)s;
#endif
  });
  if (!built) {
    std::fputs("sixlanes: the replay's saved files cannot be written to a temporary folder\n", stderr);
    return 2;
  }
  Scene& scene = *built;

  replay::Player player(
      scene, rep, [&scene] { return Fingerprint(scene); }, FingerprintSections());
  bool closed = false;
#ifdef SIXLANES_HAS_SDL
  if (front) {
    // Real time, to watch: each frame shows no sooner than its moment in the recorded run.
    using Clock = std::chrono::steady_clock;
    // Each frame is timed from this one start, not from the frame before, so a late frame does not
    // push back the later ones. With steps of 0.02 s the third frame is due at 0.06 s; if drawing
    // ends at 0.055 s the wait is 0.005 s, and if it ends at 0.07 s there is no wait.
    const Clock::time_point begin = Clock::now();
    double at = 0;
    while (!closed && player.Next()) {
      at += static_cast<double>(scene.time().unscaledDeltaTime());
      // A quit does not leave the loop at once: this frame is still drawn and shown, and the loop
      // condition then stops before another step is played.
      if (front->PumpEvents(scene) == sdl::PumpResult::Quit) closed = true;
      // Drawing comes before the wait and presenting after it, so the time spent drawing is part
      // of the wait and the picture appears at its moment.
      front->Render(scene);
      std::this_thread::sleep_until(
          begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)));
      front->Present();
    }
  }
#endif
  if (!o.window) player.RunToEnd();

  const double seconds = scene.time().realtimeSinceStartup();
  // Asked before the closed window is looked at, so a run that had already differed is reported as
  // such even if the viewer then closed it.
  if (const auto& m = player.mismatch()) {
    std::string names;
    for (const std::string& s : m->sections) names += (names.empty() ? "" : ", ") + s;
    std::printf(
        "%s: the replay differs from the recording at frame %llu (the check at frame %llu held): %s\n",
        o.file.c_str(), static_cast<unsigned long long>(m->frame),
        static_cast<unsigned long long>(m->lastGoodFrame), names.c_str());
    return 1;
  }
  if (closed) {
    std::printf("%s: window closed at frame %llu of %llu; every check so far held\n", o.file.c_str(),
                static_cast<unsigned long long>(player.frame()), static_cast<unsigned long long>(rep.frames));
    return 0;
  }
  const json reached = RunResult(scene);
  std::printf("%s: %llu frames (%.1f s), %llu checks held\n", o.file.c_str(),
              static_cast<unsigned long long>(player.frame()), seconds,
              static_cast<unsigned long long>(player.checksPassed()));
  // Without an end record there is no claimed result to compare. The checks that held are enough
  // for a plain playback, but --verify fails.
  if (!rep.end) {
    std::printf("the recording ends there without its end record: the game stopped first\n");
    if (o.verify) {
      std::printf("not verified: a cut-off recording claims no result\n");
      return 1;
    }
    return 0;
  }
  std::printf("reached: %s\nresult: %s\n", DescribeResult(reached).c_str(), reached.dump().c_str());
  if (o.verify) {
    // Compared as parsed values, not as text, so spacing and the order of keys make no difference.
    const json claimed = json::parse(rep.end->result, nullptr, false);
    if (claimed != reached) {
      std::printf("not verified: the recording claims %s\n", rep.end->result.c_str());
      return 1;
    }
    std::printf("verified: the replay reaches what the recording claims\n");
  }
  return 0;
}

int ListReplays(const std::string& dataDir) {
  const fs::path data = Storage::ResolveDataDir(dataDir);
  const fs::path folder = data / kReplayFolder;
  std::vector<fs::path> files;
  std::error_code ec;
  // A replay folder that does not exist sets the error code, the loop is passed over and the list
  // is simply empty. symlink_status does not follow links, so a link named like a replay is left
  // out.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".replay" && fs::is_regular_file(fs::symlink_status(it->path(), ec)))
      files.push_back(it->path());
  // A directory is read in no set order; sorting by path makes the listing the same each time.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::printf("no replays in %s\n", folder.string().c_str());
    return 0;
  }
  for (const fs::path& f : files) {
    replay::Replay rep;
    std::string error;
    // One bad file gets its own line and does not stop the listing or change its exit code.
    if (!replay::ReadFile(f, rep, error)) {
      std::printf("%s  unreadable: %s\n", f.filename().string().c_str(), error.c_str());
      continue;
    }
    // The length is added up from the recorded frame runs, without playing anything: a run of 500
    // frames at 0.02 s adds 10 s. Entries of other kinds add nothing.
    double seconds = 0;
    for (const replay::Entry& e : rep.entries)
      if (const auto* run = std::get_if<replay::FrameRun>(&e))
        seconds += static_cast<double>(run->dt) * run->count;
    std::string what = "cut off";
    if (rep.end) {
      // Parsing without exceptions lets a malformed result through as a value that is not an
      // object, which is listed as "no result"; "cut off" is kept for files with no end record.
      const json claimed = json::parse(rep.end->result, nullptr, false);
      what = claimed.is_object() ? DescribeResult(claimed) : "no result";
    }
    std::printf("%s  %8.1f s  %-8s version %s  %s\n", f.string().c_str(), seconds, rep.header.source.c_str(),
                rep.header.version.c_str(), what.c_str());
  }
  return 0;
}

const char* kReplayHelp =
    "Usage: sixlanes replay list [--data-dir DIR]\n"
    "       sixlanes replay [--verify] [--window] [--force] [--content-dir DIR] FILE\n"
    "\n"
    "  list            the window's last runs kept in the data folder's replays/\n"
    "  FILE            plays the replay headless and checks it against its recording\n"
    "  --verify        also prints what the run reaches and fails unless it is what the file claims\n"
    "  --window        plays it in a window, in real time, to watch\n"
    "  --force         replays a file from another version or build, or other content\n";

}  // namespace

int RunReplayCommand(int argc, char** argv) {
  PlaybackOptions o;
  AppOptions app;
  bool list = false;
  // Starts at 2 because argv[1] is the word "replay" that main matched.
  for (int i = 2; i < argc; ++i) {
    std::string_view a = argv[i];
    // Moves i on only when an argument follows. When none does, i stays on the option itself, so
    // the error message below names it through argv[i].
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      std::fputs(kReplayHelp, stdout);
      return 0;
    } else if (a == "list" && i == 2) {
      // Only the first word can ask for the list; further on, "list" is taken as a file name if
      // none was given yet. Once listing, a file name is refused as unexpected.
      list = true;
    } else if (a == "--verify") {
      o.verify = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--data-dir" || a == "--content-dir") {
      const char* v = value();
      if (!v) {
        std::fprintf(stderr, "sixlanes replay: %s needs a value\n", argv[i]);
        return 2;
      }
      (a == "--data-dir" ? app.dataDir : app.contentDir) = v;
    } else if (!a.empty() && a[0] != '-' && o.file.empty() && !list) {
      // Only one file is taken: a second name falls through to the error below.
      o.file = a;
    } else {
      std::fprintf(stderr, "sixlanes replay: unexpected %s\n%s", argv[i], kReplayHelp);
      return 2;
    }
  }
  // Listing uses only the data folder; playback options given with it are accepted and have no
  // effect.
  if (list) return ListReplays(app.dataDir);
  if (o.file.empty()) {
    std::fputs(kReplayHelp, stderr);
    return 2;
  }
  o.contentDir = ContentDir(app);
  return Playback(o);
}

// main calls this before it takes the data folder's lock, so a replay can run beside an open game.
// That holds only while Playback keeps to its scratch folder. verify stays false here.
int PlayReplay(const AppOptions& options) {
  PlaybackOptions o;
  o.file = options.replay;
  o.contentDir = ContentDir(options);
  o.window = options.window;
  o.force = options.force;
  return Playback(o);
}

}  // namespace sl::app
