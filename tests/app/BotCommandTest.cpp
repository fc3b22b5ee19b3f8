// The bot's command line: the options it takes and the one error each bad one gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/BotCommand.h"

namespace sl::app::bot {
namespace {

// The array starts with two words, the program and its "bot" subcommand, so the options under test
// begin at index 2.
BotParse Parse(std::vector<const char*> args) {
  args.insert(args.begin(), {"sixlanes", "bot"});
  return ParseBotArguments(static_cast<int>(args.size()), args.data());
}

TEST(BotCommand, ParsesItsOptionsAndNamesTheBadOne) {
  BotParse ok =
      Parse({"--stages", "40-50", "--attempts", "3", "--seed", "7", "--window", "--screenshots", "shots"});
  ASSERT_FALSE(ok.error) << *ok.error;
  // "40-50" is split at the dash into the first and last stage.
  EXPECT_EQ(ok.options.firstStage, 40);
  EXPECT_EQ(ok.options.lastStage, 50);
  EXPECT_EQ(ok.options.attempts, 3);
  EXPECT_EQ(ok.options.seed, 7u);
  EXPECT_TRUE(ok.options.window);
  EXPECT_EQ(ok.options.screenshotDir, "shots");
  // A report without a range plays the whole career.
  BotParse report = Parse({"--report", "out"});
  ASSERT_FALSE(report.error);
  EXPECT_EQ(report.options.firstStage, 1);
  EXPECT_EQ(report.options.lastStage, 100);

  // Each entry holds only a fragment of the expected message. The three ranges fail for different
  // reasons: 0 lies below the first stage, 5-2 runs backwards, and 101 lies past stage 100. A
  // screenshot folder is refused unless --window is given too.
  struct Bad {
    std::vector<const char*> args;
    const char* error;
  } bad[] = {
      {{"--stages", "0-3"}, "--stages needs A-B"},
      {{"--stages", "5-2"}, "--stages needs A-B"},
      {{"--stages", "1-101"}, "--stages needs A-B"},
      {{"--attempts", "0"}, "--attempts needs"},
      {{"--seed"}, "--seed needs a value"},
      {{"--screenshots", "shots"}, "--screenshots needs --window"},
      {{"--fast"}, "unknown option: --fast"},
  };
  for (const Bad& b : bad) {
    BotParse r = Parse(b.args);
    // Stops the test before the next line dereferences an empty error.
    ASSERT_TRUE(r.error) << b.error;
    // A substring search, so the parser may add detail around the fragment without breaking the
    // test.
    EXPECT_NE(r.error->find(b.error), std::string::npos) << *r.error;
  }
}

}  // namespace
}  // namespace sl::app::bot
