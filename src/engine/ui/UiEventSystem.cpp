/*
 * Each frame updates the layout, reads one pointer edge and takes it through down, drag, cancel
 * and up in that order, then handles the wheel. A held button and a drag exclude each other, as
 * starting a drag releases the button.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace sl {

void UiEventSystem::OnEnable() { scene().ui().SetEventSystem(this); }

void UiEventSystem::OnDisable() {
  Release();
  EndDrag();
  tracking_ = false;
  // Cleared only if still registered, so another event system that has taken over stays in place.
  if (scene().ui().eventSystem() == this) scene().ui().SetEventSystem(nullptr);
}

Button* UiEventSystem::ButtonFor(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->parent())
    if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

ScrollView* UiEventSystem::ScrollViewFor(SceneObject* object) const {
  for (SceneObject* o = object; o; o = o->parent())
    if (const UiRect* r = scene().ui().RectOf(*o))
      if (ScrollView* v = r->scrollView(); v && v->isActiveAndEnabled()) return v;
  return nullptr;
}

void UiEventSystem::EndDrag() {
  if (ScrollView* v = dragged_.get()) v->EndDrag();
  dragged_.Reset();
}

void UiEventSystem::MaybeBeginDrag(Vec2 pointer) {
  if (!tracking_ || dragged_.get()) return;
  // Goes outward from the innermost view; one that declines the movement leaves it to the next
  // view above.
  for (ScrollView* v = host_.get(); v; v = ScrollViewFor(v->gameObject().parent()))
    if (v->WantsDrag(downAt_, pointer)) {
      Release();  // a press that scrolls clicks nothing
      dragged_.Reset(v);
      v->BeginDrag(downAt_);
      return;
    }
}

void UiEventSystem::Release() {
  if (Button* b = pressed_.get()) b->pressed_ = false;
  pressed_.Reset();
}

void UiEventSystem::Update() {
  Ui& ui = scene().ui();
  ui.UpdateLayoutOncePerFrame();
  Ui::PointerEdge edge = ui.PrimaryPointerEdge();
  if (edge.down) {
    Release();
    EndDrag();
    SceneObject* hit = ui.Raycast(edge.position);
    if (Button* b = ButtonFor(hit)) {
      b->pressed_ = true;
      pressed_.Reset(b);
    }
    tracking_ = true;
    downAt_ = edge.position;
    host_.Reset(ScrollViewFor(hit));
  }
  // Before the release, so a press that moved and lifted within one frame still counts as a drag.
  MaybeBeginDrag(edge.position);
  if (ScrollView* v = dragged_.get()) v->Drag(edge.position);
  // Handled before up: the press is already dropped, so an up in the same frame clicks nothing.
  if (edge.canceled) {
    Release();
    EndDrag();
    tracking_ = false;
  }
  if (edge.up) {
    tracking_ = false;
    // Kept in a local because Release empties pressed_. The click comes last, so its listeners
    // find no press or drag still held.
    Button* pressed = pressed_.get();
    Release();
    EndDrag();
    if (pressed && ButtonFor(ui.Raycast(edge.position)) == pressed) pressed->Click();
  }
  const Input& in = scene().input();
  if (Vec2 w = in.mouseScrollDelta(); w.x != 0 || w.y != 0)
    if (ScrollView* v = ScrollViewFor(ui.Raycast(in.mousePosition()))) v->Wheel(w);
}

}  // namespace sl
