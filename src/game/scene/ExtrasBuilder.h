#pragma once
// The builders of the rewarded videos with analytics, and the sound settings of the options
// panel. Each attaches to what the set and the interface made.
namespace sl {

struct SceneParts;

/// The rewarded-video manager (the game-over continue control shows slot 2) and analytics.
void BuildServices(SceneParts& parts);

/// The options panel's volume bars ("options_buttonSfxMinus" ... "options_buttonMusicPlus") and
/// vibration switch ("options_buttonVibration", built by the options screen), the clips they and
/// the pickups play, and the music loop ("MusicPlayer").
void BuildSoundSettings(SceneParts& parts);

}  // namespace sl
