/*
 * Mirrors the video the provider draws on screen: each frame the panel follows whether there is
 * one, and its countdown and bar are recomputed from the time left.
 */
#include "game/services/VideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizeInternalText.h"

namespace sl {

void VideoOverlay::CheckWiring(WiringProblems& problems) const {
  problems.Require(panel, "panel");
  problems.Require(countdownText, "countdownText");
  problems.Require(progressBar, "progressBar");
}

void VideoOverlay::Update() {
  const std::optional<VideoOnScreen> video = scene().rewardedVideo().onScreen();
  if (panel && panel->activeSelf() != video.has_value()) panel->SetActive(video.has_value());
  if (!video) return;
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out; a
  // negative remainder is clamped to 0.
  const int seconds = static_cast<int>(std::ceil(std::max(video->secondsLeft, 0.0f)));
  if (countdownText)
    countdownText->text =
        LocalizeInternalText::GetLocalizedText("VIDEO_REWARD_IN") + " " + std::to_string(seconds);
  // Fills as time passes: 7.5 seconds left of 30 gives 0.75. A zero length would divide by zero,
  // so the bar is then left as it was.
  if (progressBar && video->length > 0) progressBar->fillAmount = 1 - video->secondsLeft / video->length;
}

void VideoOverlay::Close() {
  scene().rewardedVideo().CloseOnScreen();
  // Hidden at once: the press must not leave the overlay up for another frame.
  SetShown(panel, false);
}

}  // namespace sl
