/*
 * Turns JSON recipes into mono 16-bit samples by summing tones in a float buffer and soft-clipping
 * the sum at the end. SynthesiseFolder reads the files and hands each to SynthesiseRecipe, where
 * ReadLayer fills and checks a Layer and RenderTone adds its tones to the mix, one Oscillate
 * sample at a time. Rendering starts only after the whole recipe has passed, because RenderTone
 * relies on those checks for frequencies above 0 and bounded lengths.
 */
#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

namespace sl::sdl {

namespace {
constexpr float kTwoPi = 6.28318531f;
enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One parsed layer, with times in seconds; the defaults stand for fields the recipe leaves out. f0
// and f1 are the ends of the glide, equal for a steady pitch. vibratoDepth is a fraction of the
// frequency, so 0.02 swings it by 2 percent each way. With every at 0, repeats land on the same
// instant and add up.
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

// One sample from -1 to 1. The phase counts cycles and must lie in [0, 1); duty is the part of a
// square's cycle spent high. Noise ignores the phase, so pitch does not affect it, and advances
// the caller's state instead.
float Oscillate(Wave w, float phase, float duty, uint32_t& noise) {
  switch (w) {
    case Wave::Sine:
      return std::sin(phase * kTwoPi);
    case Wave::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
    case Wave::Triangle:
      // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Noise:
      // A xorshift step: a state of 0 would stay 0 for good, so the seed must not be 0. The low 16
      // bits are then scaled to -1..1.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise & 0xffff) / 32767.5f - 1.0f;
  }
  return 0;
}

/// One tone of a layer into the mix, starting at `t0` seconds.
void RenderTone(const Layer& l, float t0, float dur, float fa, float fb, int rate, std::vector<float>& mix) {
  // At 44100 Hz, t0 = 0.5 and dur = 0.1 give first = 22050 and count = 4410, so the mix must hold
  // 26460 samples. It only grows here, and what earlier tones left in it is added to, not
  // replaced.
  auto first = static_cast<size_t>(t0 * static_cast<float>(rate));
  auto count = static_cast<size_t>(dur * static_cast<float>(rate));
  if (mix.size() < first + count) mix.resize(first + count, 0);
  float phase = 0, filtered = 0;
  // Seeded from the position, so a recipe renders the same samples every time while repeats at
  // different starts get different noise.
  uint32_t noise = 0x9e3779b9u ^ static_cast<uint32_t>(first);
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float k = dur > 0 ? t / dur : 0;
    // From 880 to 440 Hz the halfway pitch is about 622 Hz, not 660. The division and the power
    // need both ends above 0.
    float f = fa * std::pow(fb / fa, k);  // exponential glide sounds even across octaves
    if (l.vibratoDepth > 0) f *= 1.0f + l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
    // The phase is accumulated rather than computed from t, so a changing frequency bends the wave
    // without jumps. Dropping the whole cycles keeps it in the range Oscillate expects.
    phase += f / static_cast<float>(rate);
    phase -= std::floor(phase);
    float s = Oscillate(l.wave, phase, l.duty, noise);
    // One-pole low-pass: 1 passes the wave unchanged, smaller values follow it more slowly and
    // dull it.
    filtered += (s - filtered) * l.lowpass;
    float env = l.attack > 0 ? std::min(1.0f, t / l.attack) : 1.0f;
    float left = dur - t;
    // The release multiplies the attack, so the two may overlap in a short tone. With release
    // 0.05, the factor is 0.5 when 0.025 seconds are left.
    if (l.release > 0 && left < l.release) env *= std::max(0.0f, left / l.release);
    mix[first + i] += filtered * env * l.volume;
  }
}

constexpr EnumName<Wave> kWaveNames[] = {
    {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
    {"triangle", Wave::Triangle}, {"noise", Wave::Noise},
};
// Far above any sound of the game; keeps a hostile recipe from asking for gigabytes of samples.
constexpr float kMaxClipSeconds = 300;

/// Reads one layer; every fault is recorded in the reader (file and field path) and fails the layer.
bool ReadLayer(const ContentValue& j, Layer& l) {
  const ContentReader& before = *j.reader();
  // Comparing the count at the end lets one pass report all of a layer's faults instead of
  // stopping at the first.
  const size_t errors = before.errorCount();
  j["wave"].ReadOptionalEnum(l.wave, kWaveNames);
  if (ContentValue f = j["freq"]; f.present()) {
    if (f.IsArray()) {
      if (f.size() != 2)
        f.Error("expected a number or [from, to]");
      else if (f[0].Read(l.f0) && f[1].Read(l.f1) && (l.f0 <= 0 || l.f1 <= 0))
        f.Error("must be above 0");
    } else if (f.Read(l.f0)) {
      // A single number means no glide.
      l.f1 = l.f0;
      if (l.f0 <= 0) f.Error("must be above 0");
    }
  }
  j["start"].ReadOptional(l.start);
  j["duration"].ReadOptional(l.duration);
  j["attack"].ReadOptional(l.attack);
  j["release"].ReadOptional(l.release);
  j["volume"].ReadOptional(l.volume);
  j["duty"].ReadOptional(l.duty);
  j["lowpass"].ReadOptional(l.lowpass);
  j["step"].ReadOptional(l.step);
  j["every"].ReadOptional(l.every);
  if (l.duration < 0 || l.duration > 60) j["duration"].Error("must be between 0 and 60 seconds");
  if (l.start < 0 || l.start > kMaxClipSeconds) j["start"].Error("must be between 0 and 300 seconds");
  if (l.every < 0 || l.every > kMaxClipSeconds) j["every"].Error("must be between 0 and 300 seconds");
  // Out-of-range values are pulled in without an error. At 0 the filter would never leave silence.
  l.lowpass = std::clamp(l.lowpass, 0.001f, 1.0f);
  if (ContentValue v = j["vibrato"]; v.present()) {
    if (!v.IsArray() || v.size() != 2)
      v.Error("expected [rate, depth]");
    else if (v[0].Read(l.vibratoRate))
      v[1].Read(l.vibratoDepth);
  }
  if (ContentValue r = j["repeat"]; r.present() && r.Read(l.repeat) && (l.repeat < 1 || l.repeat > 1000))
    r.Error("expected a whole number from 1 to 1000");
  if (ContentValue notes = j["notes"]; notes.present()) {
    // Checked only with notes, since nothing else uses the step.
    if (l.step <= 0 || l.step > 60) j["step"].Error("must be above 0 and at most 60 seconds");
    for (ContentValue n : notes.Elements()) {
      std::string name;
      if (!n.Read(name)) continue;
      float f = NoteFrequency(name);
      // NoteFrequency returns 0 for a rest and for a bad name alike, so the text tells them apart.
      // A rest is still pushed, as its 0 holds the time slot.
      if (f == 0 && name != "-") n.Error("bad note \"" + name + "\"");
      l.notes.push_back(f);
    }
  }
  if (before.errorCount() != errors) return false;
  // The layer's last sample must stay inside the clip limit.
  const float length = l.notes.empty() ? l.duration : static_cast<float>(l.notes.size()) * l.step;
  // Three notes of 0.1 seconds, played 4 times every 0.5 seconds from 0, end at 0 + 3 * 0.5 + 0.3
  // = 1.8 seconds. This also bounds the size of the mix.
  if (l.start + static_cast<float>(l.repeat - 1) * l.every + length > kMaxClipSeconds) {
    j.Error("the layer ends after 300 seconds");
    return false;
  }
  return true;
}

}  // namespace

// Parses a letter in either case, an optional # or b, then an octave that may be negative. The
// result is equal-tempered, with A4 at 440 Hz.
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
  // Octave -1 starts at number 0: A4 gives 5 * 12 + 9 = 69, hence 440 Hz, and C#5 gives 6 * 12 + 1
  // = 73, about 554 Hz. A flat may cross the octave, as Cb4 gives 59, the same as B3.
  int midi = (octave + 1) * 12 + semis;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

bool SynthesiseRecipe(const std::string& text, SynthClip& out, std::string& error) {
  return SynthesiseRecipe("recipe", text, out, error);
}

bool SynthesiseRecipe(const std::string& name, const std::string& text, SynthClip& out, std::string& error) {
  ContentReader file = ContentReader::FromText(name, text);
  return SynthesiseRecipe(file, out, error);
}

// The other overloads end here. On failure out is left untouched; on success its samples are
// replaced, rendered at the sampleRate it came in with.
bool SynthesiseRecipe(ContentReader& file, SynthClip& out, std::string& error) {
  ContentValue root = file.root();
  auto failed = [&] {
    error.clear();
    for (size_t i = 0; i < file.errors().size(); ++i) error += (i ? "\n" : "") + file.errors()[i];
    return false;
  };
  if (!file.parsed()) return failed();
  if (!root.ExpectObject()) return failed();
  // A length of -1 means none was given, so the clip ends with its last tone.
  float master = 1.0f, length = -1;
  root["volume"].ReadOptional(master);
  if (root["length"].ReadOptional(length) && root["length"].present() &&
      (length < 0 || length > kMaxClipSeconds))
    root["length"].Error("must be between 0 and 300 seconds");
  std::vector<ContentValue> layers = root["layers"].Elements();
  // Reported only while there is no other fault, so an earlier error is not followed by this one.
  if (layers.empty() && file.ok()) root["layers"].Error("expected a non-empty list");
  std::vector<Layer> read;
  for (const ContentValue& lj : layers) {
    Layer l;
    if (lj.ExpectObject() && ReadLayer(lj, l)) read.push_back(std::move(l));
  }
  if (!file.ok()) return failed();

  std::vector<float> mix;
  for (const Layer& l : read) {
    for (int r = 0; r < l.repeat; ++r) {
      float t0 = l.start + static_cast<float>(r) * l.every;
      if (l.notes.empty()) {
        RenderTone(l, t0, l.duration, l.f0, l.f1, out.sampleRate, mix);
      } else {
        // Each note starts at its own step and sounds for the shorter of duration and step, so a
        // short duration leaves gaps. A duration of 0 fills the whole step. Rests are skipped, so
        // trailing ones do not lengthen the mix.
        for (size_t n = 0; n < l.notes.size(); ++n)
          if (l.notes[n] > 0)
            RenderTone(l, t0 + static_cast<float>(n) * l.step,
                       std::min(l.duration, l.step) > 0 ? std::min(l.duration, l.step) : l.step, l.notes[n],
                       l.notes[n], out.sampleRate, mix);
      }
    }
  }
  // Cuts off tones that run past the length, or pads with silence up to it.
  if (length >= 0)  // loops need an exact length
    mix.resize(static_cast<size_t>(length * static_cast<float>(out.sampleRate)), 0);
  out.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // A sum of 1 at master 1 becomes tanh(1) = 0.762, or 24371. Since tanh stays within -1..1, the
    // result never passes 32000 and fits int16_t.
    float s = std::tanh(mix[i] * master);  // soft clip instead of wrapping
    out.samples[i] = static_cast<int16_t>(std::lround(s * 32000.0f));
  }
  return true;
}

