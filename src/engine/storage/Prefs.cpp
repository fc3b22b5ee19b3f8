#include "engine/storage/Prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/storage/Storage.h"
#include "engine/util/Compat.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

using json = nlohmann::json;

// File layout: one table per type, so that types survive the round trip.
//   {"version": 1, "int": {"combo": 12}, "float": {"Timer_DropUp": 7.25}, "string": {...}}
constexpr int kVersion = 1;

// JSON has no infinities or NaN; those floats are written as these strings.
json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // float -> double is exact, and the writer prints the shortest text that reads back as the
  // same double, so the float comes back bit for bit.
  return static_cast<double>(f);
}

bool FloatFromJson(const json& j, float& out) {
  if (j.is_number()) {
    double d = j.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan")
      out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf")
      out = std::numeric_limits<float>::infinity();
    else if (s == "-inf")
      out = -std::numeric_limits<float>::infinity();
    else
      return false;
    return true;
  }
  return false;
}

bool IntFromJson(const json& j, int& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

}  // namespace

Prefs::Prefs(Storage& storage, std::chrono::milliseconds writeInterval)
    : storage_(storage), writeInterval_(writeInterval) {
  Load();
}

Prefs::~Prefs() {
  {
    std::lock_guard lock(valuesMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  Flush();
}

void Prefs::Load() {
  const auto path = storage_.DataPath(kFileName);
  if (!storage_.Exists(path)) return;
  std::string error;
  bool unreadable = false;
  auto text = Storage::ReadFile(path, Storage::kSaveFileLimit, &error, &unreadable);
  if (text) {
    if (Parse(*text, values_)) return;
    error = "not a preferences file";
  }
  values_.clear();
  if (unreadable) {
    // Out of reach, not damaged: kept as it is and not written over.
    saveBlocked_ = true;
    Log::Warning("Preferences file " + path.string() + " " + error + "; using defaults without saving");
    return;
  }
  if (auto aside = storage_.MoveAside(path)) {
    Log::Warning("Preferences file " + path.string() + " could not be read (" + error + "); moved aside to " +
                 aside->string() + ", using defaults");
  } else {
    saveBlocked_ = true;
    Log::Warning("Preferences file " + path.string() + " could not be read (" + error +
                 ") and is left as it is; using defaults without saving");
  }
}

bool Prefs::Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out) {
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return false;  // also a parse error (discarded)
  if (auto v = root.find("version"); v != root.end() && !v->is_number_integer()) return false;
  std::map<std::string, Value, std::less<>> values;
  auto table = [&](const char* name, auto&& convert) {
    auto it = root.find(name);
    if (it == root.end()) return true;
    if (!it->is_object()) return false;
    for (const auto& [key, item] : it->items()) {
      Value v;
      if (!convert(item, v) || !values.emplace(key, std::move(v)).second) return false;
    }
    return true;
  };
  bool ok = table("int",
                  [](const json& j, Value& v) {
                    int i = 0;
                    if (!IntFromJson(j, i)) return false;
                    v = i;
                    return true;
                  }) &&
            table("float",
                  [](const json& j, Value& v) {
                    float f = 0;
                    if (!FloatFromJson(j, f)) return false;
                    v = f;
                    return true;
                  }) &&
            table("string", [](const json& j, Value& v) {
              if (!j.is_string()) return false;
              v = j.get<std::string>();
              return true;
            });
  if (!ok) return false;
  out = std::move(values);
  return true;
}

std::string Prefs::Serialize() const {
  json root = json::object();
  root["version"] = kVersion;
  json ints = json::object(), floats = json::object(), strings = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value))
      ints[key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      floats[key] = FloatToJson(*f);
    else
      strings[key] = std::get<std::string>(value);
  }
  root["int"] = std::move(ints);
  root["float"] = std::move(floats);
  root["string"] = std::move(strings);
  // Replacing bad UTF-8 keeps dump from throwing; such a string reads back with U+FFFD in it.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Prefs::WriteSnapshot(bool onlyIfDirty, std::string& error) {
  std::string bytes;
  uint64_t generation;
  {
    std::lock_guard lock(valuesMutex_);
    if (onlyIfDirty && storedGeneration_ == generation_) return true;
    generation = generation_;
    bytes = Serialize();
  }
  // A failed write leaves the change pending: the next write (or the flush at quit) tries again.
  if (!storage_.WriteFileAtomic(storage_.DataPath(kFileName), bytes, error)) return false;
  ++writeCount_;
  std::lock_guard lock(valuesMutex_);
  storedGeneration_ = generation;  // writes happen in snapshot order (writeMutex_)
  return true;
}

