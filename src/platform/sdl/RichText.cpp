/*
 * Turns marked-up UTF-8 into runs of one style each. The text is decoded to code points first,
 * then scanned once; an accepted tag changes the current style and closes the pending run, while a
 * rejected one stays in the text. Each kind of tag has its own stack, so a closing tag without an
 * opening one is also shown as text.
 */
#include "platform/sdl/RichText.h"

#include <charconv>
#include <cstdint>

namespace sl::sdl {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of bytes to follow: 0xC3 >> 5 is 6, so one. A stray
    // continuation byte such as 0x82 matches nothing and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= s.size()) {
        ok = false;
        break;
      }
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so decoding resumes at the very next one: a text cut off
      // after E2 82 ends in two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {
std::optional<Color> ParseColor(std::string_view v) {
  if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    uint32_t x = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), x, 16);
    // The whole value must be hex digits; "12345g" stops early and is refused.
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    if (v.size() == 6) return Color::Hex(x);
    // The last two digits are alpha: FF000080 splits into FF0000 and 128 / 255, about 0.5.
    return Color::Hex(x >> 8, static_cast<float>(x & 0xff) / 255.0f);
  }
  struct Named {
    std::string_view name;
    uint32_t rgb;
  };
  static constexpr Named names[] = {{"white", 0xffffff},  {"black", 0x000000}, {"red", 0xff0000},
                                    {"green", 0x00ff00},  {"blue", 0x0000ff},  {"yellow", 0xffeb04},
                                    {"orange", 0xffa500}, {"cyan", 0x00ffff},  {"magenta", 0xff00ff},
                                    {"grey", 0x808080},   {"gray", 0x808080},  {"purple", 0xa020f0}};
  for (const auto& n : names)
    if (n.name == v) return Color::Hex(n.rgb);
  return std::nullopt;
}
}  // namespace

void ParseRichText(std::string_view text, bool rich, std::vector<StyledRun>& out) {
  out.clear();
  std::u32string all = DecodeUtf8(text);
  struct State {
    bool bold = false;
    std::optional<Color> color;
    int size = 0;
  };
  std::vector<State> boldStack, colorStack, sizeStack;
  State cur;
  StyledRun run;
  // Stores the pending run and opens one in the style of cur. Empty runs are dropped, so adjacent
  // tags leave no gaps in the output.
  auto flush = [&] {
    if (!run.text.empty()) out.push_back(run);
    run = StyledRun{};
    run.bold = cur.bold;
    run.color = cur.color;
    run.size = cur.size;
  };
  flush();
  for (size_t i = 0; i < all.size(); ++i) {
    if (rich && all[i] == U'<') {
      size_t close = all.find(U'>', i);
      if (close != std::u32string::npos) {
        std::string tag;
        bool ascii = true;
        for (size_t k = i + 1; k < close; ++k) {
          // Narrowing could fake a tag, as U+0162 becomes 0x62, 'b', so any such character rejects
          // it.
          if (all[k] > 0x7f) ascii = false;
          tag.push_back(static_cast<char>(all[k]));
        }
        bool handled = ascii;
        State next = cur;
        if (!ascii) {
        } else if (tag == "b") {
          boldStack.push_back(cur);
          next.bold = true;
        } else if (tag == "/b" && !boldStack.empty()) {
          next.bold = false;
          boldStack.pop_back();
        } else if (tag.rfind("color=", 0) == 0) {
          if (auto c = ParseColor(std::string_view(tag).substr(6))) {
            colorStack.push_back(cur);
            next.color = c;
          } else {
            handled = false;
          }
        } else if (tag == "/color" && !colorStack.empty()) {
          // Only the colour is restored, so bold or size changed since the opening tag stays.
          next.color = colorStack.back().color;
          colorStack.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          int sz = 0;
          auto sv = std::string_view(tag).substr(5);
          auto [p, ec] = std::from_chars(sv.data(), sv.data() + sv.size(), sz);
          if (ec == std::errc() && sz > 0) {
            sizeStack.push_back(cur);
            next.size = sz;
          } else {
            handled = false;
          }
        } else if (tag == "/size" && !sizeStack.empty()) {
          next.size = sizeStack.back().size;
          sizeStack.pop_back();
        } else {
          handled = false;
        }
        if (handled) {
          // Must precede flush, which reads cur for the new run.
          cur = next;
          flush();
          i = close;
          continue;
        }
      }
    }
    // A rejected tag adds just its '<' and scanning goes on behind it, so in "<<b>" the second '<'
    // still opens bold.
    run.text.push_back(all[i]);
  }
  if (!run.text.empty()) out.push_back(run);
}

}  // namespace sl::sdl
