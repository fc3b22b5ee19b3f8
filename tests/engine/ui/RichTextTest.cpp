/*
 * Checks that markup becomes plain text plus a list of styled runs. A table of cases drives the
 * parser directly, pairing each markup string with the text and runs it must give. A second test
 * goes through a label, whose plain text and runs must follow later changes to its text and its
 * rich text switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

namespace sl {
namespace {

// Positions count characters of the plain text, not of the markup: in "<b>x</b> y" the run Span(1,
// 2) is the " y" after the tags are gone.
TextRun Span(uint32_t begin, uint32_t length, bool bold = false) {
  TextRun r;
  r.begin = begin;
  r.length = length;
  r.bold = bold;
  return r;
}

TextRun Colored(TextRun r, Color c) {
  r.hasColor = true;
  r.color = c;
  return r;
}

TextRun Sized(TextRun r, float size) {
  r.size = size;
  return r;
}

struct Case {
  const char* markup;
  const char* plain;
  std::vector<TextRun> runs;
};

TEST(RichText, ParsesTagsIntoStyledRuns) {
  const Case cases[] = {
      // The stage button title: the number in bold.
      {"<b>x</b> y", "x y", {Span(0, 1, true), Span(1, 2)}},
      {"STAGE <b>12</b>", "STAGE 12", {Span(0, 6), Span(6, 2, true)}},
      {"", "", {}},
      // Nesting: colour inside bold, then bold alone again.
      {"<b>a<color=#00FF00>b</color>c</b>",
       "abc",
       {Span(0, 1, true), Colored(Span(1, 1, true), Color(0, 1, 0)), Span(2, 1, true)}},
      {"<color=#FF000080>r</color>", "r", {Colored(Span(0, 1), Color(1, 0, 0, 128 / 255.0f))}},
      {"<size=20>big</size> small", "big small", {Sized(Span(0, 3), 20), Span(3, 6)}},
      // Adjacent stretches of one style merge; empty tags leave no empty run.
      {"<b>a</b><b>b</b><i></i>", "ab", {Span(0, 2, true)}},
      // What is not understood stays as written.
      {"a < b", "a < b", {Span(0, 5)}},
      {"<u>x</u>", "<u>x</u>", {Span(0, 8)}},
      {"</b>x", "</b>x", {Span(0, 5)}},
      {"<color=red>x</color>", "<color=red>x</color>", {Span(0, 20)}},
      {"<size=-3>x", "<size=-3>x", {Span(0, 10)}},
      {"<b>unclosed", "unclosed", {Span(0, 8, true)}},
  };
  // Shared by all cases, so Parse has to replace what the last case left: the empty markup follows
  // "STAGE 12" and must give no text and no runs.
  std::string plain;
  std::vector<TextRun> runs;
  for (const Case& c : cases) {
    RichText::Parse(c.markup, plain, runs);
    EXPECT_EQ(plain, c.plain) << c.markup;
    EXPECT_EQ(runs, c.runs) << c.markup;
  }
}

TEST(RichText, LabelReparsesWhenItsTextOrModeChanges) {
  TextLabel label;
  label.text = "<b>1</b>/3";
  EXPECT_EQ(label.plainText(), "1/3");
  ASSERT_EQ(label.runs().size(), 2u);
  EXPECT_TRUE(label.runs()[0].bold);
  // Without tags one run covers the whole text; a stale parse would still show two.
  label.text = "2/3";
  EXPECT_EQ(label.plainText(), "2/3");
  EXPECT_EQ(label.runs().size(), 1u);
  label.text = "<b>x</b>";
  label.richText = false;
  EXPECT_EQ(label.plainText(), "<b>x</b>") << "markup drawn as written when rich text is off";
  EXPECT_FALSE(label.runs()[0].bold);
}

}  // namespace
}  // namespace sl
