#pragma once
// Sounds made from small recipes (content/sounds/NAME.json), so there are no recordings to
// license. A recipe is a list of layers, each a tone or noise with a pitch glide, an envelope and
// optionally a melody or a repeat:
//   {"volume": 0.8, "layers": [
//     {"wave": "square", "freq": [880, 440], "start": 0, "duration": 0.12,
//      "attack": 0.005, "release": 0.08, "volume": 0.5, "duty": 0.5, "vibrato": [6, 0.02],
//      "lowpass": 0.3, "notes": ["C5", "E5", "-"], "step": 0.1, "repeat": 4, "every": 0.5}]}
// "wave": sine, square, saw, triangle or noise. With "notes", each note (or "-" for a rest) lasts
// "step" seconds and "freq" is ignored. "repeat"/"every" replay the layer at a fixed period.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/Log.h"

namespace sl {
class ContentReader;
}

namespace sl::sdl {

struct SynthClip {
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono
  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

/// Renders a recipe given as JSON text of the file `name`; on a bad recipe returns false with the
/// reasons, one line each, naming the file and the field path ("sounds/hit.json: layers[1].wave: ...").
/// Never throws.
bool SynthesiseRecipe(const std::string& name, const std::string& json, SynthClip& out, std::string& error);
/// The same for a recipe without a file name (errors say "recipe").
bool SynthesiseRecipe(const std::string& json, SynthClip& out, std::string& error);
/// The same from a content reader, which keeps the errors too.
bool SynthesiseRecipe(ContentReader& file, SynthClip& out, std::string& error);
/// Frequency in Hz of a note name such as "A4", "C#5" or "Eb3"; 0 for a rest or a bad name.
float NoteFrequency(const std::string& note);
/// Renders every recipe in `folder`, by file name without ".json". Bad files are logged, skipped;
/// with `logLines` the lines go there instead (a worker thread must not write the log itself).
std::vector<std::pair<std::string, SynthClip>> SynthesiseFolder(const std::filesystem::path& folder,
                                                                std::vector<LogEntry>* logLines = nullptr);

}  // namespace sl::sdl
