#include "app/SceneScalePref.h"

#include <cmath>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/util/Compat.h"
#include "engine/util/Log.h"

namespace sl::app {

namespace {
bool InRange(float v) { return std::isfinite(v) && v >= 0.5f && v <= 1.0f; }

/// A whole number or a decimal written as text, nothing after it.
bool ParseScale(std::string_view text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = compat::FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

float ReadSceneScalePref(const Prefs& prefs) {
  if (!prefs.HasKey(kSceneScaleKey)) return -1;
  float value = NAN;
  if (const std::string* text = prefs.FindString(kSceneScaleKey)) {
    if (*text == "auto") return 0;
    if (!ParseScale(*text, value)) value = NAN;
  } else {
    // A number: stored as a float, or as a whole number (1).
    value = prefs.GetFloat(kSceneScaleKey, NAN);
    if (std::isnan(value)) value = static_cast<float>(prefs.GetInt(kSceneScaleKey, -1));
  }
  if (InRange(value)) return value;
  Log::Warning("Preference \"" + std::string(kSceneScaleKey) +
               "\" is not auto or a number from 0.5 to 1; the scene's resolution is chosen automatically");
  return 0;
}

}  // namespace sl::app
