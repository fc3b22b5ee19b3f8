#pragma once
// Layout by name: the places every full screen repeats, so the screens line up and change together.
// Canvas units of the 1080x1920 reference layout, anchored to the top of the screen.
#include "game/scene/InterfaceBuilderWidgets.h"

namespace sl::widgets {

/// A screen's title, centred under the top edge.
inline Place ScreenTitle() { return At(0.5f, 1, 0, -230, 900, 150); }
/// A screen's back button, in the top-left corner beside the title.
inline Place ScreenBackButton() { return At(0, 1, 150, -90, 240, 120); }

}  // namespace sl::widgets
