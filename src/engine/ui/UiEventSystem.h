#pragma once
// Turns the primary pointer into button presses and clicks (one per scene; the scene builder adds
// it). Primary pointer: the first touch when there is one, the left mouse button otherwise.
// Down over a button presses it (hits go up the parents to the first enabled button, so a label
// or icon inside a button presses the button); coming up over the same button, still shown and
// interactable, clicks it. Coming up anywhere else releases the press without a click.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace sl {

class UiEventSystem : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The button held down by the primary pointer, or null.
  Button* pressedButton() const { return pressed_.get(); }

  /// The enabled button on `object` or on its nearest parent that has one, or null.
  static Button* ButtonFor(SceneObject* object);

 private:
  void Release();
  Ref<Button> pressed_;
};

}  // namespace sl
