#pragma once
// The static camera and feedback effects. Declared here with the two zooms the game flow calls; the
// camera effects issue builds them.

namespace sl {

class SpecialFX {
 public:
  /// Zooms the camera in towards the stage select view. Not yet built.
  static void ZoomIn();
  /// Zooms the camera back out to the play view. Not yet built.
  static void ZoomOut();
};

}  // namespace sl
