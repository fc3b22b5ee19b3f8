// Kills the real program with SIGKILL at random moments while it writes its files, then checks that
// every file is the old one or a whole new one and that the game starts on what was left.
//
//   crash_saves PROGRAM WORKDIR [RUNS]
//
// RUNS defaults to 40, or 400 with SIXLANES_NIGHTLY=1; SIXLANES_CRASH_SEED picks the random kill
// moments (printed, so a failure can be repeated). Each run is a `--control` session on one data
// folder: it changes the language in the options (so prefs.json differs from run to run), then
// either quits and is killed somewhere inside the quit saves (the time the quit takes is measured
// first on runs that are not killed), or is killed at any moment from launch on, through a shop
// confirm and a `background` that save too. After each
// kill every file is compared with its copy from before the run: the same bytes, or a file that
// `sixlanes save check` decodes whole (prefs.json: a JSON object). The next run then starts on those
// files and must log no error; nothing may have been moved aside as corrupt.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The skills file is tolerated absent: it exists once the skill trees save.
struct Watched {
  const char* name;
  bool save;  // decoded by `save check`; otherwise JSON
  bool required;
};
constexpr Watched kFiles[] = {
    {"player_data_save.dat", true, true},
    {"player_stages_save.dat", true, true},
    {"player_skills_save.dat", true, false},
    {"prefs.json", false, true},
};
constexpr const char* kLanguages[] = {"English", "Spanish", "Portuguese"};

std::string program;
fs::path dataDir, keepDir;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "crash_saves: FAIL: %s\n", why.c_str());
  std::exit(1);
}

std::optional<std::string> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Child {
  pid_t pid = -1;
  int in = -1;   // its standard input
  int out = -1;  // its standard output
  std::string pending;
};

Child Launch(const std::vector<std::string>& args, const fs::path& errFile) {
  int toChild[2], fromChild[2];
  if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) Fail("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    if (err >= 0) ::dup2(err, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  return Child{pid, toChild[1], fromChild[0], {}};
}

