#pragma once
// One command language for scripted runs (--script) and the control channel (--control).
// Each line is one command; the result is a JSON object: {"ok":true,...} or {"ok":false,"error":...}.
// A command that cannot be parsed or names nothing changes nothing.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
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

 private:
  CommandResult Press(const std::string& name);
  CommandResult Expect(const std::vector<std::string>& args);
  CommandResult Inspect(const std::string& name);
  CommandResult Sounds();
  CommandResult Vibrations();
  CommandResult Buttons();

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
