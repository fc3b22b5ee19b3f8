// The stand-ins the browser build uses for the floating-point <charconv> must read and write numbers
// exactly as the standard library does on the desktop, or the two builds would disagree on content
// and answers.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

#include "engine/util/Compat.h"

namespace sl {
namespace {

// Each text goes through both parsers, first as float and then as double, and the standard
// library's own answer is the expectation, so a case added here needs no worked result.
TEST(Compat, StrtodFallbackReadsFloatsAsFromCharsDoes) {
  const char* cases[] = {"1.5",
                         "-0.25",
                         "0",
                         "-0",
                         "1e3",
                         "2.5E-2",
                         ".5",
                         "5.",
                         "1.5x",
                         "+1",
                         " 1",
                         "",
                         "-",
                         "abc",
                         "0x10",
                         "inf",
                         "-inf",
                         "nan",
                         "1e40",
                         "1e-50",
                         "3.4028234e38",
                         "0.1",
                         "12345678901234567890",
                         "1,5"};
  for (const char* text : cases) {
    const char* end = text + std::strlen(text);
    // Both start at -7, which no case spells, so a parser that reports success without storing a
    // number is caught by the comparison.
    float want = -7, got = -7;
    auto expected = std::from_chars(text, end, want);
    auto actual = compat::detail::StrtodFromChars(text, end, got);
    SCOPED_TRACE(text);
    EXPECT_EQ(actual.ec, expected.ec);
    // A rejected text is compared by error code alone; end pointer and value count only on
    // success.
    if (expected.ec == std::errc()) {
      EXPECT_EQ(actual.ptr - text, expected.ptr - text);
      // Comparing bits tells -0 from 0 and lets a NaN match itself; == would get both wrong.
      EXPECT_EQ(compat::BitCast<uint32_t>(got), compat::BitCast<uint32_t>(want));
    }
    // Doubles need their own check: 1e40 exceeds the largest float, about 3.4e38, but is an
    // ordinary double, so it fails above and yields a value here.
    double wantD = -7, gotD = -7;
    auto expectedD = std::from_chars(text, end, wantD);
    auto actualD = compat::detail::StrtodFromChars(text, end, gotD);
    EXPECT_EQ(actualD.ec, expectedD.ec);
    if (expectedD.ec == std::errc()) {
      EXPECT_EQ(compat::BitCast<uint64_t>(gotD), compat::BitCast<uint64_t>(wantD));
    }
  }
}

TEST(Compat, ShortestFloatTextHasTheStandardOnesValue) {
  const float cases[] = {0.1f,          1.0f / 3.0f, 100.0f,     1e20f, 1.17549435e-38f,
                         3.4028234e38f, -2.5f,       123456.789f};
  for (float f : cases) {
    char mine[48], theirs[48];
    auto m = compat::ToCharsShortest(mine, mine + sizeof mine, f);
    auto t = std::to_chars(theirs, theirs + sizeof theirs, f);
    ASSERT_EQ(m.ec, std::errc());
    // The standard writer adds no terminating zero, so the strings are cut at the returned
    // pointers.
    const std::string text(mine, m.ptr), standard(theirs, t.ptr);
    SCOPED_TRACE(text + " vs " + standard);
    EXPECT_EQ(std::stof(text), f);
    EXPECT_EQ(std::stod(text), std::stod(standard));  // the same shortest value, maybe spelt otherwise
  }
  // One eighth cannot be written in two characters, so the writer has to report the lack of room.
  char tiny[2];
  EXPECT_EQ(compat::ToCharsShortest(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace sl
