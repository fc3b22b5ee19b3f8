/*
 * Feeds a stream to CommandInterpreter::Execute line by line: RunScript tallies failures and
 * prints just the answers that carry data, while RunControl answers each line before it reads the
 * next. Neither saves when the input ends without `quit`; that is left to the caller.
 */
#include "app/automation/ScriptRunner.h"

#include <istream>
#include <ostream>

// Bad UTF-8 in a line (a name, a file) must not stop the session: dump replaces it.

namespace sl::app {

int RunScript(std::istream& script, const std::string& scriptName, CommandInterpreter& interpreter,
              std::ostream& out, std::ostream& err) {
  int failures = 0;
  // Blank lines count too, so the number matches the one an editor shows.
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // scripts written on Windows
    CommandResult r = interpreter.Execute(line);
    if (!r.ok) {
      ++failures;
      err << scriptName << ":" << number << ": " << r.error << "\n    " << line << "\n";
    } else if (!r.data.empty()) {
      out << r.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    if (r.quit) break;
  }
  out << std::flush;
  return failures == 0 ? 0 : 1;
}

void RunControl(std::istream& in, std::ostream& out, CommandInterpreter& interpreter) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CommandResult r = interpreter.Execute(line);
    nlohmann::json answer = r.ToJson();
    if (!r.ok) answer["line"] = number;
    // Flushed per line, since a client that waits for this answer before sending more would
    // otherwise hang.
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
    if (r.quit) break;
  }
}

}  // namespace sl::app
