#pragma once
// What the replay fuzzer does with one input, shared with the test that replays its corpus: parse it
// as a replay file. A file the reader refuses must say why; a file it takes is written back by the
// encoder and read again to the same contents (and the same bytes), so what a reader accepts is
// always something the writer could have written. Returns false when an invariant breaks.
#include <bit>
#include <string>
#include <string_view>
#include <variant>

#include "engine/replay/ReplayFile.h"

namespace sl::fuzz {

inline bool SameEntries(const replay::Replay& a, const replay::Replay& b) {
  if (a.entries.size() != b.entries.size()) return false;
  for (size_t i = 0; i < a.entries.size(); ++i) {
    const auto& x = a.entries[i];
    const auto& y = b.entries[i];
    if (x.index() != y.index()) return false;
    if (const auto* r = std::get_if<replay::FrameRun>(&x)) {
      const auto& s = std::get<replay::FrameRun>(y);
      if (r->count != s.count || std::bit_cast<uint32_t>(r->dt) != std::bit_cast<uint32_t>(s.dt))
        return false;
    } else if (const auto* e = std::get_if<replay::Event>(&x)) {
      const auto& f = std::get<replay::Event>(y);
      if (e->frame != f.frame || e->kind != f.kind || e->id != f.id ||
          std::bit_cast<uint32_t>(e->x) != std::bit_cast<uint32_t>(f.x) ||
          std::bit_cast<uint32_t>(e->y) != std::bit_cast<uint32_t>(f.y))
        return false;
    } else {
      const auto& c = std::get<replay::Check>(x);
      const auto& d = std::get<replay::Check>(y);
      if (c.frame != d.frame || c.hashes != d.hashes) return false;
    }
  }
  return true;
}

inline bool ExerciseReplay(std::string_view bytes) {
  replay::Replay first;
  std::string error;
  if (!replay::Parse(bytes, first, error)) return !error.empty();
  const std::string written = replay::Encode(first);
  replay::Replay second;
  if (!replay::Parse(written, second, error)) return false;
  if (second.frames != first.frames || second.files.size() != first.files.size()) return false;
  for (size_t i = 0; i < first.files.size(); ++i)
    if (first.files[i].name != second.files[i].name || first.files[i].bytes != second.files[i].bytes)
      return false;
  if (second.header.sections != first.header.sections || second.header.seed != first.header.seed ||
      second.header.content != first.header.content || second.header.version != first.header.version)
    return false;
  if (first.end.has_value() != second.end.has_value()) return false;
  if (first.end &&
      (first.end->check.hashes != second.end->check.hashes || first.end->result != second.end->result))
    return false;
  return SameEntries(first, second) && replay::Encode(second) == written;
}

}  // namespace sl::fuzz