std::vector<std::pair<std::string, SynthClip>> SynthesiseFolder(const std::filesystem::path& folder,
                                                                std::vector<LogEntry>* logLines) {
  // With logLines the lines are collected for the caller to write later, which lets this run on a
  // worker thread.
  auto log = [logLines](LogLevel level, std::string text) {
    if (logLines)
      logLines->push_back({level, std::move(text)});
    else
      Log::Write(level, text);
  };
  std::vector<std::pair<std::string, SynthClip>> clips;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) log(LogLevel::Warning, "Sound folder not found: " + folder.string());
  // Directory order is unspecified; sorting keeps the order of clips and log lines stable.
  std::sort(files.begin(), files.end());
  // Errors name the recipe as "sounds/NAME.json", its place in the content folder.
  const std::string shown = folder.filename().string();
  for (const auto& f : files) {
    std::string readError;
    std::optional<std::string> text = Storage::ReadFile(f, Storage::kContentFileLimit, &readError);
    ContentReader file = text ? ContentReader::FromText(shown + "/" + f.filename().string(), *text)
                              : ContentReader::FromText(shown + "/" + f.filename().string(), "");
    SynthClip clip;
    std::string error;
    // An unreadable file gets only its read error; the empty text given to its reader is never
    // synthesised.
    if (!text) {
      log(LogLevel::Error, shown + "/" + f.filename().string() + ": " + readError);
    } else if (SynthesiseRecipe(file, clip, error)) {
      clips.emplace_back(f.stem().string(), std::move(clip));
    } else {
      // As ContentReader::LogErrors words them.
      for (const std::string& e : file.errors()) log(LogLevel::Error, e);
      // The reader can count more errors than it keeps, so the rest are summed up in one line.
      if (file.errorCount() > file.errors().size())
        log(LogLevel::Error,
            file.name() + ": " + std::to_string(file.errorCount() - file.errors().size()) + " more errors");
    }
  }
  return clips;
}

}  // namespace sl::sdl
