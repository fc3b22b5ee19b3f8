#include "app/automation/ScriptRunner.h"

#include <istream>
#include <ostream>

namespace sl::app {

int RunScript(std::istream& script, const std::string& scriptName, CommandInterpreter& interpreter,
              std::ostream& err) {
  int failures = 0;
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    CommandResult r = interpreter.Execute(line);
    if (!r.ok) {
      ++failures;
      err << scriptName << ":" << number << ": " << r.error << "\n    " << line << "\n";
    }
    if (r.quit) break;
  }
  return failures == 0 ? 0 : 1;
}

void RunControl(std::istream& in, std::ostream& out, CommandInterpreter& interpreter) {
  for (std::string line; std::getline(in, line);) {
    CommandResult r = interpreter.Execute(line);
    out << r.ToJson().dump() << "\n" << std::flush;
    if (r.quit) break;
  }
}

}  // namespace sl::app
