/*
 * Drives one scene by text commands, from a script file or a control stream, through an
 * interpreter that works on the session's driver. Both ways end by making sure quit has been
 * executed, except when the script cannot be opened.
 */
#include "app/automation/AutomationSession.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/automation/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "game/scene/StateReport.h"

namespace sl::app {

AutomationSession::AutomationSession(Scene& scene, float frameSeconds)
    : driver_(scene, frameSeconds), interpreter_(driver_) {
  interpreter_.AddStateProvider(WriteGameState);
}

int AutomationSession::RunScriptFile(const std::string& path, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::ifstream file;
  // A folder opens as an empty stream on some systems; it is no script either.
  if (!std::filesystem::is_directory(path, ec)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    err << "sixlanes: cannot open script " << path << "\n";
    return 2;
  }
  int code = RunScript(file, path, interpreter_, out, err);
  // Runs after failed lines as well and leaves the script's exit code as it is.
  FinishWithQuit();
  return code;
}

int AutomationSession::RunControlChannel(std::istream& in, std::ostream& out) {
  RunControl(in, out, interpreter_);
  FinishWithQuit();
  return 0;
}

void AutomationSession::FinishWithQuit() {
  // Skipped when the commands already quit, so it is not executed twice.
  if (!interpreter_.hasQuit()) interpreter_.Execute("quit");
}

}  // namespace sl::app
