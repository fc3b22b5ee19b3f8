#pragma once
// A coloured outline: the graphic drawn behind itself four times, moved by +-effectDistance on
// both axes. It is a kind of shadow, so a field that holds a Shadow may hold an Outline.
#include "engine/ui/Shadow.h"

namespace sl {

class Outline : public Shadow {
 public:
  Outline() : Shadow(UiPart::Outline) {}
};

}  // namespace sl
