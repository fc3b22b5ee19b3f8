#pragma once
// Base of every interface component that belongs to a widget (graphics, button, effects, groups).
// At Awake it links itself into the UiRect of its object, so that walking the widget tree reads
// plain pointers instead of searching components every frame.
#include <cstdint>

#include "engine/scene/Component.h"

namespace sl {

enum class UiPart : uint8_t {
  Graphic,
  Button,
  CanvasGroup,
  Animator,
  Gradient,
  Shadow,
  Outline,
  CutCorners,
  ScrollView,
  Other
};

class UiBehaviour : public Component {
 public:
  UiPart part() const { return part_; }
  /// Links into the object's UiRect; subclasses add their own start-up in UiAwake.
  void Awake() final;

 protected:
  explicit UiBehaviour(UiPart part) : part_(part) {}
  virtual void UiAwake() {}

 private:
  UiPart part_;
};

}  // namespace sl
