#pragma once
// `sixlanes bot`: the bot plays stages headless (or in a window, to watch) from a fresh profile or
// a given one, and `--report DIR` writes the balance report of a whole career.
#include <cstdint>
#include <optional>
#include <string>

namespace sl::app::bot {

struct BotOptions {
  int firstStage = 1, lastStage = 10;  // 1-based, both included
  bool stagesGiven = false;
  int attempts = 5;  // per stage
  uint32_t seed = 1;
  std::string dataDir;  // empty: a fresh profile in a temporary folder
  std::string contentDir;
  std::string reportDir;  // --report: stages 1-100 unless --stages says otherwise
  bool window = false;
  std::string screenshotDir;      // --screenshots: window pictures go here
  double screenshotSeconds = 10;  // one every this much game time
  std::string record;             // --record: a replay of the bot's run
  bool endless = false;           // --endless: one endless run (with --report: seeds 1-20, two profiles)
  bool help = false;
};

struct BotParse {
  BotOptions options;
  std::optional<std::string> error;
};

/// Parses the arguments after `bot` (argv[1] is "bot").
BotParse ParseBotArguments(int argc, const char* const* argv);
const char* BotHelpText();

/// Runs `sixlanes bot ...`: 0 when every stage of the range was won, 1 when one was not (the
/// career stops there, since the next stage stays locked), 2 for a bad command line.
int RunBot(int argc, char** argv);

}  // namespace sl::app::bot
