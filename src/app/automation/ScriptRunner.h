#pragma once
#include <iosfwd>
#include <string>

#include "app/automation/CommandInterpreter.h"

namespace sl::app {

/// Runs every line of a script until its end or `quit`. The answer of a command that reports
/// something (`state`, `log`) goes to `out` as one JSON line; a failing line goes to `err` as
/// "NAME:LINE: problem" followed by the line, and the run goes on. Returns 0 when every command
/// succeeded and every expect held, 1 otherwise.
int RunScript(std::istream& script, const std::string& scriptName, CommandInterpreter& interpreter,
              std::ostream& out, std::ostream& err);

/// Reads commands from `in` until it ends or `quit`, answering each with exactly one line of JSON on
/// `out` (blank and comment lines too). A failure's answer carries the input line number as "line".
void RunControl(std::istream& in, std::ostream& out, CommandInterpreter& interpreter);

}  // namespace sl::app
