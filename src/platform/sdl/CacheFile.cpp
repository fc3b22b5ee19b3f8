/*
 * Stores keyed blobs in one checksummed file and tracks which of them a run used. Load fills
 * entries_ through Decode, Find and Put mark keys in used_, and Save writes just the marked ones
 * through Encode. Load also clears the entries, marks and counters, so it belongs before the first
 * Find or Put; anything put earlier is lost.
 */
#include "platform/sdl/CacheFile.h"

#include <cstring>
#include <system_error>

#include "engine/storage/Storage.h"

namespace sl::sdl {

namespace {
constexpr char kMagic[8] = {'S', 'L', 'C', 'A', 'C', 'H', 'E', 1};

// Copies the value in the machine's own byte order, which Take reads back the same way.
template <typename T>
void Append(std::string& out, T value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  out.append(raw, sizeof(T));
}

// Reads a number at `at` and moves past it; false when the bytes run out.
template <typename T>
bool Take(std::string_view bytes, size_t& at, T& value) {
  // The position never passes the end, so the subtraction cannot wrap.
  if (bytes.size() - at < sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}
}  // namespace

uint64_t HashBytes(std::string_view bytes, uint64_t seed) {
  // Eight bytes a step: the icon cache is megabytes, checked at every start.
  constexpr uint64_t kMul = 0x9e3779b97f4a7c15ull;
  // Mixing in the length separates inputs that differ only by trailing zero bytes, since the last
  // short step is padded with zeros.
  uint64_t h = seed ^ (static_cast<uint64_t>(bytes.size()) * kMul);
  auto step = [&](uint64_t w) {
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  };
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, 8);
    step(w);
  }
  if (i < bytes.size()) {
    uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, bytes.size() - i);
    step(w);
  }
  // Final mix, so that nearby inputs land far apart.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb3fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// Layout: magic (8 bytes), set key (8), count (4), then key (8), size (4) and bytes per entry, and
// a checksum (8) over all of it; no entries make 28 bytes.
std::string CacheFile::Encode(uint64_t setKey, const std::map<uint64_t, std::string>& entries) {
  std::string out(kMagic, sizeof kMagic);
  Append(out, setKey);
  Append(out, static_cast<uint32_t>(entries.size()));
  for (const auto& [key, bytes] : entries) {
    Append(out, key);
    Append(out, static_cast<uint32_t>(bytes.size()));
    out += bytes;
  }
  Append(out, HashBytes(out));
  return out;
}

CacheFile::LoadResult CacheFile::Decode(std::string_view bytes, uint64_t setKey,
                                        std::map<uint64_t, std::string>& out) {
  out.clear();
  // At least 16 bytes are needed, so cutting off the checksum below cannot wrap.
  if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return LoadResult::Damaged;
  // The checksum covers everything before it, so a torn or flipped file never gets parsed.
  const std::string_view body = bytes.substr(0, bytes.size() - sizeof(uint64_t));
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + body.size(), sizeof sum);
  if (sum != HashBytes(body)) return LoadResult::Damaged;
  size_t at = sizeof kMagic;
  uint64_t fileSet = 0;
  uint32_t count = 0;
  if (!Take(body, at, fileSet) || !Take(body, at, count)) return LoadResult::Damaged;
  if (fileSet != setKey) return LoadResult::OtherSet;
  // Filled aside, so a bad entry midway leaves the caller's map empty.
  std::map<uint64_t, std::string> entries;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t key = 0;
    uint32_t size = 0;
    if (!Take(body, at, key) || !Take(body, at, size) || body.size() - at < size) return LoadResult::Damaged;
    entries[key] = std::string(body.substr(at, size));
    at += size;
  }
  if (at != body.size()) return LoadResult::Damaged;
  out = std::move(entries);
  return LoadResult::Loaded;
}

CacheFile::LoadResult CacheFile::Load() {
  entries_.clear();
  used_.clear();
  added_ = false;
  fileMatches_ = false;
  hits_ = puts_ = 0;
  if (path_.empty()) return LoadResult::Missing;
  std::optional<std::string> bytes = Storage::ReadFile(path_, kFileLimit);
  if (!bytes) return LoadResult::Missing;
  LoadResult r = Decode(*bytes, setKey_, entries_);
  fileMatches_ = r == LoadResult::Loaded;
  return r;
}

const std::string* CacheFile::Find(uint64_t key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  used_.insert(key);
  ++hits_;
  return &it->second;
}

void CacheFile::Put(uint64_t key, std::string bytes) {
  entries_[key] = std::move(bytes);
  used_.insert(key);
  added_ = true;
  ++puts_;
}

// Find and Put mark only keys present in entries_, so equal sizes mean every entry was used.
bool CacheFile::dirty() const { return !fileMatches_ || added_ || used_.size() != entries_.size(); }

bool CacheFile::Save(const Storage& storage, std::string& error) {
  error.clear();
  if (path_.empty() || !dirty()) return true;
  std::map<uint64_t, std::string> kept;
  // Copied, not moved, so a failed write leaves the cache as it was.
  for (uint64_t key : used_) kept[key] = entries_[key];
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  if (!storage.WriteFileAtomic(path_, Encode(setKey_, kept), error)) return false;
  // Unused entries are dropped here, and pointers from an earlier Find end with the old map.
  entries_ = std::move(kept);
  fileMatches_ = true;
  added_ = false;
  return true;
}

}  // namespace sl::sdl
