#pragma once
// The builders of the tank's paint schemes, the rewarded videos with analytics, and the sound
// settings of the options panel. Each attaches to what the set and the interface made.
namespace sl {

struct SceneParts;

/// The paint panel's swatch grid ("paint_<scheme>", each with its mark "paint_<scheme>_mark") from
/// content/paints.json, the game manager's `colors` and the tank's painted parts.
void BuildPaint(SceneParts& parts);

/// The rewarded-video manager (the game-over continue control shows slot 2) and analytics.
void BuildServices(SceneParts& parts);

/// The options panel's volume bars ("options_buttonSfxMinus" ... "options_buttonMusicPlus") and
/// vibration switch ("options_buttonVibration"), the clips they and the pickups play, and the
/// music loop ("MusicPlayer").
void BuildSoundSettings(SceneParts& parts);

}  // namespace sl
