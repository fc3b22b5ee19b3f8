/*
 * Keeps the registered canvases, rectangles and layout groups, and walks the object trees below
 * the root canvases to draw and to hit test. Both walks carry a Context downwards, and Enter
 * derives each object's space, alpha, input flags and clip from its parent's, so drawing and hits
 * agree on what is shown. Drawing goes parent first and hits go in the reverse order. Positions
 * depend on the layout groups, so BuildDrawList and the tappable checks run UpdateLayout before
 * they walk, while Raycast takes the layout as it stands.
 */
#include "engine/ui/Ui.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

// Below this total alpha an element is treated as gone for hits (end of a fade-out).
constexpr float kMinHitAlpha = 0.001f;

// Rectangles that do not meet give a size of 0, never a negative one: spans 0 to 10 and 20 to 30
// give position 20 with width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
  Vec2 hi{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
  return Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

}  // namespace

Ui::Ui(Scene& scene) : scene_(scene) {}
Ui::~Ui() = default;

// --- Registration ---

void Ui::AddCanvas(Canvas& canvas) {
  // Adding twice has no effect. A new canvas goes last, so it starts out above others of equal
  // sortingOrder.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void Ui::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void Ui::RegisterRect(UiRect& rect) {
  // The object's id index is the slot, which makes RectOf an array lookup instead of a search.
  uint32_t index = rect.gameObject().id().index;
  if (index >= rectBySlot_.size()) rectBySlot_.resize(index + 1, nullptr);
  if (!rectBySlot_[index]) rectBySlot_[index] = &rect;  // one rectangle per object: the first
}

void Ui::UnregisterRect(UiRect& rect) {
  uint32_t index = rect.gameObject().id().index;
  // A rectangle that lost the slot to an earlier one on the same object must not clear it when it
  // goes.
  if (index < rectBySlot_.size() && rectBySlot_[index] == &rect) rectBySlot_[index] = nullptr;
}

void Ui::SetEventSystem(UiEventSystem* system) {
  // Null clears the system silently, and setting the current one again gives no warning.
  if (system && eventSystem_ && eventSystem_ != system)
    Log::Warning("A second UiEventSystem was enabled; the last one handles the pointer");
  eventSystem_ = system;
}

void Ui::AddLayoutGroup(LayoutGroup& group) {
  // A group listed twice would be applied twice in each pass.
  if (std::find(layoutGroups_.begin(), layoutGroups_.end(), &group) == layoutGroups_.end())
    layoutGroups_.push_back(&group);
}

void Ui::RemoveLayoutGroup(LayoutGroup& group) { std::erase(layoutGroups_, &group); }

UiRect* Ui::RectOf(const SceneObject& object) const {
  uint32_t index = object.id().index;
  if (index >= rectBySlot_.size()) return nullptr;
  UiRect* r = rectBySlot_[index];
  // The owner is compared as well as the index, so a slot held by another object's rectangle gives
  // null.
  return r && &r->gameObject() == &object ? r : nullptr;
}

const Canvas* Ui::CanvasOn(const SceneObject& object) const {
  for (const Canvas* c : canvases_)
    if (&c->gameObject() == &object) return c;
  return nullptr;
}

const Canvas* Ui::CanvasAbove(const SceneObject& object) const {
  // The search starts at the object itself, which is why IsRootCanvas passes the parent.
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const Canvas* c = CanvasOn(*o)) return c;
  return nullptr;
}

// A nested canvas is reached through the tree of the canvas above it; walking it as a root too
// would draw its graphics twice.
bool Ui::IsRootCanvas(const Canvas& canvas) const {
  const SceneObject* parent = canvas.gameObject().parent();
  return !parent || !CanvasAbove(*parent);
}

// Runs before each walk because sortingOrder may have changed since the last one. The strict
// comparison leaves equal canvases in their present order.
void Ui::SortCanvases() const {
  // Insertion sort: stable, in place, and the list is a handful long.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
}

// --- Layout ---

UiSpace Ui::ChildSpaceOf(const SceneObject* object) const {
  if (!object) {
    const Input& in = scene_.input();
    return {Rect{0, 0, static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())}};
  }
  // A canvas starts a space of its own, so the climb towards the root ends here.
  if (const Canvas* c = CanvasOn(*object)) return c->RootSpace();
  UiSpace parent = ChildSpaceOf(object->parent());
  // An object without a rectangle is transparent to layout: its children use the space it was
  // given.
  if (const UiRect* r = RectOf(*object)) return r->ChildSpace(parent);
  return parent;
}

