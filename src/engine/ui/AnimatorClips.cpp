#include "engine/ui/AnimatorClips.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/util/Log.h"

namespace sl {
namespace {

using Json = nlohmann::json;

// A small checked reader: every access names its field, and the first fault stops the clip.
struct ClipReader {
  std::string error;  // "field: problem"

  bool Fail(const std::string& field, const std::string& problem) {
    if (error.empty()) error = field + ": " + problem;
    return false;
  }
  std::optional<float> Number(const Json& j, const std::string& field) {
    if (!j.is_number()) return Fail(field, "expected a number"), std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return Fail(field, "expected a finite number"), std::nullopt;
    return static_cast<float>(v);
  }
  std::optional<Vec3> Triple(const Json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 3) return Fail(field, "expected [x, y, z]"), std::nullopt;
    Vec3 v;
    for (size_t i = 0; i < 3; ++i) {
      auto n = Number(j[i], field + "[" + std::to_string(i) + "]");
      if (!n) return std::nullopt;
      (i == 0 ? v.x : i == 1 ? v.y : v.z) = *n;
    }
    return v;
  }
  std::optional<std::string> String(const Json& j, const char* key, const std::string& fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) return Fail(key, "expected a text"), std::nullopt;
    return j[key].get<std::string>();
  }

  bool Track(const Json& j, const std::string& at, AnimationTrack& out) {
    if (!j.is_object()) return Fail(at, "expected an object");
    auto property = String(j, "property", "");
    if (!property) return Fail(at + ".property", "expected a text");
    using P = AnimationTrack::Property;
    if (*property == "visible")
      out.property = P::Visible;
    else if (*property == "rotation")
      out.property = P::Rotation;
    else if (*property == "scale")
      out.property = P::Scale;
    else if (*property == "alpha")
      out.property = P::Alpha;
    else
      return Fail(at + ".property", "unknown property \"" + *property + "\"");
    const bool triple = out.property == P::Rotation || out.property == P::Scale;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      return Fail(at + ".keys", "expected a list of keys");
    float last = -1;
    for (size_t k = 0; k < j["keys"].size(); ++k) {
      const Json& key = j["keys"][k];
      const std::string kat = at + ".keys[" + std::to_string(k) + "]";
      if (!key.is_object() || !key.contains("time") || !key.contains("value"))
        return Fail(kat, "expected {\"time\", \"value\"}");
      auto t = Number(key["time"], kat + ".time");
      if (!t) return false;
      if (*t < 0 || *t < last) return Fail(kat + ".time", "times must be ascending from 0");
      last = *t;
      AnimationKey out_key{*t, {}};
      if (triple) {
        auto v = Triple(key["value"], kat + ".value");
        if (!v) return false;
        out_key.value = *v;
      } else {
        auto v = Number(key["value"], kat + ".value");
        if (!v) return false;
        out_key.value = {*v, 0, 0};
      }
      out.keys.push_back(out_key);
    }
    return true;
  }

  bool Clip(const Json& j, AnimationClip& out) {
    auto parameter = String(j, "parameter", out.name);
    auto on = String(j, "on", "bool");
    auto time = String(j, "time", "game");
    if (!parameter || !on || !time) return false;
    if (parameter->empty()) return Fail("parameter", "expected a parameter name");
    out.parameter = *parameter;
    if (*on != "bool" && *on != "trigger") return Fail("on", "expected \"bool\" or \"trigger\"");
    out.onTrigger = *on == "trigger";
    if (*time != "game" && *time != "real") return Fail("time", "expected \"game\" or \"real\"");
    out.realTime = *time == "real";
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) return Fail("loop", "expected true or false");
      out.loop = j["loop"].get<bool>();
    }
    if (!j.contains("duration")) return Fail("duration", "missing");
    auto duration = Number(j["duration"], "duration");
    if (!duration) return false;
    if (*duration <= 0) return Fail("duration", "must be above 0");
    out.duration = *duration;
    if (!j.contains("tracks") || !j["tracks"].is_array()) return Fail("tracks", "expected a list of tracks");
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      AnimationTrack track;
      if (!Track(j["tracks"][i], "tracks[" + std::to_string(i) + "]", track)) return false;
      out.tracks.push_back(std::move(track));
    }
    return true;
  }
};

}  // namespace

Vec3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& b = keys[i];
    if (t >= b.time) continue;
    const AnimationKey& a = keys[i - 1];
    if (property == Property::Visible || b.time <= a.time) return a.value;
    const float u = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
  }
  return keys.back().value;
}

AnimatorClips AnimatorClips::Parse(std::string_view text, std::string_view file) {
  AnimatorClips out;
  const std::string where(file);
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    Log::Error(where + ": not valid JSON");
    return out;
  }
  if (!root.is_object() || !root.contains("clips") || !root["clips"].is_array()) {
    Log::Error(where + ": clips: expected a list of clips");
    return out;
  }
  const Json& clips = root["clips"];
  for (size_t i = 0; i < clips.size(); ++i) {
    const Json& j = clips[i];
    std::string label = "clips[" + std::to_string(i) + "]";
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
      Log::Error(where + ": " + label + ".name: expected a clip name");
      continue;
    }
    AnimationClip clip;
    clip.name = j["name"].get<std::string>();
    label = "clip \"" + clip.name + "\"";
    if (out.Find(clip.name)) {
      Log::Error(where + ": " + label + ": name: used twice, the first is kept");
      continue;
    }
    ClipReader reader;
    if (!reader.Clip(j, clip)) {
      Log::Error(where + ": " + label + ": " + reader.error);
      continue;
    }
    out.clips_.push_back(std::move(clip));
  }
  return out;
}

AnimatorClips AnimatorClips::Load(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  std::error_code ec;
  // Far above what a clip file needs; a larger one is not a clip file.
  constexpr std::uintmax_t kMaxBytes = 16u << 20;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    Log::Error(name + ": cannot be read");
    return {};
  }
  if (size > kMaxBytes) {
    Log::Error(name + ": too large (" + std::to_string(size) + " bytes)");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    Log::Error(name + ": cannot be read");
    return {};
  }
  return Parse(text.str(), name);
}

const AnimationClip* AnimatorClips::ForParameter(std::string_view parameter) const {
  for (const auto& c : clips_)
    if (c.parameter == parameter) return &c;
  return nullptr;
}

const AnimationClip* AnimatorClips::Find(std::string_view name) const {
  for (const auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace sl
