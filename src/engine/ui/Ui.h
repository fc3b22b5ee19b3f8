#pragma once
// The scene's interface service: the registry of canvases and element rectangles, hit testing,
// the per-frame draw list for the front end, and helpers for tests and automation.
//
// Order: canvases by sortingOrder, then each canvas's tree depth first, parents before children
// and siblings in child order; later items are drawn on top and hit first. An element is shown
// while its object is active in the hierarchy and its graphic component is enabled.
// Hits: a shown graphic with `raycastTarget`, under no CanvasGroup that blocks raycasts, with a
// total alpha above 0 (a faded-out element does not catch taps), whose screen rectangle holds the
// point, and inside every scroll viewport above it (a child scrolled out of view is not hit).
// Walking the tree reads pointers linked at Awake; it allocates nothing once the draw list has
// reached its size.
// Layout groups: UpdateLayout places the children of every enabled group, deepest groups first so
// that a group sized to its content is measured before its parent places it. It runs before the
// draw list is built, before a scripted click, and once a frame from the groups' LateUpdate.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiSpace.h"

namespace sl {

class Scene;
class SceneObject;
class Canvas;
class UiRect;
class UiEventSystem;
class Button;
class LayoutGroup;

class Ui {
 public:
  explicit Ui(Scene& scene);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  struct PointerEdge {
    bool down = false;      // went down this frame
    bool up = false;        // came up this frame
    bool canceled = false;  // the touch was cancelled: release without a click
    Vec2 position;
  };

  /// The object of the top-most hit graphic under a screen pixel (origin bottom-left), or null.
  SceneObject* Raycast(Vec2 screenPixel) const;
  /// Whether the primary pointer (first touch, else the mouse) is over a hit graphic.
  bool IsPointerOverUi() const;
  Vec2 PrimaryPointerPosition() const;
  PointerEdge PrimaryPointerEdge() const;

  /// Why a player's tap at the centre of a button would not press it (None: it would).
  enum class TapBlock { None, Hidden, NotInteractable, NoRect, Covered };
  /// Shown and enabled, interactable, laid out, and the top hit at its centre belongs to it (no
  /// raycast-blocking element lies over that point). The centre may lie off the screen: the
  /// button is still listed, so a layout check can see that it is out of reach.
  /// Both lay out the groups first, as a tap in the next frame would see them.
  TapBlock WhyNotTappable(const Button& button);
  bool CouldTap(const Button& button) { return WhyNotTappable(button) == TapBlock::None; }
  struct TappableButton {
    Button* button;
    Rect screenRect;  // pixels, origin bottom-left
  };
  /// Every button a player could tap now, in creation order (cleared first).
  void TappableButtons(std::vector<TappableButton>& out);

  /// Taps the centre of the button on `object` (or the first one below it) at once: it clicks
  /// only when that button is the one a real tap there would press (shown, not covered) and it
  /// is interactable. Returns whether it clicked.
  bool ClickButton(SceneObject& object);
  /// The same for the first shown object of that name that has a button; logs a warning when
  /// there is none.
  bool ClickButton(std::string_view objectName);

  /// Places the children of every enabled layout group (see above).
  void UpdateLayout();
  /// UpdateLayout, unless it already ran in this frame's LateUpdate.
  void UpdateLayoutOncePerFrame();

  /// Rebuilds and returns the list of graphics to draw this frame (front end, once per frame).
  const std::vector<UiDrawItem>& BuildDrawList();
  const std::vector<UiDrawItem>& drawList() const { return drawList_; }

  /// The space the children of `object` are laid out in (null: the screen in pixels).
  UiSpace ChildSpaceOf(const SceneObject* object) const;
  /// The enabled canvas on `object` or its nearest ancestor with one, or null.
  const Canvas* CanvasAbove(const SceneObject& object) const;
  /// The (awoken) rectangle of an object, or null.
  UiRect* RectOf(const SceneObject& object) const;
  UiEventSystem* eventSystem() const { return eventSystem_; }
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Registration, called by the widgets themselves.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void RegisterRect(UiRect& rect);
  void UnregisterRect(UiRect& rect);
  void SetEventSystem(UiEventSystem* system);
  void AddLayoutGroup(LayoutGroup& group);
  void RemoveLayoutGroup(LayoutGroup& group);

 private:
  struct Context {
    UiSpace space;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    int order = 0;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
  };
  const Canvas* CanvasOn(const SceneObject& object) const;
  TapBlock WhyNotTappableLaidOut(const Button& button) const;
  bool IsRootCanvas(const Canvas& canvas) const;
  void SortCanvases() const;
  /// This object's context from its parent's, or false when it is not laid out (not shown).
  bool Enter(const SceneObject& object, const Context& parent, Context& out) const;
  void DrawNode(const SceneObject& object, const Context& parent);
  SceneObject* HitNode(const SceneObject& object, const Context& parent, Vec2 p) const;

  Scene& scene_;
  mutable std::vector<Canvas*> canvases_;  // kept sorted by sortingOrder before each walk
  std::vector<UiRect*> rectBySlot_;
  std::vector<UiDrawItem> drawList_;
  UiEventSystem* eventSystem_ = nullptr;
  std::vector<LayoutGroup*> layoutGroups_;
  std::vector<std::pair<int, LayoutGroup*>> layoutOrder_;  // (depth, group), reused
  int64_t layoutFrame_ = -1;
};

}  // namespace sl
