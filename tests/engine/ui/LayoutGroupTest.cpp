// Column, row and grid groups: where children land, that hidden children close their gap, and that
// a group sized to its content is measured before its parent places it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

void ExpectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.width, want.width, 0.01f) << what;
  EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

// Canvas units: the 540x960 screen shows the whole 1080x1920 reference canvas. The group is a
// 600x1000 panel at the centre: x 240..840, y 460..1460 (y up).
struct GroupScene {
  Scene scene;
  SceneObject& canvas = scene.CreateObject("Canvas");
  SceneObject* panel = nullptr;

  GroupScene() { canvas.AddComponent<Canvas>(); }
  template <class G>
  G& Group() {
    panel = &scene.CreateObject("Panel", &canvas);
    panel->AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, {600, 1000});
    return panel->AddComponent<G>();
  }
  UiRect& Child(const char* name, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject(name, parent ? parent : panel);
    auto& r = o.AddComponent<UiRect>();
    r.SetFixed({0.5f, 0.5f}, size, {123, 456});  // anywhere: the group places it
    o.AddComponent<Image>();
    return r;
  }
};

TEST(LayoutGroup, ColumnPlacesByPaddingSpacingAndAlignmentAndSkipsHiddenChildren) {
  struct Case {
    TextAlignment alignment;
    bool stretch;
    Rect first, third;  // the second child is hidden
    const char* what;
  } cases[] = {
      {TextAlignment::UpperLeft, false, {250, 1330, 100, 100}, {250, 1275, 80, 50}, "from the top-left"},
      // Free space 570 x 930 (x 250..820, y 500..1430); content 100 wide, 155 high: centred in both.
      {TextAlignment::MiddleCenter, false, {485, 942.5f, 100, 100}, {495, 887.5f, 80, 50}, "centred"},
      {TextAlignment::LowerRight, false, {720, 555, 100, 100}, {740, 500, 80, 50}, "bottom-right"},
      {TextAlignment::UpperLeft, true, {250, 1330, 570, 100}, {250, 1275, 570, 50}, "stretched across"},
  };
  for (const Case& c : cases) {
    GroupScene s;
    auto& g = s.Group<VerticalLayoutGroup>();
    g.padding = {10, 20, 30, 40};
    g.spacing = 5;
    g.childAlignment = c.alignment;
    g.stretchChildren = c.stretch;
    UiRect& first = s.Child("a", {100, 100});
    UiRect& hidden = s.Child("b", {100, 200});
    UiRect& third = s.Child("c", {80, 50});
    hidden.gameObject().SetActive(false);
    s.scene.Step(1.0f / 60);  // laid out in the frame, without an explicit call
    ExpectRect(first.canvasRect(), c.first, std::string(c.what) + ": first");
    ExpectRect(third.canvasRect(), c.third, std::string(c.what) + ": third");
    EXPECT_NEAR(g.contentSize().y, 30 + 155 + 40, 0.01f) << c.what;

    hidden.gameObject().SetActive(true);  // shown again: takes its place back
    s.scene.ui().UpdateLayout();
    EXPECT_NEAR(third.canvasRect().y, first.canvasRect().y - 5 - 200 - 5 - 50, 0.01f) << c.what;
  }
}

TEST(LayoutGroup, RowAndFittingTheGroupToItsContent) {
  GroupScene s;
  auto& g = s.Group<HorizontalLayoutGroup>();
  g.padding = {10, 20, 30, 40};
  g.spacing = 8;
  g.childAlignment = TextAlignment::LowerCenter;
  g.fitWidth = true;
  UiRect& a = s.Child("a", {100, 60});
  UiRect& b = s.Child("b", {50, 120});
  s.scene.ui().UpdateLayout();
  // Content 158 x 120; with padding 188 x 190. The panel keeps its centre (pivot 0.5) and height.
  Rect panel = s.panel->GetComponent<UiRect>()->canvasRect();
  ExpectRect(panel, {540 - 94, 460, 188, 1000}, "panel fits its width");
  ExpectRect(a.canvasRect(), {panel.x + 10, 500, 100, 60}, "a: at the bottom");
  ExpectRect(b.canvasRect(), {panel.x + 118, 500, 50, 120}, "b: after a and the spacing");

  g.fitHeight = true;
  s.scene.ui().UpdateLayout();
  EXPECT_NEAR(s.panel->GetComponent<UiRect>()->canvasRect().height, 190, 0.01f);
}

TEST(LayoutGroup, GridFillsRowsByCellSizeAndColumnCount) {
  struct Case {
    int columns;
    int rows;
    Rect fifth;  // with 3 columns child 4, the second cell of row two; else child 5
    const char* what;
  } cases[] = {
      // Free width 580 holds 5 cells of 100 with spacing 10 ((580 + 10) / 110 = 5.36).
      // The panel fits its height about its centre (960): 160 high with two rows, 230 with three.
      {0, 2, {250, 900, 100, 50}, "as many as fit: five per row, the fifth ends the first row"},
      {3, 3, {360, 935, 100, 50}, "three per row"},
  };
  for (const Case& c : cases) {
    GroupScene s;
    auto& g = s.Group<GridLayoutGroup>();
    g.padding = {10, 10, 20, 20};
    g.cellSize = {100, 50};
    g.spacing = {10, 20};
    g.columns = c.columns;
    g.fitHeight = true;
    std::vector<UiRect*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&s.Child("cell", {33, 33}));
    s.scene.ui().UpdateLayout();
    if (c.columns == 0) {
      ExpectRect(cells[4]->canvasRect(), {690, 970, 100, 50}, c.what);
      ExpectRect(cells[5]->canvasRect(), c.fifth, std::string(c.what) + ": the sixth starts row two");
    } else {
      ExpectRect(cells[4]->canvasRect(), c.fifth, c.what);
    }
    float height = 20 + 20 + static_cast<float>(c.rows) * 50 + static_cast<float>(c.rows - 1) * 20;
    EXPECT_NEAR(s.panel->GetComponent<UiRect>()->canvasRect().height, height, 0.01f) << c.what;
  }
}

TEST(LayoutGroup, NestedGroupsSettleInOnePass) {
  // A column of cards stretched to its width; each card is a grid that wraps by that width and
  // fits its height, so the column can only place the second card once the first is measured.
  GroupScene s;
  auto& list = s.Group<VerticalLayoutGroup>();
  list.stretchChildren = true;
  list.spacing = 10;
  std::vector<UiRect*> cards;
  for (int k = 0; k < 2; ++k) {
    UiRect& card = s.Child("card", {10, 10});
    auto& grid = card.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {200, 100};
    grid.fitHeight = true;
    for (int i = 0; i < 5; ++i) s.Child("item", {1, 1}, &card.gameObject());
    cards.push_back(&card);
  }
  s.scene.ui().UpdateLayout();
  // 600 wide: three cells a row, two rows: 200 high.
  ExpectRect(cards[0]->canvasRect(), {240, 1260, 600, 200}, "first card");
  ExpectRect(cards[1]->canvasRect(), {240, 1050, 600, 200}, "second card below the first and the spacing");
}

}  // namespace
}  // namespace sl
