#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/util/Log.h"

namespace sl::sdl {

namespace {
constexpr float kTwoPi = 6.28318531f;
enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Layer {
  Wave wave = Wave::Sine;
  float f0 = 440, f1 = 440;
  float start = 0, duration = 0.1f, attack = 0.005f, release = 0.05f, volume = 0.5f, duty = 0.5f;
  float vibratoRate = 0, vibratoDepth = 0, lowpass = 1;
  std::vector<float> notes;  // Hz; 0 = rest
  float step = 0.1f;
  int repeat = 1;
  float every = 0;
};

float Oscillate(Wave w, float phase, float duty, uint32_t& noise) {
  switch (w) {
    case Wave::Sine:
      return std::sin(phase * kTwoPi);
    case Wave::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
    case Wave::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Noise:
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise & 0xffff) / 32767.5f - 1.0f;
  }
  return 0;
}

/// One tone of a layer into the mix, starting at `t0` seconds.
void RenderTone(const Layer& l, float t0, float dur, float fa, float fb, int rate, std::vector<float>& mix) {
  auto first = static_cast<size_t>(t0 * static_cast<float>(rate));
  auto count = static_cast<size_t>(dur * static_cast<float>(rate));
  if (mix.size() < first + count) mix.resize(first + count, 0);
  float phase = 0, filtered = 0;
  uint32_t noise = 0x9e3779b9u ^ static_cast<uint32_t>(first);
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float k = dur > 0 ? t / dur : 0;
    float f = fa * std::pow(fb / fa, k);  // exponential glide sounds even across octaves
    if (l.vibratoDepth > 0) f *= 1.0f + l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
    phase += f / static_cast<float>(rate);
    phase -= std::floor(phase);
    float s = Oscillate(l.wave, phase, l.duty, noise);
    filtered += (s - filtered) * l.lowpass;
    float env = l.attack > 0 ? std::min(1.0f, t / l.attack) : 1.0f;
    float left = dur - t;
    if (l.release > 0 && left < l.release) env *= std::max(0.0f, left / l.release);
    mix[first + i] += filtered * env * l.volume;
  }
}

bool ReadLayer(const nlohmann::json& j, int index, Layer& l, std::string& error) {
  auto fail = [&](const std::string& field, const std::string& why) {
    error = "layer " + std::to_string(index) + ", field \"" + field + "\": " + why;
    return false;
  };
  std::string wave = j.value("wave", "sine");
  if (wave == "sine")
    l.wave = Wave::Sine;
  else if (wave == "square")
    l.wave = Wave::Square;
  else if (wave == "saw")
    l.wave = Wave::Saw;
  else if (wave == "triangle")
    l.wave = Wave::Triangle;
  else if (wave == "noise")
    l.wave = Wave::Noise;
  else
    return fail("wave", "unknown wave \"" + wave + "\"");
  if (j.contains("freq")) {
    const auto& f = j["freq"];
    if (f.is_number())
      l.f0 = l.f1 = f.get<float>();
    else if (f.is_array() && f.size() == 2 && f[0].is_number() && f[1].is_number()) {
      l.f0 = f[0].get<float>();
      l.f1 = f[1].get<float>();
    } else {
      return fail("freq", "expected a number or [from, to]");
    }
    if (l.f0 <= 0 || l.f1 <= 0) return fail("freq", "must be above 0");
  }
  auto num = [&](const char* name, float& v) {
    if (!j.contains(name)) return true;
    if (!j[name].is_number()) return fail(name, "expected a number");
    v = j[name].get<float>();
    return true;
  };
  if (!num("start", l.start) || !num("duration", l.duration) || !num("attack", l.attack) ||
      !num("release", l.release) || !num("volume", l.volume) || !num("duty", l.duty) ||
      !num("lowpass", l.lowpass) || !num("step", l.step) || !num("every", l.every))
    return false;
  if (l.duration < 0 || l.duration > 60) return fail("duration", "must be between 0 and 60 seconds");
  if (l.start < 0) return fail("start", "must not be negative");
  l.lowpass = std::clamp(l.lowpass, 0.001f, 1.0f);
  if (j.contains("vibrato")) {
    const auto& v = j["vibrato"];
    if (!v.is_array() || v.size() != 2) return fail("vibrato", "expected [rate, depth]");
    l.vibratoRate = v[0].get<float>();
    l.vibratoDepth = v[1].get<float>();
  }
  if (j.contains("repeat")) {
    if (!j["repeat"].is_number_integer() || j["repeat"].get<int>() < 1)
      return fail("repeat", "expected a whole number of 1 or more");
    l.repeat = j["repeat"].get<int>();
  }
  if (j.contains("notes")) {
    if (!j["notes"].is_array()) return fail("notes", "expected a list of note names");
    if (l.step <= 0) return fail("step", "must be above 0");
    for (const auto& n : j["notes"]) {
      std::string name = n.is_string() ? n.get<std::string>() : "";
      float f = NoteFrequency(name);
      if (f == 0 && name != "-") return fail("notes", "bad note \"" + name + "\"");
      l.notes.push_back(f);
    }
  }
  return true;
}
}  // namespace