void Prefs::WriterLoop() {
  std::unique_lock lock(valuesMutex_);
  uint64_t attempted = 0;  // the change generation of the last write tried
  for (;;) {
    // After a failed write, wait for a new change rather than retrying in a tight loop; the
    // flush at pause or quit retries too.
    wake_.wait(lock, [&] { return stop_ || (generation_ != storedGeneration_ && generation_ != attempted); });
    if (stop_) return;
    // Changes that arrive during the interval join this write; a stop ends the wait at once and
    // the destructor's flush writes them instead.
    if (wake_.wait_for(lock, writeInterval_, [this] { return stop_; })) return;
    attempted = generation_;
    lock.unlock();
    std::string error;
    bool ok;
    {
      std::lock_guard write(writeMutex_);
      ok = WriteSnapshot(/*onlyIfDirty=*/true, error);
    }
    lock.lock();
    if (!ok && !error.empty()) writerError_ = std::move(error);
  }
}

void Prefs::ReportWriterError() {
  std::string error;
  {
    std::lock_guard lock(valuesMutex_);
    error.swap(writerError_);
  }
  if (!error.empty()) {
    Log::Error(error);
    storage_.ReportSaveProblem(error);
  }
}

void Prefs::MarkDirtyLocked() {
  ++generation_;
  if (saveBlocked_ || !storage_.writable()) return;  // nothing will be written: no writer needed
  // Without threads the change waits for the next flush (pause, quit, or the game's own saves).
  if constexpr (!compat::kHasThreads) return;
  if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  wake_.notify_one();
}

bool Prefs::Save() {
  ReportWriterError();
  if (saveBlocked_) return false;
  std::lock_guard write(writeMutex_);
  std::string error;
  const bool ok = WriteSnapshot(/*onlyIfDirty=*/false, error);
  if (!error.empty()) {
    Log::Error(error);
    storage_.ReportSaveProblem(error);
  }
  return ok;
}

bool Prefs::Flush() {
  ReportWriterError();
  if (saveBlocked_) return !dirty();
  std::lock_guard write(writeMutex_);
  std::string error;
  const bool ok = WriteSnapshot(/*onlyIfDirty=*/true, error);
  if (!error.empty()) {
    Log::Error(error);
    storage_.ReportSaveProblem(error);
  }
  return ok;
}

bool Prefs::dirty() const {
  std::lock_guard lock(valuesMutex_);
  return generation_ != storedGeneration_;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  ReportWriterError();
  std::lock_guard lock(valuesMutex_);
  values_.erase(it);
  MarkDirtyLocked();
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  ReportWriterError();
  std::lock_guard lock(valuesMutex_);
  values_.clear();
  MarkDirtyLocked();
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

const std::string* Prefs::FindString(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = FindString(key);
  return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.index() == value.index()) {
    // Floats compare by bits: -0 differs from 0, and a NaN equals the same NaN.
    const float* a = std::get_if<float>(&it->second);
    const float* b = std::get_if<float>(&value);
    bool same = a ? compat::BitCast<uint32_t>(*a) == compat::BitCast<uint32_t>(*b) : it->second == value;
    if (same) return;
  }
  ReportWriterError();
  std::lock_guard lock(valuesMutex_);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  MarkDirtyLocked();
}

}  // namespace sl
