/*
 * Creates the scene objects that the interface's panels are made of and picks readable colours and
 * caption sizes for them. The builders stack on one another: Node makes an object with its rect,
 * Card adds a fill, MakeButton adds a click and a localised caption, and the palette functions
 * choose text and outline colours from the fills. Objects belong to the parent's scene, and
 * callers get references to set further fields. The caption passes work on finished buttons, so
 * they have to run after the buttons are built.
 */
#include "game/scene/InterfaceBuilderWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/AnimatedUI.h"
#include "game/presentation/OrientedLayout.h"

namespace sl::widgets {

namespace {
/// A caption's size as a fraction of its button's height.
constexpr float kCaptionScale = 0.36f;
}  // namespace

namespace palette {
// Undoes the sRGB curve for each channel before weighting it. The weights add up to 1, so white
// gives 1 and black 0.
float Luminance(Color c) {
  auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// Sorting the two luminances makes the argument order irrelevant, and the added 0.05 keeps the
// divisor above zero: black on white gives 1.05 / 0.05 = 21.
float Contrast(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A tie goes to white. On kPrimary white reaches only about 2.4:1 and the ink about 8:1, so orange
// buttons get dark captions.
Color TextOn(Color fill) { return Contrast(kText, fill) >= Contrast(kInk, fill) ? kText : kInk; }
}  // namespace palette

Place Fill() {
  Place p;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 1};
  // With the anchors on opposite corners, size is what is added to the parent's extent, so zero
  // means exactly as large as the parent.
  p.size = {0, 0};
  return p;
}

Place At(float ax, float ay, float x, float y, float w, float h) {
  Place p;
  // Equal anchors collapse to a point, which makes size the real width and height. The pivot stays
  // at its default centre, so position locates the middle of the rect.
  p.anchorMin = p.anchorMax = {ax, ay};
  p.position = {x, y};
  p.size = {w, h};
  return p;
}

Place Strip(float yMin, float yMax) {
  Place p;
  p.anchorMin = {0, yMin};
  p.anchorMax = {1, yMax};
  p.size = {0, 0};
  return p;
}

SceneObject& Node(SceneObject& parent, const std::string& name, const Place& place) {
  // The other builders here create their objects through this function, so each has a UiRect;
  // Panel, Turns and OneCaptionSizePerRow look it up later.
  SceneObject& object = parent.scene().CreateObject(name, &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.position;
  rect.sizeDelta = place.size;
  return object;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, Color background) {
  SceneObject& panel = Node(parent, name, Fill());
  // A fully clear colour creates no background object at all, so such a panel has no "_background"
  // child.
  if (background.a > 0) {
    // The panel's contents keep to the canvas's safe area; its background reaches past it to the
    // screen's edges (further than any safe inset), first so that it lies under the contents.
    SceneObject& back = Node(panel, name + "_background", Fill());
    back.GetComponent<UiRect>()->SetStretch({-kBackgroundBleed, -kBackgroundBleed},
                                            {kBackgroundBleed, kBackgroundBleed});
    back.AddComponent<Image>().color = background;
  }
  return panel;
}

SceneObject& Card(SceneObject& parent, const std::string& name, const Place& place, Color color) {
  SceneObject& card = Node(parent, name, place);
  card.AddComponent<Image>().color = color;
  card.AddComponent<CutCorners>().SetAll(24);
  return card;
}

Image& Bar(SceneObject& parent, const std::string& name, const Place& place, Color back, Color fill) {
  SceneObject& frame = Card(parent, name + "_back", place, back);
  // The moving part is a child filling the frame, so lowering its fillAmount uncovers the back
  // colour. The frame carries the "_back" suffix and the fill gets the plain name.
  SceneObject& bar = Node(frame, name, Fill());
  Image& image = bar.AddComponent<Image>();
  image.color = fill;
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.fillOrigin = FillOrigin::Left;
  image.fillAmount = 1;
  return image;
}

Image& Icon(SceneObject& parent, const std::string& name, const Place& place, const std::string& sprite,
            Color color) {
  Image& image = Node(parent, name, place).AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  // An icon inside a button must not take the button's hits for itself.
  image.raycastTarget = false;
  return image;
}

// Treats the text colour as if it were a fill, so white text gets a dark edge and dark text a
// white one.
Color EdgeFor(Color text) { return palette::TextOn(text); }

namespace {
/// Whether an opaque plain fill lies under `o` in its parents (a card, a button, a backdrop).
bool OnAFill(const SceneObject* o) {
  // Begins with `o` itself and climbs to the root. A default card (alpha 1, no sprite) counts,
  // while the 0.6 overlay colour and images with a sprite do not.
  for (; o; o = o->parent())
    if (const auto* image = o->GetComponent<Image>();
        image && image->color.a >= 0.9f && image->sprite.empty())
      return true;
  return false;
}
}  // namespace

TextLabel& Text(SceneObject& parent, const std::string& name, const Place& place, const std::string& text,
                float fontSize, Color color) {
  SceneObject& object = Node(parent, name, place);
  auto& label = object.AddComponent<TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  if (!OnAFill(&parent)) {
    auto& edge = object.AddComponent<Outline>();
    edge.effectColor = EdgeFor(color);
    edge.effectDistance = {kTextEdge, -kTextEdge};
  }
  return label;
}

LocalizedText& Localized(SceneObject& parent, const std::string& name, const Place& place,
                         const std::string& key, float fontSize, Color color) {
  // The label starts empty; its words come from the key through the LocalizedText beside it.
  TextLabel& label = Text(parent, name, place, "", fontSize, color);
  auto& localized = label.gameObject().AddComponent<LocalizedText>();
  localized.key = key;
  return localized;
}

Button& MakeButton(SceneObject& parent, const std::string& name, const Place& place, const std::string& key,
                   Color color, std::function<void()> onClick) {
  SceneObject& object = Card(parent, name, place, color);
  auto& button = object.AddComponent<Button>();
  // An empty function is not registered, because calling an empty std::function throws.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  if (!key.empty()) {
    // Translations differ in length: a label shrinks to fit its button rather than overflow it.
    auto& label =
        *Localized(object, name + "_label", Fill(), key, place.size.y * kCaptionScale, palette::TextOn(color))
             .GetComponent<TextLabel>();
    label.autoSize = true;
    label.maxFontSize = label.fontSize;
    // The caption may shrink to half its size but not below kMinFontSize: a 150-unit button starts
    // at 54 and stops at 30, not 27. The outer min covers low buttons, where the floor would
    // exceed the maximum: at 80 units the size is 28.8, so both limits are 28.8.
    label.minFontSize = std::min(label.fontSize, std::max(label.fontSize * 0.5f, kMinFontSize));
  }
  return button;
}

SceneObject& Animated(SceneObject& element) {
  element.AddComponent<Animator>();
  element.AddComponent<AnimatedUI>();
  return element;
}

void Turns(SceneObject& root, SceneObject* element, const Place& portrait, const Place& landscape) {
  // One OrientedLayout on the root serves all calls, and each call appends an entry. A null
  // element still adds one, with a null rect.
  auto* turn = root.GetComponent<OrientedLayout>();
  if (!turn) turn = &root.AddComponent<OrientedLayout>();
  auto place = [](const Place& p) {
    return OrientedLayout::Placement{p.anchorMin, p.anchorMax, p.pivot, p.position, p.size};
  };
  turn->entries.push_back(
      {element ? element->GetComponent<UiRect>() : nullptr, place(portrait), place(landscape)});
}

void OneCaptionSize(std::initializer_list<Button*> buttons, float fontSize) {
  for (Button* b : buttons) {
    if (!b) continue;
    // Looks at direct children only, which is where MakeButton puts the caption; labels nested
    // deeper, such as a badge's number, keep their size.
    for (SceneObject* child : b->gameObject().children())
      if (auto* label = child->GetComponent<TextLabel>()) {
        label->autoSize = false;
        label->fontSize = fontSize;
      }
  }
}

void OneCaptionSizePerRow(SceneObject& root) {
  std::vector<std::pair<Vec2, std::vector<Button*>>> groups;
  for (SceneObject* child : root.children()) {
    auto* b = child->GetComponent<Button>();
    auto* rect = child->GetComponent<UiRect>();
    if (!b || !rect) continue;
    // Sizes are compared exactly and only among the children of one parent, so equal buttons under
    // different parents are never grouped.
    auto same = [&](const auto& g) { return g.first == rect->sizeDelta; };
    auto it = std::find_if(groups.begin(), groups.end(), same);
    if (it == groups.end())
      groups.push_back({rect->sizeDelta, {b}});
    else
      it->second.push_back(b);
  }
  for (auto& [size, buttons] : groups) {
    // A lone button has no neighbour to match, so its caption goes on shrinking to fit.
    if (buttons.size() < 2) continue;
    for (Button* b : buttons)
      for (SceneObject* child : b->gameObject().children())
        if (auto* label = child->GetComponent<TextLabel>(); label && label->autoSize) {
          // Only captions that still auto-size are changed, so a size already set by
          // OneCaptionSize survives. A row of 150-unit buttons ends at 150 * 0.36 = 54.
          label->autoSize = false;
          label->fontSize = size.y * kCaptionScale;
        }
  }
  for (SceneObject* child : root.children()) OneCaptionSizePerRow(*child);
}

TextLabel& SkillPointBadge(SceneObject& parent, const std::string& name) {
  // Centred 10 units inside the corner and 76 wide, the badge overhangs its parent by 28 units at
  // the top and right.
  SceneObject& badge = Card(parent, name + "Badge", At(1, 1, -10, -10, 76, 76), palette::kBadge);
  return Text(badge, name, Fill(), "0", 40);
}

}  // namespace sl::widgets
