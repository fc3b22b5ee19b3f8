#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace sl {

void UiEventSystem::OnEnable() { scene().ui().SetEventSystem(this); }

void UiEventSystem::OnDisable() {
  Release();
  if (scene().ui().eventSystem() == this) scene().ui().SetEventSystem(nullptr);
}

Button* UiEventSystem::ButtonFor(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->parent())
    if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void UiEventSystem::Release() {
  if (Button* b = pressed_.get()) b->pressed_ = false;
  pressed_.Reset();
}

void UiEventSystem::Update() {
  Ui& ui = scene().ui();
  Ui::PointerEdge edge = ui.PrimaryPointerEdge();
  if (edge.down) {
    Release();
    if (Button* b = ButtonFor(ui.Raycast(edge.position))) {
      b->pressed_ = true;
      pressed_.Reset(b);
    }
  }
  if (edge.canceled) Release();
  if (edge.up) {
    Button* pressed = pressed_.get();
    Release();
    if (pressed && ButtonFor(ui.Raycast(edge.position)) == pressed) pressed->Click();
  }
}

}  // namespace sl
