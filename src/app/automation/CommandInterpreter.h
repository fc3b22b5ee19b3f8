#pragma once
// One command language for scripted runs (--script) and the control channel (--control).
// Each line is one command; the result is a JSON object: {"ok":true,...} or {"ok":false,"error":...}.
// A command that cannot be parsed or names nothing changes nothing.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/SceneDriver.h"
#include "engine/util/Log.h"

namespace sl {
class Scene;
}

namespace sl::app {

struct CommandResult {
  bool ok = true;
  nlohmann::json data = nlohmann::json::object();  // extra members of the answer
  std::string error;
  bool quit = false;  // the session should end after this command

  nlohmann::json ToJson() const;
};

class CommandInterpreter {
 public:
  /// Adds members to the `state` object; the game registers one for its own state.
  using StateProvider = std::function<void(Scene&, nlohmann::json&)>;
  /// Writes a PNG of the current frame; absent when there is no window.
  using ScreenshotFn = std::function<bool(const std::string& file, std::string& error)>;

  explicit CommandInterpreter(SceneDriver& driver);
  ~CommandInterpreter();
  CommandInterpreter(const CommandInterpreter&) = delete;
  CommandInterpreter& operator=(const CommandInterpreter&) = delete;

  void AddStateProvider(StateProvider provider) { providers_.push_back(std::move(provider)); }
  void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }

  using Words = std::vector<std::string>;
  /// One command of the language: its name, the form a usage error shows, and what runs it. The
  /// handler gets the words after the name and answers nullopt when they do not fit the form.
  struct Command {
    std::string_view name;
    std::string_view usage;
    std::optional<CommandResult> (CommandInterpreter::*run)(const Words& args);
  };
  /// Every command the interpreter knows, in the order the README lists them.
  static std::span<const Command> Commands();
  static const Command* FindCommand(std::string_view name);

  /// Runs one line. Blank lines and comments (from '#') succeed and do nothing.
  CommandResult Execute(const std::string& line);
  /// The whole state as the `state` command reports it.
  nlohmann::json State();
  /// Whether `quit` has run (the quit saves are done; the session should end).
  bool hasQuit() const { return quit_; }

  /// Log lines kept for `log` at most; later ones are counted, not kept, until the next `log`.
  static constexpr size_t kMaxLogLines = 10000;
  /// Sound starts kept for `sounds` at most, likewise.
  static constexpr size_t kMaxSounds = 10000;
  /// The most frames one `frames` or `wait` may run; more is refused before any runs.
  static constexpr long long kMaxFrames = 10'000'000;
  /// The deepest nesting of arrays and objects an `expect` value may have.
  static constexpr size_t kMaxValueDepth = 256;

 private:
  // The commands' handlers (see Commands()).
  std::optional<CommandResult> Seed(const Words& w);
  std::optional<CommandResult> FrameTime(const Words& w);
  std::optional<CommandResult> RunFrames(const Words& w);
  std::optional<CommandResult> Wait(const Words& w);
  template <void (SceneDriver::*Act)(float, float)>
  std::optional<CommandResult> Point(const Words& w);
  std::optional<CommandResult> Swipe(const Words& w);
  std::optional<CommandResult> KeyPress(const Words& w);
  std::optional<CommandResult> RightClick(const Words& w);
  std::optional<CommandResult> Press(const Words& w);
  std::optional<CommandResult> Buttons(const Words& w);
  std::optional<CommandResult> Texts(const Words& w);
  std::optional<CommandResult> Inspect(const Words& w);
  std::optional<CommandResult> StateCommand(const Words& w);
  std::optional<CommandResult> Expect(const Words& w);
  std::optional<CommandResult> LogCommand(const Words& w);
  std::optional<CommandResult> Sounds(const Words& w);
  std::optional<CommandResult> Vibrations(const Words& w);
  std::optional<CommandResult> Video(const Words& w);
  std::optional<CommandResult> Screenshot(const Words& w);
  std::optional<CommandResult> Background(const Words& w);
  std::optional<CommandResult> Foreground(const Words& w);
  std::optional<CommandResult> Quit(const Words& w);

  SceneDriver& driver_;
  std::vector<StateProvider> providers_;
  ScreenshotFn screenshot_;
  std::vector<std::string> logLines_;
  size_t droppedLogLines_ = 0;
  nlohmann::json sounds_ = nlohmann::json::array();
  size_t droppedSounds_ = 0;
  uint64_t vibrationsSeen_ = 0;  // requests to the device already reported (its running count)
  bool quit_ = false;
  Log::Sink previousSink_;
};

/// The value at a dotted path ("profile.p_level", "panels.MainMenu"), or null when absent.
const nlohmann::json* FindPath(const nlohmann::json& root, const std::string& path);

}  // namespace sl::app