bool Ui::Enter(const SceneObject& object, const Context& parent, Context& out) const {
  // An inactive object ends the walk for its whole subtree.
  if (!object.activeInHierarchy()) return false;
  out = parent;
  if (const Canvas* c = CanvasOn(object)) out.space = c->RootSpace();
  const UiRect* rect = RectOf(object);
  // Without a rectangle the object still passes the context on, but the group, animator and scroll
  // view are linked through the rectangle and so cannot apply.
  if (!rect) return true;
  if (!CanvasOn(object)) out.space = rect->ChildSpace(parent.space);
  if (const CanvasGroup* g = rect->canvasGroup(); g && g->enabled()) {
    // The reset comes before the group's own values. Under a parent alpha of 0.5, a group of 0.8
    // gives 0.4, or 0.8 when it ignores its parents. The alpha of animators further up is dropped
    // along with that of the groups.
    if (g->ignoreParentGroups) {
      out.alpha = 1;
      out.interactable = out.blocksRaycasts = true;
    }
    out.alpha *= g->alpha;
    // Once false, this stays false further down unless a group ignores its parents.
    out.interactable = out.interactable && g->interactable;
    out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts;
  }
  if (const Animator* a = rect->animator(); a && a->enabled()) out.alpha *= a->alpha();
  if (const ScrollView* v = rect->scrollView(); v && v->enabled() && v->clipContent) {
    Rect own = out.space.ToScreen(out.space.layout);
    // Nested viewports narrow the clip, so an inner one cannot show what an outer one hides.
    out.clip = parent.clipped ? Intersect(parent.clip, own) : own;
    out.clipped = true;
  }
  return true;
}

void Ui::UpdateLayout() {
  layoutOrder_.clear();
  for (LayoutGroup* g : layoutGroups_) {
    if (!g->isActiveAndEnabled()) continue;
    int depth = 0;
    // Depth counts the ancestors, so the descending sort puts a group at depth 3 before its
    // ancestor at depth 1.
    for (const SceneObject* o = g->gameObject().parent(); o; o = o->parent()) ++depth;
    layoutOrder_.emplace_back(depth, g);
  }
  std::stable_sort(layoutOrder_.begin(), layoutOrder_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // A second pass settles a width a parent group gave to a child group that wraps by width.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& [depth, g] : layoutOrder_) g->Apply();
  // Any run counts for this frame, whoever asked for it, and makes UpdateLayoutOncePerFrame do
  // nothing until the next.
  layoutFrame_ = scene_.time().frameCount();
}

void Ui::UpdateLayoutOncePerFrame() {
  if (layoutFrame_ != scene_.time().frameCount()) UpdateLayout();
}

// --- Drawing ---

const std::vector<UiDrawItem>& Ui::BuildDrawList() {
  // The layout comes first because items copy their screen rectangles. They also hold plain
  // pointers to objects and components, so the list must be used before those are destroyed, and
  // the next call overwrites it.
  UpdateLayout();
  drawList_.clear();
  SortCanvases();
  for (const Canvas* c : canvases_) {
    if (!IsRootCanvas(*c)) continue;
    Context root;
    root.space = c->RootSpace();
    // Descendants inherit this order, including those under a nested canvas.
    root.order = c->sortingOrder;
    DrawNode(c->gameObject(), root);
  }
  return drawList_;
}

void Ui::DrawNode(const SceneObject& object, const Context& parent) {
  Context ctx;
  // The item is added before the children are visited, so a parent's graphic lies behind theirs.
  if (!Enter(object, parent, ctx)) return;
  if (const UiRect* rect = RectOf(object)) {
    const Graphic* g = rect->graphic();
    if (g && g->enabled()) {
      UiDrawItem item;
      item.object = &object;
      item.rect = rect;
      item.screenRect = ctx.space.ToScreen(ctx.space.layout);
      item.scale = ctx.space.scale;
      item.alpha = ctx.alpha;
      item.canvasOrder = ctx.order;
      // The parent's clip is used, since a scroll view clips its children but not its own graphic.
      item.clipped = parent.clipped;
      item.clip = parent.clip;
      // Every kind but Image is cast to TextLabel, so a new graphic kind needs its own branch
      // here.
      if (g->graphicKind() == GraphicKind::Image)
        item.image = static_cast<const Image*>(g);
      else
        item.text = static_cast<const TextLabel*>(g);
      if (const Button* b = rect->button(); b && b->enabled()) {
        // A group above can disable the button's look even when the button itself is interactable.
        if (!(ctx.interactable && b->interactable))
          item.tint = b->disabledColor;
        else
          item.tint = b->pressed() ? b->pressedColor : b->normalColor;
      }
      if (const Gradient* e = rect->gradient(); e && e->enabled()) item.gradient = e;
      if (const Shadow* e = rect->shadow(); e && e->enabled()) item.shadow = e;
      if (const Outline* e = rect->outline(); e && e->enabled()) item.outline = e;
      if (const CutCorners* e = rect->cutCorners(); e && e->enabled()) item.cutCorners = e;
      drawList_.push_back(item);
    }
  }
  const auto& children = object.children();
  for (size_t i = 0; i < children.size(); ++i) DrawNode(*children[i], ctx);
}

// --- Hits ---

SceneObject* Ui::HitNode(const SceneObject& object, const Context& parent, Vec2 p) const {
  // Visits nodes in the reverse of drawing order, so the first hit found is the one drawn on top.
  Context ctx;
  if (!Enter(object, parent, ctx)) return nullptr;
  // The clip holds for everything below, so the whole subtree can be skipped.
  if (ctx.clipped && !ctx.clip.Contains(p)) return nullptr;  // scrolled out of its viewport
  const auto& children = object.children();
  for (size_t i = children.size(); i-- > 0;)
    if (SceneObject* hit = HitNode(*children[i], ctx, p)) return hit;
  // Tested after the children, because a child group that ignores its parents may still take hits
  // under a blocked or faded parent.
  if (!ctx.blocksRaycasts || ctx.alpha <= kMinHitAlpha) return nullptr;
  const UiRect* rect = RectOf(object);
  if (!rect) return nullptr;
  const Graphic* g = rect->graphic();
  if (!g || !g->enabled() || !g->raycastTarget) return nullptr;
  // The whole rectangle counts, whatever the graphic draws inside it.
  if (!ctx.space.ToScreen(ctx.space.layout).Contains(p)) return nullptr;
  return &rect->gameObject();
}

SceneObject* Ui::Raycast(Vec2 screenPixel) const {
  SortCanvases();
  // The list is in ascending order, so walking it backwards tries the top canvas first.
  for (size_t i = canvases_.size(); i-- > 0;) {
    const Canvas* c = canvases_[i];
    if (!IsRootCanvas(*c)) continue;
    Context root;
    root.space = c->RootSpace();
    if (SceneObject* hit = HitNode(c->gameObject(), root, screenPixel)) return hit;
  }
  return nullptr;
}

Ui::TapBlock Ui::WhyNotTappable(const Button& button) {
  UpdateLayout();
  return WhyNotTappableLaidOut(button);
}

Ui::TapBlock Ui::WhyNotTappableLaidOut(const Button& button) const {
  // The first failing test gives the reason, so a hidden button is reported as Hidden even if it
  // is also covered.
  if (!button.isActiveAndEnabled()) return TapBlock::Hidden;
  if (!button.IsInteractable()) return TapBlock::NotInteractable;
  const UiRect* rect = RectOf(button.gameObject());
  if (!rect) return TapBlock::NoRect;
  // Buttons are compared rather than objects: ButtonFor turns the object that was hit into the
  // button it leads to.
  if (UiEventSystem::ButtonFor(Raycast(rect->screenRect().center())) != &button) return TapBlock::Covered;
  return TapBlock::None;
}

void Ui::TappableButtons(std::vector<TappableButton>& out) {
  out.clear();
  // One layout serves all the buttons; WhyNotTappable would repeat it for each.
  UpdateLayout();
  scene_.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Button* b = o.GetComponent<Button>();
    // RectOf cannot be null here, because a result of None means the NoRect test passed.
    if (b && WhyNotTappableLaidOut(*b) == TapBlock::None) out.push_back({b, RectOf(o)->screenRect()});
  });
}

