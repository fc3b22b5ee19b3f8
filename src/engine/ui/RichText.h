#pragma once
// Rich text markup of interface labels: <b>, <i>, <color=#RRGGBB> or #RRGGBBAA, <size=N>, each
// closed by its end tag. Tags nest; a tag that is not understood, or an end tag without its start,
// stays in the text as written, so a stray '<' never swallows text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace sl::RichText {

/// Fills `plain` with the visible text and `runs` with its styled stretches (adjacent stretches
/// of equal style merged). Reuses the capacity of both.
void Parse(std::string_view markup, std::string& plain, std::vector<TextRun>& runs);

}  // namespace sl::RichText
