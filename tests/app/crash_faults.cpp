// Kills the real program after every single step of its save groups, one run per step, and checks
// that each next start reads a whole group: all of its files old, or all new.
//
//   crash_faults PROGRAM SCRIPTS WORKDIR [MONO ASSEMBLY]
//   crash_faults PROGRAM --bot WORKDIR
//   crash_faults PROGRAM --two WORKDIR
//
// For each scenario (SCRIPTS/<name>.txt: a stage won, a skill bought, a shop confirm, Delete Save;
// every one ends in the quit saves) a data folder is made by SCRIPTS/setup.txt, then the scenario
// runs on a copy of it with SIXLANES_FAULT_AFTER=k for k = 1, 2, ... until a run ends by itself.
// The storage layer kills the process right after its k-th step and says on stderr which save
// group the step belonged to and whether that group had passed its commit point. The next start
// (a --control session that rolls the folder forward and is then killed) must leave the three save
// files exactly as after the last committed group: the files before the run, or the ones the last
// step of that group left. Every version of a file seen must pass `save check`, and with MONO and
// ASSEMBLY (tests/compat) .NET's own deserializer must read it too.
//
// --bot: `sixlanes bot --stages 1-3 --seed 1` is killed with SIGKILL as soon as it has printed its
// line for stage 2, without any quit; the next start must show stages 1 and 2 complete with the
// stars, level and experience the lines reported, and stage 3 open.
//
// --two: a second game started on the data folder of a running one is refused with exit code 3 and
// its message, and touches none of the first one's files.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> kFiles = {"player_data_save.dat", "player_stages_save.dat",
                                               "player_skills_save.dat"};
struct Scenario {
  const char* name;
  bool severalFiles;  // its moment of progress changes several files at once
};
constexpr Scenario kScenarios[] = {
    {"completion", true}, {"purchase", true}, {"shop", false}, {"delete_save", true}};

std::string program;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "crash_faults: FAIL: %s\n", why.c_str());
  std::exit(1);
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(missing)");
}

using Files = std::array<std::string, kFiles.size()>;
Files Take(const fs::path& dir) {
  Files f;
  for (size_t i = 0; i < kFiles.size(); ++i) f[i] = ReadBytes(dir / kFiles[i]);
  return f;
}

struct Ended {
  bool killed = false;  // by SIGKILL
  int code = -1;        // exit code otherwise
};

// Runs args with `env` added, stdout to /dev/null and stderr to `err`; stdin from `input` when given.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& err,
            int* toChild = nullptr, int* fromChild = nullptr) {
  int in[2] = {-1, -1}, out[2] = {-1, -1};
  if (toChild && (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)) Fail("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const int null = ::open("/dev/null", O_RDWR);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(toChild ? in[0] : null, 0);
    ::dup2(toChild ? out[1] : null, 1);
    ::dup2(errFd >= 0 ? errFd : null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (toChild) {
    ::close(in[0]);
    ::close(out[1]);
    *toChild = in[1];
    *fromChild = out[0];
  }
  return pid;
}

Ended Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) Fail("waitpid");
  Ended e;
  e.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return e;
}

int Run(const std::vector<std::string>& args, const fs::path& err) { return Wait(Start(args, {}, err)).code; }

