#pragma once
// services/VideoOverlay.h: the full-screen rewarded video that the game draws when the network is a
// local one in a window (RewardedVideoProvider::onScreen): a countdown to the reward and a close
// control that ends the video early, with no reward. Shown while the network reports a video on
// screen, hidden otherwise; with a real SDK or headless it never shows. Created after the
// AdRewardManager (creation order is update order), so a countdown that ends in that manager's
// Update hides the overlay in the same frame. Built by scene/ExtrasBuilder.cpp.
#include "engine/scene/Component.h"

namespace sl {

class Image;
class SceneObject;
class TextLabel;

class VideoOverlay : public Component {
 public:
  /// The full-screen panel (on its own canvas above every other).
  SceneObject* panel = nullptr;
  /// "Reward in N" while the countdown runs.
  TextLabel* countdownText = nullptr;
  /// Fills as the video plays.
  Image* progressBar = nullptr;

  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// The close control: ends the video on screen now.
  void Close();
};

}  // namespace sl