float NoteFrequency(const std::string& note) {
  if (note.size() < 2) return 0;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semis = base[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semis;
    ++i;
  } else if (note[i] == 'b') {
    --semis;
    ++i;
  }
  if (i >= note.size()) return 0;
  int octave = 0;
  bool neg = note[i] == '-';
  if (neg) ++i;
  if (i >= note.size()) return 0;
  for (; i < note.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(note[i]))) return 0;
    octave = octave * 10 + (note[i] - '0');
  }
  if (neg) octave = -octave;
  int midi = (octave + 1) * 12 + semis;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

bool SynthesiseRecipe(const std::string& text, SynthClip& out, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
    error = "field \"layers\": expected a non-empty list";
    return false;
  }
  float master = j.value("volume", 1.0f);
  std::vector<float> mix;
  int index = 0;
  for (const auto& lj : j["layers"]) {
    Layer l;
    if (!lj.is_object()) {
      error = "layer " + std::to_string(index) + ": expected an object";
      return false;
    }
    if (!ReadLayer(lj, index, l, error)) return false;
    for (int r = 0; r < l.repeat; ++r) {
      float t0 = l.start + static_cast<float>(r) * l.every;
      if (l.notes.empty()) {
        RenderTone(l, t0, l.duration, l.f0, l.f1, out.sampleRate, mix);
      } else {
        for (size_t n = 0; n < l.notes.size(); ++n)
          if (l.notes[n] > 0)
            RenderTone(l, t0 + static_cast<float>(n) * l.step,
                       std::min(l.duration, l.step) > 0 ? std::min(l.duration, l.step) : l.step, l.notes[n],
                       l.notes[n], out.sampleRate, mix);
      }
    }
    ++index;
  }
  if (j.contains("length") && j["length"].is_number())  // loops need an exact length
    mix.resize(static_cast<size_t>(j["length"].get<float>() * static_cast<float>(out.sampleRate)), 0);
  out.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    float s = std::tanh(mix[i] * master);  // soft clip instead of wrapping
    out.samples[i] = static_cast<int16_t>(std::lround(s * 32000.0f));
  }
  return true;
}

std::vector<std::pair<std::string, SynthClip>> SynthesiseFolder(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, SynthClip>> clips;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) Log::Warning("Sound folder not found: " + folder.string());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    SynthClip clip;
    std::string error;
    if (SynthesiseRecipe(ss.str(), clip, error))
      clips.emplace_back(f.stem().string(), std::move(clip));
    else
      Log::Error("Sound recipe " + f.string() + ": " + error);
  }
  return clips;
}

}  // namespace sl::sdl
