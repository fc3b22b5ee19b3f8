#pragma once
// Places the children of an interface element in a column, a row or a grid, so lists and cards
// need no hand-placed positions. Children whose object is inactive take no place (a hidden item
// closes its gap) and so do children without a UiRect. The group drives each placed child's
// anchors (top-left), pivot-corrected position and size; it can also size its own element to its
// content (`fitWidth` / `fitHeight`), which is how a scroll view's content gets its length.
// Layout runs through Ui::UpdateLayout (see Ui.h); Apply is that pass's step for one group.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/UiBehaviour.h"

namespace sl {

class UiRect;

/// Space kept free inside the element's edges, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UiBehaviour {
 public:
  Padding padding;
  /// Where the children sit in the free space when they do not fill it.
  TextAlignment childAlignment = TextAlignment::UpperLeft;
  /// Size the element to its content along an axis (its anchors stay; the size follows).
  bool fitWidth = false;
  bool fitHeight = false;

  /// Lays out the children once (sizes this element first when it fits its content).
  void Apply();
  /// The size the content needs, padding included, in canvas units (after the last Apply).
  Vec2 contentSize() const { return content_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  LayoutGroup() : UiBehaviour(UiPart::Other) {}
  /// One child to place: its rect and the size it takes.
  struct Item {
    UiRect* rect;
    Vec2 size;
  };
  /// Fills the content size for `inner` (the element's size less padding) from the children.
  virtual Vec2 Measure(const Item* items, int count, Vec2 inner) const = 0;
  /// Places each item: its top-left corner, from the top-left of the free space, y down.
  virtual void Place(Item* items, int count, Vec2 inner, Vec2 content, Vec2* topLeft) const = 0;
  /// The size of a child before placing (its current size; grids give every cell one size).
  virtual Vec2 ChildSize(const UiRect& child, Vec2 current, Vec2 inner) const = 0;
  /// Fractions (0, 0.5, 1) of free space left of and above the children for childAlignment.
  Vec2 AlignmentFractions() const;

 private:
  Vec2 content_;
  std::vector<Item> items_;  // reused, so steady frames do not allocate
  std::vector<Vec2> corners_;
};

/// Children top to bottom, `spacing` apart.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  /// Children take the whole width inside the padding instead of keeping their own.
  bool stretchChildren = false;

 protected:
  Vec2 Measure(const Item* items, int count, Vec2 inner) const override;
  void Place(Item* items, int count, Vec2 inner, Vec2 content, Vec2* topLeft) const override;
  Vec2 ChildSize(const UiRect& child, Vec2 current, Vec2 inner) const override;
};

/// Children left to right, `spacing` apart.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  /// Children take the whole height inside the padding instead of keeping their own.
  bool stretchChildren = false;

 protected:
  Vec2 Measure(const Item* items, int count, Vec2 inner) const override;
  void Place(Item* items, int count, Vec2 inner, Vec2 content, Vec2* topLeft) const override;
  Vec2 ChildSize(const UiRect& child, Vec2 current, Vec2 inner) const override;
};

/// Cells of `cellSize`, filled row by row from the top-left, `spacing` apart.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// Cells per row; 0 fits as many as the width holds (one row when the group fits its width).
  int columns = 0;

  /// The cells per row used for `count` children in a free width of `innerWidth`.
  int ColumnsFor(int count, float innerWidth) const;

 protected:
  Vec2 Measure(const Item* items, int count, Vec2 inner) const override;
  void Place(Item* items, int count, Vec2 inner, Vec2 content, Vec2* topLeft) const override;
  Vec2 ChildSize(const UiRect& child, Vec2 current, Vec2 inner) const override;
};

}  // namespace sl
