#pragma once
// Turns the primary pointer into button presses and clicks (one per scene; the scene builder adds
// it). Primary pointer: the first touch when there is one, the left mouse button otherwise.
// Down over a button presses it (hits go up the parents to the first enabled button, so a label
// or icon inside a button presses the button); coming up over the same button, still shown and
// interactable, clicks it. Coming up anywhere else releases the press without a click.
// Scrolling: a press inside a scroll view that travels past its drag threshold along a scrolled
// axis becomes a drag of the innermost such scroll view and releases the button without a click;
// the wheel scrolls the innermost scroll view under the mouse.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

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
  /// The enabled scroll view on `object` or on its nearest parent that has one, or null.
  ScrollView* ScrollViewFor(SceneObject* object) const;
  /// The scroll view the primary pointer is dragging, or null.
  ScrollView* draggedView() const { return dragged_.get(); }

 private:
  void Release();
  void EndDrag();
  /// Starts a drag once the held pointer has travelled far enough inside a scroll view.
  void MaybeBeginDrag(Vec2 pointer);
  Ref<Button> pressed_;
  bool tracking_ = false;  // the primary pointer is held since a down this event system saw
  Vec2 downAt_;            // where it went down
  Ref<ScrollView> host_;   // innermost scroll view under the press
  Ref<ScrollView> dragged_;
};

}  // namespace sl
