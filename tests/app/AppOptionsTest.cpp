/*
 * Feeds made-up command lines to the option parser and checks what comes out: filled-in options
 * for good input, an exact message for bad input. Both tests go through one helper that builds the
 * argument array, so the cases list just what a user would type after the program name. A result
 * carries its options beside an optional error, and the tests check that error before they read
 * either the options or the message.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/AppOptions.h"

namespace sl::app {
namespace {

ParseResult Parse(std::vector<const char*> args) {
  // The program's name takes the first place, as in a real argv, so `Parse({})` passes a count of
  // 1 and stands for a start without options. The vector is taken by value, so the insertion
  // leaves the caller's list as it was.
  args.insert(args.begin(), "sixlanes");
  return ParseArguments(static_cast<int>(args.size()), args.data());
}

TEST(AppOptions, ReadsEveryOption) {
  auto r = Parse({"--headless", "--frames", "120", "--seed", "7", "--dt", "0.4", "--data-dir", "/tmp/x",
                  "--script", "s.txt", "--verbose", "--dev", "--size", "960x540"});
  // The streamed `*r.error` is evaluated when the assertion fails, which is when there is an error
  // to read.
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_FLOAT_EQ(r.options.dt, 0.4f);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.script, "s.txt");
  EXPECT_TRUE(r.options.verbose);
  EXPECT_TRUE(r.options.dev);
  EXPECT_FALSE(Parse({}).options.dev);  // developer keys are off unless asked for
  EXPECT_EQ(r.options.width, 960);
  EXPECT_EQ(r.options.height, 540);
  EXPECT_EQ(Parse({}).options.width, 540) << "the phone's portrait screen by default";
  EXPECT_EQ(Parse({}).options.height, 960);
  // Two special values must stay apart: -1 means the option was not given, 0 means `auto` was
  // asked for. Real scales run from 0.5 to 1, so neither can be mistaken for one.
  EXPECT_EQ(Parse({}).options.sceneScale, -1) << "left to the kind of run";
  EXPECT_EQ(Parse({"--scene-scale", "auto"}).options.sceneScale, 0);
  EXPECT_EQ(Parse({"--scene-scale", "0.75"}).options.sceneScale, 0.75f);
  auto rec = Parse({"--record", "r.replay"});
  EXPECT_EQ(rec.options.record, "r.replay");
  auto rep = Parse({"--replay", "r.replay", "--force", "--window"});
  EXPECT_EQ(rep.options.replay, "r.replay");
  EXPECT_TRUE(rep.options.force && rep.options.window);
  auto bench = Parse({"--bench-render", "--field"});
  ASSERT_FALSE(bench.error) << *bench.error;
  EXPECT_TRUE(bench.options.benchRender && bench.options.field);
}

TEST(AppOptions, RejectsBadInputWithAMessage) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  const std::array cases = {
      Case{{"--frames"}, "--frames needs a value"},                     // value missing at the end
      Case{{"--frames", "ten"}, "--frames needs a whole number >= 0"},  // not a number
      Case{{"--frames", "-3"}, "--frames needs a whole number >= 0"},   // negative
      Case{{"--dt", "0"}, "--dt needs seconds between 0 and 1"},        // a frame must take time
      Case{{"--dt", "2.5"}, "--dt needs seconds between 0 and 1"},      // absurdly long frame
      Case{{"--seed", "1x"}, "--seed needs a whole number >= 0"},       // trailing garbage
      Case{{"--fly"}, "unknown option: --fly"},
      Case{{"--field"}, "--field needs --bench-render"},  // the field is only a benchmark
      Case{{"--passes"}, "--passes needs --bench-render"},
      Case{{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
      Case{{"--record"}, "--record needs a value"},
      Case{{"--scene-scale", "0.3"}, "--scene-scale needs auto or a number from 0.5 to 1"},  // too soft
      Case{{"--scene-scale", "1.5"},
           "--scene-scale needs auto or a number from 0.5 to 1"},  // no supersampling
      Case{{"--scene-scale", "half"}, "--scene-scale needs auto or a number from 0.5 to 1"},
      Case{{"--size", "540"}, "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each"},
      Case{{"--size", "540x"}, "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each"},
      Case{{"--size", "0x960"}, "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each"},
      Case{{"--size", "540x99999"}, "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each"},
      Case{{"--size", "-540x960"}, "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each"},
  };
  for (const auto& c : cases) {
    auto r = Parse(c.args);
    // Stops the test here if there is no error, because the next line dereferences it.
    ASSERT_TRUE(r.error) << c.message;
    // The whole message is compared, so a change of wording in the parser has to be made in the
    // table too.
    EXPECT_EQ(*r.error, c.message);
  }
}

}  // namespace
}  // namespace sl::app