// The next start: a control session reads the folder (rolling an interrupted group forward), answers
// `log`, and is killed, so that nothing but the start itself touches the files. Its log must hold
// no error: every file it found was whole.
void NextStart(const fs::path& data, const fs::path& err) {
  int in = -1, out = -1;
  const pid_t pid = Start({program, "--control", "--data-dir", data.string()}, {}, err, &in, &out);
  const std::string ask = "log\n";
  if (::write(in, ask.data(), ask.size()) != static_cast<ssize_t>(ask.size())) Fail("write to the game");
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (answer.find('\n') == std::string::npos) {
    pollfd p{out, POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
      Fail("the next start did not answer");
    char buf[65536];
    const ssize_t n = ::read(out, buf, sizeof buf);
    if (n <= 0) Fail("the next start ended before answering; see " + err.string());
    answer.append(buf, static_cast<size_t>(n));
  }
  ::kill(pid, SIGKILL);
  Wait(pid);
  ::close(in);
  ::close(out);
  if (answer.find("\"error:") != std::string::npos)
    Fail("the next start logged an error: " + answer.substr(0, 600) + " (folder " + data.string() + ")");
}

struct Label {
  int group = 0;
  bool committed = false;
};

Label ParseFault(const fs::path& err, long k) {
  const std::string text = ReadBytes(err);
  static const std::regex line(
      R"(fault injection: killed after step (\d+) \(.*; save group (\d+), (committed|not committed)\))");
  std::smatch m;
  if (!std::regex_search(text, m, line) || std::stol(m[1]) != k)
    Fail("run with SIXLANES_FAULT_AFTER=" + std::to_string(k) +
         " was killed without its fault line: " + text);
  return Label{std::stoi(m[2]), m[3] == "committed"};
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// Reads the child's output until a line starting with `prefix`; that line, or nothing at its end.
std::optional<std::string> ReadUntil(int fd, const std::string& prefix, std::string& pending) {
  for (;;) {
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (line.rfind(prefix, 0) == 0) return line;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 60000) <= 0) return std::nullopt;
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    pending.append(buf, static_cast<size_t>(n));
  }
}

