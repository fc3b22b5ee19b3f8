#pragma once
#include <iosfwd>
#include <string>

#include "app/automation/CommandInterpreter.h"

namespace sl::app {

/// Runs every line of a script; a failing line is printed to `err` with its number and the run goes
/// on. Returns 0 when every command succeeded and every expect held, 1 otherwise.
int RunScript(std::istream& script, const std::string& scriptName, CommandInterpreter& interpreter,
              std::ostream& err);

/// Reads commands from `in` until it ends or `quit`, answering each with one line of JSON on `out`.
void RunControl(std::istream& in, std::ostream& out, CommandInterpreter& interpreter);

}  // namespace sl::app
