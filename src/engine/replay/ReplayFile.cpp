/*
 * Writes and reads the replay format. The Append functions each wrap one payload through
 * PutRecord; Parse walks the records with one Cursor and reads inside a payload with a second one
 * that cannot run past it. Beyond decoding, Parse holds the file to an order and to limits: the
 * header first, saved files before any entry, and frame numbers that agree with the running total
 * in Replay::frames. It stops at the first fault, and ReadFile puts the path in front of the
 * message.
 */
#include "engine/replay/ReplayFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "engine/util/Compat.h"
#include "engine/util/Hash.h"

namespace sl::replay {
namespace {

// Each byte but the last has its top bit set to say that more follow: 300 is written as 0xac 0x02.
// Zero still takes one byte.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Interleaves the signs so that small ids of either sign stay short: 0, -1, 1, -2 become 0, 1, 2,
// 3. The shift is done on the unsigned value, where it wraps instead of overflowing.
void PutSigned(std::string& out, int32_t v) {
  const uint32_t u = v < 0 ? ~(static_cast<uint32_t>(v) << 1) : static_cast<uint32_t>(v) << 1;
  PutVarint(out, u);
}

// Shifting instead of copying memory puts the low byte first whatever the machine's own byte
// order.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Stores the float's exact bits, so a time step comes back without any rounding.
void PutF32(std::string& out, float f) { PutU32(out, compat::BitCast<uint32_t>(f)); }

// The length in front of the payload is what lets Parse step over a record type it does not know.
void PutRecord(std::string& out, RecordType type, const std::string& payload) {
  out.push_back(static_cast<char>(type));
  PutVarint(out, payload.size());
  out += payload;
}

void PutHashes(std::string& p, const Check& c) {
  PutVarint(p, c.frame);
  PutVarint(p, c.hashes.size());
  for (uint32_t h : c.hashes) PutU32(p, h);
}

/// Reads from a span of bytes; every read fails (and stays failed) past the end.
class Cursor {
 public:
  // Keeps a view only: the bytes must outlive the cursor and the views that Take and Rest give
  // out.
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  size_t left() const { return bytes_.size() - pos_; }
  size_t pos() const { return pos_; }
  bool Varint(uint64_t& v) {
    v = 0;
    // Nine bytes carry 63 bits, so a tenth may add only bit 63; any other value there, a
    // continuation bit included, fails the read.
    for (int shift = 0; shift < 64; shift += 7) {
      if (!ok_ || pos_ >= bytes_.size()) return Fail();
      const auto b = static_cast<uint8_t>(bytes_[pos_++]);
      if (shift == 63 && b > 1) return Fail();  // more than 64 bits
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return true;
    }
    return Fail();
  }
  bool Signed(int32_t& v) {
    uint64_t u;
    if (!Varint(u) || u > 0xffffffffull) return Fail();
    const auto w = static_cast<uint32_t>(u);
    // Undoes PutSigned: for 3, the halved value 1 is flipped by an all-ones mask to 0xfffffffe,
    // which is -2; for 2 the mask is zero and the result is 1.
    v = static_cast<int32_t>((w >> 1) ^ (0u - (w & 1)));
    return true;
  }
  bool Byte(uint8_t& b) {
    if (!ok_ || left() < 1) return Fail();
    b = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool U32(uint32_t& v) {
    if (!ok_ || left() < 4) return Fail();
    v = 0;
    // The step through uint8_t matters where char is signed: a byte of 0x80 or more would
    // otherwise be sign-extended and set all the higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
    return true;
  }
  bool F32(float& f) {
    uint32_t u;
    if (!U32(u)) return false;
    f = compat::BitCast<float>(u);
    return true;
  }
  bool Take(uint64_t n, std::string_view& out) {
    // The full 64-bit length is compared before it is narrowed to size_t, so a huge length fails
    // here instead of wrapping to a small one.
    if (!ok_ || n > left()) return Fail();
    out = bytes_.substr(pos_, static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return true;
  }
  // Takes the last field of a payload, which has no length of its own: a saved file's bytes or the
  // end record's text.
  std::string_view Rest() {
    std::string_view r = bytes_.substr(pos_);
    pos_ = bytes_.size();
    return r;
  }

 private:
  bool Fail() {
    ok_ = false;
    return false;
  }
  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

bool ReadHashes(Cursor& c, Check& out, size_t sections) {
  uint64_t n;
  // The count must match the header's sections and fit in the bytes left before anything is
  // allocated for it. Dividing what is left by 4 avoids a product n * 4 that could overflow.
  if (!c.Varint(out.frame) || !c.Varint(n) || n != sections || n > c.left() / 4) return false;
  out.hashes.resize(static_cast<size_t>(n));
  for (uint32_t& h : out.hashes)
    if (!c.U32(h)) return false;
  return true;
}

// Returns false, leaving `out` as it was, when the field is absent, has another type or does not
// fit T. Numbers must be written as unsigned integers, so -1 and 60.0 are both refused.
template <class T>
bool JsonField(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end()) return false;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
    out = it->template get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
    out = it->template get<bool>();
  } else {
    if (!it->is_number_unsigned()) return false;
    const auto v = it->template get<uint64_t>();
    // Without this bound a 32-bit seed of 4294967296 would wrap to 0 in the cast below.
    if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(v);
  }
  return true;
}

bool ParseHeader(std::string_view text, Header& h, std::string& error) {
  // The last argument turns exceptions off; text that is not JSON yields a discarded value
  // instead.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the header is not a JSON object";
    return false;
  }
  // The chain stops at the first field that fails, so the message names that one alone. Only build
  // may be absent, but when present it has to be a string.
  const char* missing = nullptr;
  // Read as unsigned because JsonField takes no negative numbers; the 64 to 8192 range makes the
  // later cast to int exact.
  uint32_t width = 0, height = 0;
  if (!JsonField(j, "game", h.game))
    missing = "game";
  else if (!JsonField(j, "version", h.version))
    missing = "version";
  else if (j.contains("build") && !JsonField(j, "build", h.build))
    missing = "build";
  else if (!JsonField(j, "content", h.content))
    missing = "content";
  else if (!JsonField(j, "seed", h.seed))
    missing = "seed";
  else if (!JsonField(j, "width", width) || width < 64 || width > 8192)
    missing = "width";
  else if (!JsonField(j, "height", height) || height < 64 || height > 8192)
    missing = "height";
  else if (!JsonField(j, "video", h.video) || (h.video != "headless" && h.video != "countdown"))
    missing = "video";
  else if (!JsonField(j, "dev", h.dev))
    missing = "dev";
  else if (!JsonField(j, "source", h.source))
    missing = "source";
  else if (!JsonField(j, "checkEvery", h.checkEvery) || h.checkEvery == 0)
    missing = "checkEvery";
  if (missing) {
    error = std::string("the header's ") + missing + " is missing or out of range";
    return false;
  }
  if (h.game != "sixlanes") {
    error = "not a Six Lanes replay (game \"" + h.game + "\")";
    return false;
  }
  h.width = static_cast<int>(width);
  h.height = static_cast<int>(height);
  auto sections = j.find("sections");
  if (sections == j.end() || !sections->is_array() || sections->size() > kMaxSections) {
    error = "the header's sections are missing or too many";
    return false;
  }
  h.sections.clear();
  for (const auto& s : *sections) {
    if (!s.is_string()) {
      error = "the header's sections hold something other than names";
      return false;
    }
    h.sections.push_back(s.get<std::string>());
  }
  return true;
}

// Refuses names that stand for a folder itself or hold a separator of either kind, a zero byte, or
// more than kMaxFileName bytes.
bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileName || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

// Values between the last input kind and Pause belong to neither group and are refused.
// Player::Apply splits the kinds at the same Count, so the input kinds must stay below Pause.
bool KnownEventKind(uint8_t kind) {
  return kind < static_cast<uint8_t>(InputEventKind::Count) ||
         (kind >= static_cast<uint8_t>(SteerKind::Pause) && kind <= static_cast<uint8_t>(SteerKind::Quit));
}

std::string EncodeStart() {
  std::string out(kMagic);
  PutU32(out, kFormatVersion);
  return out;
}

void AppendHeader(std::string& out, const Header& h) {
  nlohmann::json j = {
      {"game", h.game},     {"version", h.version},   {"content", h.content},      {"seed", h.seed},
      {"width", h.width},   {"height", h.height},     {"video", h.video},          {"dev", h.dev},
      {"source", h.source}, {"sections", h.sections}, {"checkEvery", h.checkEvery}};
  // Left out when empty, which ParseHeader accepts as absent.
  if (!h.build.empty()) j["build"] = h.build;
  PutRecord(out, RecordType::Header, j.dump());
}

void AppendFile(std::string& out, const SavedFile& f) {
  std::string p;
  // Only the name needs a length; the file's bytes run to the end of the record.
  PutVarint(p, f.name.size());
  p += f.name;
  p += f.bytes;
  PutRecord(out, RecordType::File, p);
}

void AppendFrames(std::string& out, const FrameRun& run) {
  std::string p;
  PutVarint(p, run.count);
  PutF32(p, run.dt);
  PutRecord(out, RecordType::Frames, p);
}

void AppendEvent(std::string& out, const Event& e) {
  std::string p;
  PutVarint(p, e.frame);
  p.push_back(static_cast<char>(e.kind));
  PutSigned(p, e.id);
  PutF32(p, e.x);
  PutF32(p, e.y);
  PutRecord(out, RecordType::Event, p);
}

void AppendCheck(std::string& out, const Check& c) {
  std::string p;
  PutHashes(p, c);
  PutRecord(out, RecordType::Check, p);
}

void AppendEnd(std::string& out, const End& e) {
  std::string p;
  PutHashes(p, e.check);
  // The text has no length of its own, so it must stay the last field: Parse takes whatever
  // follows the hashes.
  p += e.result;
  PutRecord(out, RecordType::End, p);
}

// The entries must already be in the order they happened. The frames total and partialRecord are
// not written; Parse works them out again.
std::string Encode(const Replay& r) {
  std::string out = EncodeStart();
  AppendHeader(out, r.header);
  for (const SavedFile& f : r.files) AppendFile(out, f);
  for (const Entry& e : r.entries) {
    if (const auto* run = std::get_if<FrameRun>(&e)) AppendFrames(out, *run);
    if (const auto* ev = std::get_if<Event>(&e)) AppendEvent(out, *ev);
    if (const auto* c = std::get_if<Check>(&e)) AppendCheck(out, *c);
  }
  if (r.end) AppendEnd(out, *r.end);
  return out;
}

// Clears `out` first. After a failure it may hold what was read before the fault, so it is
// meaningful only when true is returned.
bool Parse(std::string_view bytes, Replay& out, std::string& error) {
  out = Replay{};
  Cursor c(bytes);
  std::string_view magic;
  uint32_t version = 0;
  if (!c.Take(kMagic.size(), magic) || magic != kMagic) {
    error = "not a replay file (it does not start with " + std::string(kMagic) + ")";
    return false;
  }
  if (!c.U32(version) || version != kFormatVersion) {
    error = "replay format " + std::to_string(version) + " is not known to this version (it reads format " +
            std::to_string(kFormatVersion) + ")";
    return false;
  }
  bool haveHeader = false;
  while (c.left() > 0) {
    // Taken before the type byte is read, so that a message points at the start of the faulty
    // record and not at where reading stopped.
    const size_t at = c.pos();
    uint8_t type;
    uint64_t length;
    std::string_view payload;
    auto fail = [&](const std::string& what) {
      error = what + " (record at byte " + std::to_string(at) + ")";
      return false;
    };
    if (!c.Byte(type) || !c.Varint(length) || !c.Take(length, payload)) {
      // A recording stopped in the middle of a write: it replays as far as its last whole record.
      if (!haveHeader) return fail("a record runs past the end");
      out.partialRecord = true;
      break;
    }
    if (out.end) return fail("a record follows the end record");
    const auto t = static_cast<RecordType>(type);
    // This also refuses an unknown record type ahead of the header, although the same type is
    // skipped later in the file.
    if (!haveHeader && t != RecordType::Header) return fail("the file does not begin with its header");
    Cursor p(payload);
    switch (t) {
      case RecordType::Header: {
        if (haveHeader) return fail("a second header");
        std::string why;
        if (!ParseHeader(payload, out.header, why)) return fail(why);
        haveHeader = true;
        break;
      }
      case RecordType::File: {
        uint64_t n;
        std::string_view name;
        if (!p.Varint(n) || !p.Take(n, name)) return fail("a saved file's name runs past its record");
        if (!PlainName(name)) return fail("a saved file has no plain file name");
        // Tests the entries rather than the frame count, so an event or check at frame 0 already
        // ends the part where files may come.
        if (!out.entries.empty()) return fail("a saved file comes after the first frame");
        if (out.files.size() >= kMaxFiles)
          return fail("more than " + std::to_string(kMaxFiles) + " saved files");
        std::string_view content = p.Rest();
        if (content.size() > Storage::kSaveFileLimit)
          return fail("a saved file is above the save size limit");
        for (const SavedFile& f : out.files)
          if (f.name == name) return fail("the saved file " + std::string(name) + " comes twice");
        out.files.push_back({std::string(name), std::string(content)});
        break;
      }
      case RecordType::Frames: {
        FrameRun run;
        if (!p.Varint(run.count) || !p.F32(run.dt) || p.left() != 0)
          return fail("a frames record is malformed");
        // out.frames never exceeds kMaxFrames, so the subtraction cannot wrap, whereas adding a
        // huge count to it could. With 99,999,990 frames read, a run of 10 still fits and one of
        // 11 is refused.
        if (run.count == 0 || run.count > kMaxFrames - out.frames) return fail("too many frames");
        // The step must be above 0 and at most one second; infinities and NaN are refused as well.
        if (!std::isfinite(run.dt) || !(run.dt > 0 && run.dt <= 1))
          return fail("a frame's time step is out of range");
        out.frames += run.count;
        out.entries.emplace_back(run);
        break;
      }
      case RecordType::Event: {
        Event e;
        if (!p.Varint(e.frame) || !p.Byte(e.kind) || !p.Signed(e.id) || !p.F32(e.x) || !p.F32(e.y) ||
            p.left() != 0)
          return fail("an event record is malformed");
        // After runs of 60 and 5 frames, an event here must carry frame 65. A lost or misplaced
        // frames record shows up at this point instead of as a mismatch during play.
        if (e.frame != out.frames)
          return fail("an event's frame number does not follow the frames before it");
        if (!KnownEventKind(e.kind)) return fail("an event of unknown kind " + std::to_string(e.kind));
        if (!std::isfinite(e.x) || !std::isfinite(e.y)) return fail("an event's position is not a number");
        out.entries.emplace_back(e);
        break;
      }
      // Both records open with the same frame number and hashes. A check joins the entries and
      // must end there, while the end is kept apart and its remaining bytes are stored as text
      // without being parsed.
      case RecordType::Check:
      case RecordType::End: {
        Check check;
        if (!ReadHashes(p, check, out.header.sections.size()))
          return fail("a check record does not hold one hash per section");
        if (check.frame != out.frames)
          return fail("a check's frame number does not follow the frames before it");
        if (t == RecordType::Check) {
          if (p.left() != 0) return fail("a check record is malformed");
          out.entries.emplace_back(std::move(check));
        } else {
          out.end = End{std::move(check), std::string(p.Rest())};
        }
        break;
      }
      // The outer cursor has already moved past the whole payload, so the loop can simply go on to
      // the next record.
      default:
        break;  // a record of a later kind: skipped
    }
  }
  if (!haveHeader) {
    error = "the file has no header";
    return false;
  }
  return true;
}

bool ReadFile(const std::filesystem::path& path, Replay& out, std::string& error) {
  std::string why;
  std::optional<std::string> bytes = Storage::ReadFile(path, kFileLimit, &why);
  if (!bytes) {
    error = path.string() + ": " + why;
    return false;
  }
  if (!Parse(*bytes, out, why)) {
    error = path.string() + ": " + why;
    return false;
  }
  return true;
}

uint64_t Hash64(std::string_view bytes, uint64_t h) { return Fnv1a64(bytes, h); }

std::string Hex64(uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s(16, '0');
  // Fills from the last digit backwards and covers all sixteen places, which keeps the leading
  // zeros: 0x2f gives fourteen zeros and then 2f.
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kDigits[v & 0xf];
  return s;
}

}  // namespace sl::replay
