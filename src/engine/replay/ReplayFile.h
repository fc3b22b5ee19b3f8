#pragma once
// The replay file: everything needed to run a recorded run again, frame for frame, and the
// fingerprints to check that it did.
//
// Layout (little-endian): the 8 bytes "SLREPLAY", a u32 format version, then records, each a u8
// type, a varint payload length and the payload. Varints are LEB128 (7 bits a byte, low first);
// signed ones are zigzag-coded first.
//   1 header  JSON text: game, version, build (absent in older files), content (hash), seed, width,
//             height, video, dev, source, sections (names of the fingerprint's parts), checkEvery.
//             Once, first.
//   2 file    varint name length, name, then the bytes of one data-folder file as the run found it.
//             After the header, before any frame.
//   3 frames  varint count (>= 1), f32 time step: that many frames in a row with that step.
//   4 event   varint frame, u8 kind, varint id (signed), f32 x, f32 y: written before that frame.
//   5 check   varint frame, varint n, n u32 hashes (one per section): the state after that frame.
//   6 end     as check, then the JSON text of what the run reached. Last; a file without one was
//             cut off (the game stopped first) and replays as far as it goes.
// A file that ends inside a record after the header was cut off mid-write: it reads up to there.
// Record types a reader does not know are skipped. The frame numbers of events and checks are the
// count of frames before them, and must agree with the frames records.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sl::replay {

inline constexpr std::string_view kMagic = "SLREPLAY";
inline constexpr uint32_t kFormatVersion = 1;
/// Read limit: far above a day of play in a window.
inline constexpr std::uintmax_t kFileLimit = std::uintmax_t{32} << 20;
/// A run is fingerprinted after every this many frames, and at its end.
inline constexpr uint64_t kCheckEvery = 60;
/// Bounds a reader holds a file to.
inline constexpr uint64_t kMaxFrames = 100'000'000;  // about 19 days at 60 frames a second
inline constexpr size_t kMaxSections = 64;
inline constexpr size_t kMaxFiles = 16;
inline constexpr size_t kMaxFileName = 64;

enum class RecordType : uint8_t { Header = 1, File = 2, Frames = 3, Event = 4, Check = 5, End = 6 };

/// Event kinds: the input's own kinds (InputEventKind, 0 to 11), then these steers from outside.
enum class SteerKind : uint8_t { Pause = 32, Resume = 33, Reseed = 34, Video = 35, Quit = 36 };
/// Whether a kind byte names an event this version can replay.
bool KnownEventKind(uint8_t kind);

struct Header {
  std::string game = "sixlanes";
  std::string version;
  std::string build;    // which build of the version: a hash of its sources; empty in older files
  std::string content;  // hash of the content folder, 16 hex digits
  uint32_t seed = 1;
  int width = 540, height = 960;
  std::string video = "headless";  // the rewarded-video network: "headless" or "countdown"
  bool dev = false;
  std::string source;  // what ran: "window", "headless", "script", "control", "bot"
  std::vector<std::string> sections;
  uint64_t checkEvery = kCheckEvery;
};

struct SavedFile {
  std::string name;
  std::string bytes;
};

struct FrameRun {
  uint64_t count = 1;
  float dt = 1.0f / 60.0f;
};

struct Event {
  uint64_t frame = 0;
  uint8_t kind = 0;
  int32_t id = 0;
  float x = 0, y = 0;
};

struct Check {
  uint64_t frame = 0;
  std::vector<uint32_t> hashes;
};

struct End {
  Check check;
  std::string result;  // JSON text
};

using Entry = std::variant<FrameRun, Event, Check>;

struct Replay {
  Header header;
  std::vector<SavedFile> files;
  std::vector<Entry> entries;  // in the order they happened
  std::optional<End> end;      // absent: the recording was cut off
  uint64_t frames = 0;         // frames in all
  bool partialRecord = false;  // the file ends inside a record (the writer was stopped mid-write)
};

// --- Writing: pieces, appended as a run goes, so a recording can be streamed to its file ---
std::string EncodeStart();
void AppendHeader(std::string& out, const Header& header);
void AppendFile(std::string& out, const SavedFile& file);
void AppendFrames(std::string& out, const FrameRun& run);
void AppendEvent(std::string& out, const Event& event);
void AppendCheck(std::string& out, const Check& check);
void AppendEnd(std::string& out, const End& end);
/// A whole replay (tests, tools).
std::string Encode(const Replay& replay);

// --- Reading: never throws; on failure `error` says what is wrong and where ---
bool Parse(std::string_view bytes, Replay& out, std::string& error);
/// Reads the file with the replay size limit, then parses it.
bool ReadFile(const std::filesystem::path& path, Replay& out, std::string& error);

/// FNV-1a, 64 bits, continuing from `h`.
uint64_t Hash64(std::string_view bytes, uint64_t h = 14695981039346656037ull);
/// Sixteen lower-case hex digits.
std::string Hex64(uint64_t value);

}  // namespace sl::replay
