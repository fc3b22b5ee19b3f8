// The replay file's reader: what it takes round-trips through the writer; what it refuses, it
// refuses with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/replay/ReplayFile.h"

namespace sl::replay {
namespace {

// A valid replay that the refusal cases damage in one place, so its parts must agree: the runs of
// 2 and 58 frames put the events at frame 2 and the checks at frame 60, and both checks carry two
// hashes for the two sections. Tests reach entries by index, so a change of order here breaks
// them.
Replay Sample() {
  Replay r;
  r.header.version = "1.2.3";
  r.header.build = "fedcba9876543210";
  r.header.content = "0123456789abcdef";
  // Above the signed 32-bit maximum, so a reader that went through a signed or narrower type would
  // show.
  r.header.seed = 0xfffffffe;
  r.header.source = "script";
  r.header.sections = {"core", "tank"};
  // The explicit length 3 keeps the bytes after the leading zero; built from the bare literal, the
  // string would be empty.
  r.files = {{"prefs.json", "{}"}, {"player_data_save.dat", std::string("\0\1\2", 3)}};
  r.entries = {FrameRun{2, 1.0f / 60}, Event{2, 2, 0, 10.5f, -3}, Event{2, 34, -7, 0, 0},
               FrameRun{58, 1.0f / 30}, Check{60, {1, 0xffffffff}}};
  r.end = End{Check{60, {3, 4}}, R"({"level":2})"};
  return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const Replay r = Sample();
  Replay back;
  std::string error;
  ASSERT_TRUE(Parse(Encode(r), back, error)) << error;
  EXPECT_EQ(back.header.seed, 0xfffffffeu);
  EXPECT_EQ(back.header.build, r.header.build);
  EXPECT_EQ(back.header.sections, r.header.sections);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[1].bytes, r.files[1].bytes);
  // The reader adds up the runs itself: 2 + 58.
  EXPECT_EQ(back.frames, 60u);
  ASSERT_EQ(back.entries.size(), r.entries.size());
  EXPECT_EQ(std::get<Event>(back.entries[2]).id, -7);
  EXPECT_FLOAT_EQ(std::get<FrameRun>(back.entries[3]).dt, 1.0f / 30);
  ASSERT_TRUE(back.end);
  EXPECT_EQ(back.end->result, R"({"level":2})");
  // Comparing the encoded bytes also covers the fields not checked one by one above.
  EXPECT_EQ(Encode(back), Encode(r));
}

TEST(ReplayFile, ACutOffRecordingReadsAsFarAsItsLastWholeRecord) {
  Replay r = Sample();
  // Without the end, the check is the last record, so losing three bytes damages that one alone
  // and both frame runs still count.
  r.end.reset();
  const std::string bytes = Encode(r);
  Replay back;
  std::string error;
  ASSERT_TRUE(Parse(bytes.substr(0, bytes.size() - 3), back, error)) << error;
  EXPECT_TRUE(back.partialRecord);
  EXPECT_FALSE(back.end);
  EXPECT_EQ(back.frames, 60u);
  EXPECT_EQ(back.entries.size(), r.entries.size() - 1);  // the check was cut
}

TEST(ReplayFile, RefusesBrokenFilesWithAReason) {
  struct Case {
    // The bytes are built only when the case runs, and the error is a fragment to be found within
    // the reader's message.
    const char* name;
    std::function<std::string()> bytes;
    const char* error;
  };
  const Case cases[] = {
      {"not a replay", [] { return std::string("hello"); }, "not a replay file"},
      {"later format",
       [] {
         std::string b = Encode(Sample());
         // The byte at offset 8 carries the format number, which the message then quotes.
         b[8] = 9;
         return b;
       },
       "replay format 9"},
      {"no header", [] { return EncodeStart(); }, "no header"},
      {"frames before the header",
       [] {
         std::string b = EncodeStart();
         AppendFrames(b, {1, 0.1f});
         return b;
       },
       "does not begin with its header"},
      {"event out of step",
       [] {
         Replay r = Sample();
         // Two frames have already run when this event is read, so frame 1 lies in the past.
         std::get<Event>(r.entries[1]).frame = 1;
         return Encode(r);
       },
       "does not follow the frames"},
      {"unknown event kind",
       [] {
         Replay r = Sample();
         // The sample's own kinds, 2 and 34, are accepted, so being known is not a matter of
         // staying below some limit.
         std::get<Event>(r.entries[1]).kind = 20;
         return Encode(r);
       },
       "unknown kind 20"},
      {"time step out of range",
       [] {
         Replay r = Sample();
         std::get<FrameRun>(r.entries[0]).dt = 5;
         return Encode(r);
       },
       "time step"},
      {"a path for a file name",
       [] {
         Replay r = Sample();
         r.files[0].name = "../prefs.json";
         return Encode(r);
       },
       "plain file name"},
      {"hashes not one per section",
       [] {
         Replay r = Sample();
         // Entry 4 is the check at frame 60; it now has three hashes for two sections.
         std::get<Check>(r.entries[4]).hashes.push_back(5);
         return Encode(r);
       },
       "one hash per section"},
      {"a record after the end",
       [] {
         std::string b = Encode(Sample());
         AppendFrames(b, {1, 0.1f});
         return b;
       },
       "follows the end"},
      {"another game",
       [] {
         Replay r = Sample();
         // The sample leaves this field at its default, which the reader accepts.
         r.header.game = "other";
         return Encode(r);
       },
       "not a Six Lanes replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay out;
    std::string error;
    EXPECT_FALSE(Parse(c.bytes(), out, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sl::replay
