/*
 * Sizes and places child rects for columns, rows and grids. Apply runs the shared steps: collect
 * the active children, measure them, optionally fit the element to the result, then place them and
 * write their anchors, sizes and positions. The subclasses supply ChildSize, Measure and Place,
 * which work without padding and with y pointing down; Apply adds the padding and turns y up.
 * Enabled groups are registered with the scene's Ui, and LateUpdate asks it for the layout pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace sl {

void LayoutGroup::OnEnable() { scene().ui().AddLayoutGroup(*this); }
void LayoutGroup::OnDisable() { scene().ui().RemoveLayoutGroup(*this); }
void LayoutGroup::LateUpdate() { scene().ui().UpdateLayoutOncePerFrame(); }

Vec2 LayoutGroup::AlignmentFractions() const {
  // Relies on TextAlignment being numbered row by row from the upper left, three to a row: value 5
  // is column 2, row 1, which gives {1, 0.5}.
  int i = static_cast<int>(childAlignment);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

void LayoutGroup::Apply() {
  Ui& ui = scene().ui();
  UiRect* self = ui.RectOf(gameObject());
  if (!self) return;
  Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  Rect mine = ui.ChildSpaceOf(&gameObject()).layout;
  Vec2 inner = mine.size() - pad;

  items_.clear();
  for (SceneObject* child : gameObject().children()) {
    if (!child->activeSelf()) continue;  // hidden children take no place
    UiRect* r = ui.RectOf(*child);
    if (!r) continue;
    items_.push_back({r, ChildSize(*r, r->LayoutIn(mine).size(), inner)});
  }
  int n = static_cast<int>(items_.size());
  content_ = Measure(items_.data(), n, inner) + pad;

  if (fitWidth || fitHeight) {
    // The element's size is its anchors' span of the parent plus sizeDelta: solve for sizeDelta.
    Vec2 parentSize = ui.ChildSpaceOf(gameObject().parent()).layout.size();
    // With a parent 400 wide, anchors from 0 to 1 and content of 300, the span is 400 and
    // sizeDelta.x becomes -100.
    Vec2 span{parentSize.x * (self->anchorMax.x - self->anchorMin.x),
              parentSize.y * (self->anchorMax.y - self->anchorMin.y)};
    if (fitWidth) self->sizeDelta.x = content_.x - span.x;
    if (fitHeight) self->sizeDelta.y = content_.y - span.y;
    // The new sizeDelta changes this element's own rect, so the free space must be read again
    // before anything is placed in it.
    mine = ui.ChildSpaceOf(&gameObject()).layout;
    inner = mine.size() - pad;
    if (fitWidth) {  // children stretched across the width follow the new width
      for (Item& it : items_) it.size = ChildSize(*it.rect, it.size, inner);
      content_ = Measure(items_.data(), n, inner) + pad;
    }
  }

  corners_.resize(static_cast<size_t>(n));
  Place(items_.data(), n, inner, content_ - pad, corners_.data());
  for (int i = 0; i < n; ++i) {
    UiRect& r = *items_[static_cast<size_t>(i)].rect;
    Vec2 size = items_[static_cast<size_t>(i)].size;
    Vec2 tl = corners_[static_cast<size_t>(i)] + Vec2{padding.left, padding.top};
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = size;
    // The corner is measured downwards from the top left, the position upwards from the anchor to
    // the pivot. Corner (10, 20), size (100, 40) and a central pivot give (60, -40).
    r.anchoredPosition = {tl.x + size.x * r.pivot.x, -(tl.y + size.y * (1 - r.pivot.y))};
  }
}

// --- Column and row ---

Vec2 VerticalLayoutGroup::ChildSize(const UiRect&, Vec2 current, Vec2 inner) const {
  return stretchChildren ? Vec2{inner.x, current.y} : current;
}

Vec2 VerticalLayoutGroup::Measure(const Item* items, int count, Vec2) const {
  Vec2 c{0, 0};
  for (int i = 0; i < count; ++i) {
    c.x = std::max(c.x, items[i].size.x);
    c.y += items[i].size.y;
  }
  // Spacing lies only between children: three of height 40 with spacing 10 need 140, and an empty
  // column needs 0.
  if (count > 1) c.y += spacing * static_cast<float>(count - 1);
  return c;
}

void VerticalLayoutGroup::Place(Item* items, int count, Vec2 inner, Vec2 content, Vec2* topLeft) const {
  Vec2 f = AlignmentFractions();
  // The column moves as one block, while each child is aligned across the width by itself. Content
  // taller than the space makes the start negative unless the alignment is at the top.
  float y = (inner.y - content.y) * f.y;
  for (int i = 0; i < count; ++i) {
    topLeft[i] = {(inner.x - items[i].size.x) * f.x, y};
    y += items[i].size.y + spacing;
  }
}

Vec2 HorizontalLayoutGroup::ChildSize(const UiRect&, Vec2 current, Vec2 inner) const {
  return stretchChildren ? Vec2{current.x, inner.y} : current;
}

Vec2 HorizontalLayoutGroup::Measure(const Item* items, int count, Vec2) const {
  Vec2 c{0, 0};
  for (int i = 0; i < count; ++i) {
    c.x += items[i].size.x;
    c.y = std::max(c.y, items[i].size.y);
  }
  if (count > 1) c.x += spacing * static_cast<float>(count - 1);
  return c;
}

void HorizontalLayoutGroup::Place(Item* items, int count, Vec2 inner, Vec2 content, Vec2* topLeft) const {
  Vec2 f = AlignmentFractions();
  // As in the column with the axes swapped: the row shares one x offset, and each child gets its
  // own y.
  float x = (inner.x - content.x) * f.x;
  for (int i = 0; i < count; ++i) {
    topLeft[i] = {x, (inner.y - items[i].size.y) * f.y};
    x += items[i].size.x + spacing;
  }
}

// --- Grid ---

int GridLayoutGroup::ColumnsFor(int count, float innerWidth) const {
  if (columns > 0) return columns;
  // A width that follows the content cannot also limit the columns, so everything goes in one row.
  if (fitWidth) return std::max(1, count);
  float step = cellSize.x + spacing.x;
  if (step <= 0) return std::max(1, count);
  // n cells have n - 1 gaps, so one more gap is added before dividing: width 320, cells of 100 and
  // spacing 10 give 330 / 110 = 3. The small addend stops rounding error from losing a column that
  // just fits.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step + 1e-4f)));
}

Vec2 GridLayoutGroup::ChildSize(const UiRect&, Vec2, Vec2) const { return cellSize; }

Vec2 GridLayoutGroup::Measure(const Item*, int count, Vec2 inner) const {
  if (count == 0) return {0, 0};
  // Fewer children than columns take only the width they use. The row count rounds up: 7 children
  // in 3 columns need 3 rows.
  int cols = std::min(count, ColumnsFor(count, inner.x));
  int rows = (count + cols - 1) / cols;
  return {static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

void GridLayoutGroup::Place(Item*, int count, Vec2 inner, Vec2 content, Vec2* topLeft) const {
  if (count == 0) return;
  int cols = ColumnsFor(count, inner.x);
  Vec2 f = AlignmentFractions();
  // Alignment shifts the grid as a whole, so a partly filled last row still starts at the first
  // column.
  Vec2 start{(inner.x - content.x) * f.x, (inner.y - content.y) * f.y};
  for (int i = 0; i < count; ++i) {
    float col = static_cast<float>(i % cols), row = static_cast<float>(i / cols);
    topLeft[i] = {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)};
  }
}

}  // namespace sl