void Send(Child& c, const std::string& line) {
  const std::string text = line + "\n";
  if (::write(c.in, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    Fail("could not send \"" + line + "\" to the game");
}

// The next answer line, or nothing when the game closed its output or took over 10 s.
std::optional<std::string> ReadAnswer(Child& c) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    if (auto nl = c.pending.find('\n'); nl != std::string::npos) {
      std::string line = c.pending.substr(0, nl);
      c.pending.erase(0, nl + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{c.out, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    char buf[4096];
    const ssize_t n = ::read(c.out, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    c.pending.append(buf, static_cast<size_t>(n));
  }
}

nlohmann::json Ask(Child& c, const std::string& command) {
  Send(c, command);
  auto line = ReadAnswer(c);
  if (!line) Fail("no answer to \"" + command + "\"");
  nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) Fail("\"" + command + "\" answered " + *line);
  return answer;
}

// Its output stays open until it has ended: a closed pipe would kill it on its last answer.
int Reap(Child& c) {
  ::close(c.in);
  int status = 0;
  while (::waitpid(c.pid, &status, 0) < 0)
    if (errno != EINTR) Fail("waitpid");
  ::close(c.out);
  return status;
}

int Run(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) Fail("waitpid");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Whole(const Watched& f, const fs::path& path, const std::string& bytes) {
  if (f.save) return Run({program, "save", "check", path.string()}) == 0;
  const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  return !j.is_discarded() && j.is_object();
}

using Snapshot = std::vector<std::optional<std::string>>;
Snapshot Take() {
  Snapshot s;
  for (const Watched& f : kFiles) s.push_back(ReadBytes(dataDir / f.name));
  return s;
}

struct Tally {
  int runs = 0, quitKills = 0, anyKills = 0, cleanExits = 0, tempLeft = 0;
  int kept[std::size(kFiles)] = {}, replaced[std::size(kFiles)] = {};
};

// After a kill: each file is its old bytes or a whole new file; a torn one fails the test, kept.
void CheckAfter(const Snapshot& before, fs::file_time_type started, Tally& tally, int run) {
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    const Watched& f = kFiles[i];
    const fs::path path = dataDir / f.name;
    const std::optional<std::string> now = ReadBytes(path);
    if (!now) {
      if (before[i] || f.required) Fail(std::string(f.name) + " is gone after run " + std::to_string(run));
      continue;
    }
    if (before[i] && *now == *before[i]) {
      ++tally.kept[i];
      continue;
    }
    if (!Whole(f, path, *now)) {
      fs::create_directories(keepDir);
      fs::copy_file(path, keepDir / f.name, fs::copy_options::overwrite_existing);
      Fail(std::string(f.name) + " is neither the old file nor a whole new one after run " +
           std::to_string(run) + " (kept in " + (keepDir / f.name).string() + ")");
    }
    ++tally.replaced[i];
  }
  for (const fs::directory_entry& e : fs::directory_iterator(dataDir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt") != std::string::npos)
      Fail("the game moved " + name + " aside as unreadable (after run " + std::to_string(run) + ")");
    // A temporary file of this run: the kill came inside a write, between creating it and the rename
    // (".tmp" for one file, ".new" for the files of a group).
    std::error_code ec;
    const bool temp = name.size() > 4 && (name.ends_with(".tmp") || name.ends_with(".new"));
    if (temp && e.last_write_time(ec) >= started) ++tally.tempLeft;
  }
}

std::vector<std::string> ControlArgs(int run) {
  return {program, "--control", "--data-dir", dataDir.string(), "--seed", std::to_string(run + 1)};
}

// The game starts on the files as they are: it answers, and its log holds no error or warning.
void StartsClean(Child& c, int run) {
  Ask(c, "wait 1");  // the language tables load behind the language panel first
  const nlohmann::json log = Ask(c, "log");
  for (const auto& line : log.value("lines", nlohmann::json::array())) {
    const std::string text = line.is_string() ? line.get<std::string>() : line.dump();
    if (text.rfind("error:", 0) == 0 || text.rfind("warning:", 0) == 0)
      Fail("run " + std::to_string(run) + " started with \"" + text + "\"");
  }
  if (!Ask(c, "expect panels.MainMenu == true").value("ok", false))
    Fail("run " + std::to_string(run) + " did not start in the main menu");
}

// Commands queued at once: the session runs on by itself while the clock ticks. Besides the quit it
// saves at a moment of progress (an item taken from the shop: the profile) and when it leaves the
// screen (every file).
void QueueSession(Child& c) {
  for (const char* command :
       {"wait 1", "press buttonShop", "wait 0.5", "press shopItem_0", "wait 0.5", "press shop_buttonConfirm",
        "wait 0.5", "press shop_buttonBack", "wait 0.5", "background", "foreground", "press buttonOptions",
        "wait 0.5", "press options_buttonSpanish", "wait 0.3", "quit"})
    Send(c, command);
}

void ChangePreferences(Child& c, int run) {
  const std::string language = kLanguages[run % std::size(kLanguages)];
  for (const std::string& command :
       {std::string("wait 1"), std::string("press buttonOptions"), std::string("wait 0.5"),
        "press options_button" + language, std::string("wait 0.3")})
    if (!Ask(c, command).value("ok", false)) Fail("\"" + command + "\" failed in run " + std::to_string(run));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: crash_saves PROGRAM WORKDIR [RUNS]\n");
    return 2;
  }
  program = fs::absolute(argv[1]).string();
  const fs::path work = argv[2];
  const char* nightly = std::getenv("SIXLANES_NIGHTLY");
  int runs = (nightly && std::string(nightly) == "1") ? 400 : 40;
  if (argc > 3) runs = std::atoi(argv[3]);
  uint32_t seed = static_cast<uint32_t>(std::random_device{}());
  if (const char* s = std::getenv("SIXLANES_CRASH_SEED"))
    seed = static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
  std::printf("crash_saves: %d runs, SIXLANES_CRASH_SEED=%u\n", runs, seed);
  std::mt19937 rng(seed);

  dataDir = work / "data";
  keepDir = work / "torn";
  fs::remove_all(work);
  fs::create_directories(dataDir);
  const fs::path errFile = work / "last-run.stderr";

  // First start: pick a language so every file exists, and measure how long a quit takes.
  // The kills inside the quit saves fall in the shortest quit seen, where the writes are.
  double quitSeconds = 1e9, sessionSeconds = 0;
  constexpr int kCalibration = 5;
  for (int i = 0; i < kCalibration; ++i) {
    const auto t0 = Clock::now();
    Child c = Launch(ControlArgs(i), errFile);
    if (i == 0) {
      Ask(c, "press language_buttonEnglish");
      Ask(c, "wait 1");
    }
    // The last one runs the queued session of the runs killed anywhere, to time it.
    const bool queued = i == kCalibration - 1;
    if (!queued) ChangePreferences(c, i);
    const auto tq = Clock::now();
    if (queued)
      QueueSession(c);
    else
      Send(c, "quit");
    const int status = Reap(c);
    const auto t1 = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("a clean run failed; see " + errFile.string());
    if (!queued) quitSeconds = std::min(quitSeconds, std::chrono::duration<double>(t1 - tq).count());
    sessionSeconds = std::max(sessionSeconds, std::chrono::duration<double>(t1 - t0).count());
  }
  for (const Watched& f : kFiles)
    if (f.required && !fs::exists(dataDir / f.name))
      Fail(std::string(f.name) + " was not written by a clean run");
  std::printf("crash_saves: a clean session takes %.1f ms, its quit %.1f ms\n", sessionSeconds * 1e3,
              quitSeconds * 1e3);

  Tally tally;
  for (int run = kCalibration; run < kCalibration + runs; ++run) {
    const Snapshot before = Take();
    const fs::file_time_type started = fs::file_time_type::clock::now();
    // Half the runs are killed inside the quit saves, the others anywhere from launch on.
    const bool inQuit = rng() % 2 != 0;
    Child c = Launch(ControlArgs(run), errFile);
    std::chrono::duration<double> delay{};
    if (inQuit) {
      StartsClean(c, run);
      ChangePreferences(c, run);
      delay = std::chrono::duration<double>(std::uniform_real_distribution<double>(0, quitSeconds)(rng));
      Send(c, "quit");
      ++tally.quitKills;
    } else {
      delay = std::chrono::duration<double>(std::uniform_real_distribution<double>(0, sessionSeconds)(rng));
      QueueSession(c);
      ++tally.anyKills;
    }
    std::this_thread::sleep_for(delay);
    ::kill(c.pid, SIGKILL);
    const int status = Reap(c);
    if (WIFEXITED(status))
      ++tally.cleanExits;  // finished before the kill came
    else if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      Fail("run " + std::to_string(run) + " ended otherwise than by the kill; see " + errFile.string());
    CheckAfter(before, started, tally, run);
    ++tally.runs;
  }

  // Last: a whole session on what the kills left.
  Child c = Launch(ControlArgs(kCalibration + runs), errFile);
  StartsClean(c, kCalibration + runs);
  Send(c, "quit");
  const int status = Reap(c);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail("the last clean run failed; see " + errFile.string());

  std::printf(
      "crash_saves: %d kills (%d inside the quit saves, %d anywhere), %d runs ended before the kill, "
      "%d kills inside a write (its temporary file left behind)\n",
      tally.runs, tally.quitKills, tally.anyKills, tally.cleanExits, tally.tempLeft);
  for (size_t i = 0; i < std::size(kFiles); ++i)
    std::printf("  %-24s old file kept %3d times, replaced whole %3d times\n", kFiles[i].name, tally.kept[i],
                tally.replaced[i]);
  std::printf("crash_saves: every file was the old one or a whole new one, and the game started on each\n");
  return 0;
}
