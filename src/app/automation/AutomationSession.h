#pragma once
// One automation run of the game: a driver at the run's frame time and the command interpreter with
// the game's state registered. The headless runner and the window runner both start scripts and the
// control channel through this.
//
// A window runner builds its scene, makes a session on it, then calls
//   session.driver().SetFrameHook(fn)        // render and present every frame the commands run
//   session.interpreter().SetScreenshot(fn)   // so `screenshot FILE` works
// and RunScriptFile or RunControlChannel.
#include <iosfwd>
#include <string>

#include "app/automation/CommandInterpreter.h"
#include "engine/automation/SceneDriver.h"

namespace sl {
class Scene;
}

namespace sl::app {

class AutomationSession {
 public:
  /// Starts capturing the log for `log` at once, so lines of a scene built afterwards count too.
  AutomationSession(Scene& scene, float frameSeconds);

  CommandInterpreter& interpreter() { return interpreter_; }
  SceneDriver& driver() { return driver_; }

  /// Runs the script at `path` (see RunScript). 0: every command succeeded and every expect held;
  /// 1: some line failed; 2: the file could not be opened (nothing ran). The quit saves run at the
  /// end when the script did not `quit` itself.
  int RunScriptFile(const std::string& path, std::ostream& out, std::ostream& err);
  /// The control channel (see RunControl) until `quit` or the end of `in`; the quit saves run either
  /// way, as closing the window would. Returns 0.
  int RunControlChannel(std::istream& in, std::ostream& out);

 private:
  void FinishWithQuit();

  SceneDriver driver_;
  CommandInterpreter interpreter_;
};

}  // namespace sl::app
