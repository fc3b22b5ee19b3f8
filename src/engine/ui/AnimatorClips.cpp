/*
 * Turns clip JSON into a list of checked clips and looks up values and clips at run time. Parse
 * and Load differ only in how they make the reader; both hand it to Read, which gives each entry
 * to a ClipReader and keeps the ones that add no error. Success is judged by the reader's growing
 * error count as well as by return values, so a count must be taken before a clip is read and
 * compared afterwards.
 */
#include "engine/ui/AnimatorClips.h"

#include <cstddef>
#include <string>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

using P = AnimationTrack::Property;
constexpr EnumName<P> kPropertyNames[] = {
    {"visible", P::Visible}, {"rotation", P::Rotation}, {"scale", P::Scale}, {"alpha", P::Alpha}};
enum class On { Bool, Trigger };
constexpr EnumName<On> kOnNames[] = {{"bool", On::Bool}, {"trigger", On::Trigger}};
enum class Clock { Game, Real };
constexpr EnumName<Clock> kClockNames[] = {{"game", Clock::Game}, {"real", Clock::Real}};

// Reads one clip; the first fault stops it, so a bad clip gets exactly one error (the reader names
// the file and the field path) and is left out.
class ClipReader {
 public:
  ClipReader(const ContentReader& file) : file_(file), before_(file.errorCount()) {}

  // Needs `out.name` filled in already, since it is the default parameter. On false `out` may be
  // half filled, so the caller must drop it.
  bool Clip(ContentValue j, AnimationClip& out) {
    out.parameter = out.name;
    if (!j["parameter"].ReadOptional(out.parameter) || !Ok()) return false;
    // The comma operator drops the result of Error, so this reports the fault and returns false in
    // one statement.
    if (out.parameter.empty()) return j["parameter"].Error("expected a parameter name"), false;
    On on = On::Bool;
    Clock clock = Clock::Game;
    if (!j["on"].ReadOptionalEnum(on, kOnNames) || !j["time"].ReadOptionalEnum(clock, kClockNames) ||
        !j["loop"].ReadOptional(out.loop) || !j["duration"].Read(out.duration))
      return false;
    out.onTrigger = on == On::Trigger;
    out.realTime = clock == Clock::Real;
    if (out.duration <= 0) return j["duration"].Error("must be above 0"), false;
    // A clip runs in every frame it plays: an hour-long one is a typo, and a huge one would be lost
    // to float precision.
    if (out.duration > AnimationClip::kMaxClipSeconds)
      return j["duration"].Error("must be at most " + std::to_string(int(AnimationClip::kMaxClipSeconds)) +
                                 " seconds"),
             false;
    for (ContentValue t : j["tracks"].Elements()) {
      AnimationTrack track;
      if (!Track(t, track)) return false;
      out.tracks.push_back(std::move(track));
    }
    // The loop over Elements gives no result of its own, so an error counted there shows only in
    // this comparison.
    return Ok();
  }

 private:
  bool Ok() const { return file_.errorCount() == before_; }

  bool Track(ContentValue j, AnimationTrack& out) {
    if (!j.ExpectObject() || !j["property"].ReadEnum(out.property, kPropertyNames)) return false;
    const bool triple = out.property == P::Rotation || out.property == P::Scale;
    const ContentValue keys = j["keys"];
    if (keys.IsArray() && keys.size() == 0) return keys.Error("expected at least one key"), false;
    // Starting at 0 also rejects a negative first time. Equal times pass and make a jump: with
    // keys at 0, 0.1 and 0.1, Sample at 0.1 takes the later one.
    float last = 0;
    for (ContentValue key : keys.Elements()) {
      AnimationKey k;
      if (!key.ExpectObject() || !key["time"].Read(k.time)) return false;
      if (k.time < last) return key["time"].Error("times must be ascending from 0"), false;
      last = k.time;
      const ContentValue value = key["value"];
      if (triple) {
        if (!value.IsArray() || value.size() != 3) return value.Error("expected [x, y, z]"), false;
        // A plain 0 is also a null pointer constant and could match a lookup by name, hence the
        // explicit index type.
        if (!value[size_t{0}].Read(k.value.x) || !value[1].Read(k.value.y) || !value[2].Read(k.value.z))
          return false;
      } else if (!value.Read(k.value.x)) {
        return false;
      }
      out.keys.push_back(k);
    }
    return Ok();
  }

  const ContentReader& file_;
  size_t before_;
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
    // Here a.time <= t < b.time, so u stays in [0, 1). Keys 0 at time 0 and 1 at 0.1 give 0.5 at t
    // = 0.05, while a Visible track still returns 0.
    const float u = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
  }
  return keys.back().value;
}

AnimatorClips AnimatorClips::Parse(std::string_view text, std::string_view file) {
  ContentReader reader = ContentReader::FromText(std::string(file), text);
  return Read(reader);
}

AnimatorClips AnimatorClips::Load(const Storage& storage, std::string_view name) {
  ContentReader reader = ContentReader::FromFile(storage, name);
  return Read(reader);
}

AnimatorClips AnimatorClips::Read(ContentReader& file) {
  AnimatorClips out;
  const ContentValue clips = file.root()["clips"];
  if (file.parsed()) {
    for (ContentValue j : clips.Elements()) {
      AnimationClip clip;
      const size_t before = file.errorCount();
      if (!j["name"].Read(clip.name)) continue;
      if (clip.name.empty()) {
        j["name"].Error("expected a clip name");
        continue;
      }
      // Searches accepted clips only, so a name whose first clip was faulty can be used again
      // further down.
      if (out.Find(clip.name)) {
        j["name"].Error("\"" + clip.name + "\" is used twice, the first is kept");
        continue;
      }
      if (!ClipReader(file).Clip(j, clip) || file.errorCount() != before) continue;
      out.clips_.push_back(std::move(clip));
    }
  }
  // Stands outside the parsed() check so that errors of unparsed text are logged too.
  file.LogErrors();
  return out;
}

// Names are unique but parameters are not: when several clips share one, the first in file order
// wins. The pointer refers into `clips_` and is valid only as long as that vector.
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