// A --control session's answer to `command` (one line) once the start-up has built the stage list
// (a second of play), then the session is killed.
std::string AskOnce(const fs::path& data, const std::string& command, const fs::path& err) {
  int in = -1, out = -1;
  const pid_t pid = Start({program, "--control", "--data-dir", data.string()}, {}, err, &in, &out);
  const std::string line = "wait 1\n" + command + "\n";
  if (::write(in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) Fail("write to the game");
  std::string pending;
  std::optional<std::string> answer = ReadUntil(out, "{", pending);
  if (answer) answer = ReadUntil(out, "{", pending);
  ::kill(pid, SIGKILL);
  Wait(pid);
  ::close(in);
  ::close(out);
  if (!answer) Fail("no answer to " + command);
  return *answer;
}

int BotKilledAfterStageTwo(const fs::path& work) {
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path data = work / "data";
  int in = -1, out = -1;
  const pid_t pid = Start({program, "bot", "--stages", "1-3", "--seed", "1", "--data-dir", data.string()}, {},
                          work / "bot.stderr", &in, &out);
  std::string pending;
  const std::optional<std::string> first = ReadUntil(out, "stage 1:", pending);
  const std::optional<std::string> line = first ? ReadUntil(out, "stage 2:", pending) : std::nullopt;
  ::kill(pid, SIGKILL);
  const Ended end = Wait(pid);
  ::close(in);
  ::close(out);
  if (!line) Fail("the bot printed no line for stage 2");
  if (!end.killed) Fail("the bot ended before the kill");
  static const std::regex level(R"(level (\d+))");
  std::smatch m;
  if (!std::regex_search(*line, m, level)) Fail("no level in: " + *line);
  const std::string want = m[1];
  // The experience of both wins, as the lines report it.
  static const std::regex gained(R"(\+(\d+) experience)");
  std::smatch g1, g2;
  if (!std::regex_search(*first, g1, gained) || !std::regex_search(*line, g2, gained))
    Fail("no experience in the bot's lines");
  const std::string experience = std::to_string(std::stoi(g1[1]) + std::stoi(g2[1]));
  const bool threeStars = line->find("3 stars") != std::string::npos;
  std::printf("crash_faults: killed the bot after \"%s\"\n", line->c_str());
  const fs::path err = work / "next.stderr";
  const struct {
    const char* command;
    std::string answer;
  } checks[] = {
      {"expect stages.0.status == COMPLETE", ""},
      {"expect stages.0.complete == true", ""},
      {"expect stages.1.status == COMPLETE", ""},
      {"expect stages.1.complete == true", ""},
      {"expect stages.2.status == AVAILABLE", ""},
      {"expect profile.p_level == ", want},
      {"expect profile.p_totalXP == ", experience},
      {"expect stages.1.noDamage == ", threeStars ? "true" : "false"},
      {"expect stages.1.destroyMeter == ", threeStars ? "true" : "false"},
  };
  for (const auto& c : checks) {
    const std::string command = std::string(c.command) + c.answer;
    const std::string answer = AskOnce(data, command, err);
    if (answer.find("\"ok\":true") == std::string::npos)
      Fail("after the kill, \"" + command + "\" answered " + answer);
  }
  std::printf(
      "crash_faults: the next start shows stages 1 and 2 complete with their stars, stage 3 open, level %s, "
      "%s experience\n",
      want.c_str(), experience.c_str());
  return 0;
}

int SecondGameIsRefused(const fs::path& work) {
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path data = work / "data";
  int in = -1, out = -1;
  const pid_t first =
      Start({program, "--control", "--data-dir", data.string()}, {}, work / "first.stderr", &in, &out);
  // The first one saves at a shop confirm (behind the frame; `background` waits for it), then waits.
  const std::string commands =
      "wait 1\npress buttonShop\nwait 0.5\npress shopItem_0\nwait 0.5\npress shop_buttonConfirm\nwait 0.5\n"
      "background\nstate profile.playerItems\n";
  if (::write(in, commands.data(), commands.size()) != static_cast<ssize_t>(commands.size())) Fail("write");
  std::string pending;
  for (int i = 0; i < 8; ++i)
    if (!ReadUntil(out, "{", pending)) Fail("the first game did not answer");
  const Files before = Take(data);
  const fs::path err = work / "second.stderr";
  const int code = Run({program, "--script", "/dev/null", "--data-dir", data.string()}, err);
  const std::string message = ReadBytes(err);
  if (code != 3) Fail("the second game exited with " + std::to_string(code) + ", not 3: " + message);
  if (message.find("Another Six Lanes is running on the data folder") == std::string::npos)
    Fail("the second game did not say why: " + message);
  if (Take(data) != before) Fail("the second game changed the first one's files");
  const std::string quit = "quit\n";
  if (::write(in, quit.data(), quit.size()) != static_cast<ssize_t>(quit.size())) Fail("write");
  ::close(in);
  const Ended end = Wait(first);
  ::close(out);
  if (end.code != 0) Fail("the first game did not end cleanly");
  std::printf("crash_faults: the second game on one data folder was refused (exit 3: %s)\n",
              message.substr(0, message.find('\n')).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[2]) == "--two") {
    program = fs::absolute(argv[1]).string();
    return SecondGameIsRefused(fs::absolute(argv[3]));
  }
  if (argc == 4 && std::string(argv[2]) == "--bot") {
    program = fs::absolute(argv[1]).string();
    return BotKilledAfterStageTwo(fs::absolute(argv[3]));
  }
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: crash_faults PROGRAM SCRIPTS WORKDIR [MONO ASSEMBLY]\n");
    return 2;
  }
  program = fs::absolute(argv[1]).string();
  const fs::path scripts = fs::absolute(argv[2]);
  const fs::path work = fs::absolute(argv[3]);
  const std::optional<std::string> mono = argc == 6 ? std::optional<std::string>(argv[4]) : std::nullopt;
  const std::string assembly = argc == 6 ? argv[5] : "";
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path err = work / "last.stderr";

  for (const Scenario& sc : kScenarios) {
    const char* scenario = sc.name;
    const fs::path base = work / scenario / "base";
    const fs::path data = work / scenario / "data";
    fs::create_directories(base);
    if (Run({program, "--script", (scripts / "setup.txt").string(), "--data-dir", base.string()}, err) != 0)
      Fail(std::string("the set-up of ") + scenario + " failed; see " + err.string());
    const Files before = Take(base);

    std::vector<std::pair<Label, Files>> kills;
    std::optional<Files> finished;
    for (long k = 1; !finished; ++k) {
      if (k > 2000) Fail(std::string(scenario) + " did not end by itself within 2000 steps");
      CopyFolder(base, data);
      const pid_t pid = Start({program, "--script", (scripts / (std::string(scenario) + ".txt")).string(),
                               "--data-dir", data.string()},
                              {"SIXLANES_FAULT_AFTER=" + std::to_string(k)}, err);
      const Ended end = Wait(pid);
      if (!end.killed) {
        if (end.code != 0) Fail(std::string(scenario) + " failed without a fault; see " + err.string());
        finished = Take(data);
        break;
      }
      const Label label = ParseFault(err, k);
      NextStart(data, work / "next.stderr");
      if (fs::exists(data / "save-commit")) Fail("the next start left the commit record behind");
      for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().find(".corrupt") != std::string::npos)
          Fail("a file was moved aside as unreadable after step " + std::to_string(k) + " of " + scenario);
      kills.push_back({label, Take(data)});
    }

    // What each committed group left: the folder after its last step.
    std::map<int, Files> after;
    for (const auto& [label, files] : kills)
      if (label.committed) after[label.group] = files;
    int groups = 0, multi = 0;
    for (size_t k = 0; k < kills.size(); ++k) {
      const auto& [label, files] = kills[k];
      groups = std::max(groups, label.group);
      const Files* expected = &before;
      if (label.committed)
        expected = &after.at(label.group);
      else if (label.group > 1) {
        auto it = after.find(label.group - 1);
        if (it == after.end()) Fail("save group " + std::to_string(label.group - 1) + " never committed");
        expected = &it->second;
      }
      for (size_t i = 0; i < kFiles.size(); ++i)
        if (files[i] != (*expected)[i])
          Fail(std::string(scenario) + ": after a kill at step " + std::to_string(k + 1) + " (save group " +
               std::to_string(label.group) + (label.committed ? ", committed" : ", not committed") + ") " +
               kFiles[i] + " is not the one of the last committed group: the group is mixed");
    }
    if (after.empty() || *finished != after.rbegin()->second)
      Fail(std::string(scenario) + ": the run that ended by itself left other files than its last group");
    // Groups that changed more than one file: the point of the test.
    const Files* previous = &before;
    for (const auto& [group, files] : after) {
      int changed = 0;
      for (size_t i = 0; i < kFiles.size(); ++i) changed += files[i] != (*previous)[i];
      multi += changed > 1;
      previous = &files;
    }
    if (sc.severalFiles && multi == 0)
      Fail(std::string(scenario) + " changed no two files in one save group");

    // Every version of every file, decoded by our tool and, when given, by .NET's deserializer.
    std::set<std::string> seen;
    std::vector<std::string> monoArgs = {*(mono ? mono : std::optional<std::string>("")), assembly, "load"};
    const fs::path versions = work / scenario / "versions";
    fs::create_directories(versions);
    auto check = [&](const Files& files) {
      for (size_t i = 0; i < kFiles.size(); ++i) {
        if (!seen.insert(std::to_string(i) + files[i]).second || files[i] == "(missing)") continue;
        const fs::path file = versions / (std::to_string(seen.size()) + "_" + kFiles[i]);
        std::ofstream(file, std::ios::binary) << files[i];
        if (Run({program, "save", "check", file.string()}, err) != 0)
          Fail("save check refuses " + file.string() + ": " + ReadBytes(err));
        monoArgs.push_back(file.string());
      }
    };
    check(before);
    for (const auto& kill : kills) check(kill.second);
    if (mono && Run(monoArgs, err) != 0) Fail(".NET's deserializer refuses a file: " + ReadBytes(err));

    std::printf(
        "crash_faults: %-11s %3zu kill points over %d save groups (%d of them changing several files): "
        "each next start read a whole group; %zu file versions read by save check%s\n",
        scenario, kills.size(), groups, multi, monoArgs.size() - 3, mono ? " and .NET" : "");
  }
  return 0;
}