// --- Pointer ---

Ui::PointerEdge Ui::PrimaryPointerEdge() const {
  const Input& in = scene_.input();
  PointerEdge e;
  // While there is a touch the mouse is ignored. A touch that is merely held or moving leaves all
  // three flags false.
  if (in.touchCount() > 0) {
    const Touch& t = in.GetTouch(0);
    e.position = t.position;
    e.down = t.phase == TouchPhase::Began;
    e.up = t.phase == TouchPhase::Ended;
    e.canceled = t.phase == TouchPhase::Canceled;
    return e;
  }
  e.position = in.mousePosition();
  e.down = in.GetMouseButtonDown(Input::kPrimary);
  e.up = in.GetMouseButtonUp(Input::kPrimary);
  return e;
}

Vec2 Ui::PrimaryPointerPosition() const { return PrimaryPointerEdge().position; }

// No layout is run first, so the answer reflects the elements as last placed.
bool Ui::IsPointerOverUi() const { return Raycast(PrimaryPointerPosition()) != nullptr; }

// --- Test and automation helpers ---

bool Ui::ClickButton(SceneObject& object) {
  Button* button = object.GetComponent<Button>();
  // A button on the object itself wins over one further down. Whichever is found must still pass
  // CouldTap, which runs the layout.
  if (!button) button = object.GetComponentInChildren<Button>(true);
  if (!button || !CouldTap(*button)) return false;
  return button->Click();
}

bool Ui::ClickButton(std::string_view objectName) {
  SceneObject* found = nullptr;
  scene_.ForEachObject([&](SceneObject& o) {
    // The visit cannot stop early, so testing `found` keeps the first match. Inactive objects are
    // passed over, so a hidden namesake does not mask a shown one.
    if (!found && o.activeInHierarchy() && o.name() == objectName && o.GetComponent<Button>()) found = &o;
  });
  if (!found) {
    Log::Warning("No shown button named " + std::string(objectName));
    return false;
  }
  // A button that is found but covered or not interactable returns false without the warning
  // above.
  return ClickButton(*found);
}

}  // namespace sl
