#include "game/presentation/KeyControls.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"

namespace sl {

KeyControls* KeyControls::instance = nullptr;

void KeyControls::Awake() { ClaimInstance(instance, *this); }
void KeyControls::OnDestroy() { ReleaseInstance(instance, *this); }

bool KeyControls::DevKeyDown(Scene& scene, Key key) {
  if (key != Key::Q && key != Key::E && key != Key::R) return false;
  return instance && instance->devKeys && scene.input().GetKeyDown(key);
}

const char* KeyControls::PressFirst(Scene& scene, std::span<const char* const> names) {
  for (const char* name : names) {
    SceneObject* o = scene.FindByName(name);
    if (!o || !o->activeInHierarchy()) continue;
    // The press comes through the control, as a finger's would: a part that asks whether the
    // pointer is over the interface (the tank's jump) hears yes.
    if (const UiRect* rect = scene.ui().RectOf(*o)) scene.input().PointerMove(rect->screenRect().center());
    if (scene.ui().ClickButton(*o)) return name;
  }
  return nullptr;
}

void KeyControls::Update() {
  const Input& in = scene().input();
  const bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
  if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A)) Lane(-1, shift);
  if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D)) Lane(1, shift);
  if (in.GetKeyDown(Key::Space)) {
    const char* jump[] = {kJumpControl};
    const char* pressed = PressFirst(scene(), jump);
    lastAction_ = pressed ? pressed : "none";
  }
  if (in.GetKeyDown(Key::Escape)) {
    const char* pressed = PressFirst(scene(), kEscapeControls);
    lastAction_ = pressed ? pressed : "none";
  }
}

void KeyControls::Lane(float direction, bool roll) {
  lastAction_ = "none";
  const GameManager* gm = GameManager::instance;
  if (!gm || gm->currentState != GameState::INGAME) return;
  const Input& in = scene().input();
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  // The exact middle column, which the tap rule treats as neither half.
  const Vec2 centre{static_cast<float>(in.screenWidth() / 2), h * 0.5f};
  const Vec2 side = centre + Vec2{direction * w * 0.25f, 0};
  // Keys never press the interface: where it lies over the field, the key does nothing.
  const Ui& ui = scene().ui();
  if (ui.Raycast(centre) || ui.Raycast(side)) return;
  if (roll) {
    lastAction_ = direction < 0 ? "rollLeft" : "rollRight";
    // A swipe over three frames: the touch begins, moves a quarter of the screen, ends.
    scene().input().InjectNextFrame([centre, side](Input& next) {
      next.TouchBegin(kKeyFinger, centre);
      next.InjectNextFrame([side](Input& moved) {
        moved.TouchMove(kKeyFinger, side);
        moved.InjectNextFrame([side](Input& ended) { ended.TouchEnd(kKeyFinger, side); });
      });
    });
  } else {
    lastAction_ = direction < 0 ? "laneLeft" : "laneRight";
    // Pressed and released within one frame: down in it, up in the next.
    scene().input().InjectNextFrame([side](Input& next) {
      next.PointerDown(Input::kPrimary, side);
      next.PointerUp(Input::kPrimary, side);
    });
  }
}

}  // namespace sl
