// The skill trees: the list of the two trees, and each tree's panel with its gauge and its skill
// buttons laid out from the catalogue (content/skills.json), joined by their links.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/core/FlowManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/progression/CheckNullSO.h"
#include "game/progression/SkillButton.h"
#include "game/progression/SkillCatalogue.h"
#include "game/progression/SkillGauge.h"
#include "game/progression/SkillTreeManager.h"
#include "game/scene/AnimationContent.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {
/// A tree's card in landscape: the width of the screen, the height left under the header.
constexpr Vec2 kWideTreeCard{1980, 740};

/// One skill tree panel (0 attack, 1 defence): title, explanation, back to the list, the list.
SceneObject* BuildTree(ScreenContext& c, int index) {
  const bool attack = index == 0;
  const std::string prefix = attack ? "attack" : "defense";
  SceneObject& panel = Panel(c.canvas, prefix + "SkillTreePanel", palette::kBackdrop);
  (attack ? c.ui.attackSkillTreePanel : c.ui.defenseSkillTreePanel) = &panel;
  const auto i = static_cast<size_t>(index);

  const ScreenHeader header = Header(panel, HeaderNames::Suffixed(prefix + "_skillTree"),
                                     attack ? "ATTACK_TREE_TITLE" : "DEFENSE_TREE_TITLE",
                                     Call<&UIManager::SkillTreeListUISetup>(), 76);
  c.ui.skillTreeTitle[i] = header.title;
  c.ui.skillTreeBackButton[i] = header.back;
  SceneObject& explanation =
      Explanation(panel, prefix + "_skillTreeExplanation",
                  attack ? "ATTACK_TREE_EXPLANATION" : "DEFENSE_TREE_EXPLANATION", 130);
  c.ui.skillTreeExplanation[i] = &explanation;
  const Place listPlace = At(0.5f, 0.5f, 0, -120, 980, 1180);
  SceneObject& list = Card(panel, prefix + "_skillTreeList", listPlace, palette::kCard);
  // In landscape, sized by the screen's height: the header on top and the tree across the screen
  // under it, its rows turned into columns (see FillTree).
  Turns(panel, header.title, kScreenTitle, At(0.5f, 1, 0, -110, 1200, 150));
  Turns(panel, &explanation, ScreenExplanation(130), At(0.5f, 1, 0, -250, 1600, 120));
  Turns(panel, &list, listPlace, At(0.5f, 0, 0, 390, kWideTreeCard.x, kWideTreeCard.y));
  c.ui.skillTreeList[i] = &Animated(list);
  SceneObject& buttons = Node(list, prefix + "SkillButtons", Fill());
  c.ui.spCountText.push_back(&PointsCorner(panel, prefix + "_skillPoints"));
  return &buttons;
}
}  // namespace

SkillTreesSlots BuildSkillTrees(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "AllSkillTreesPanel", palette::kBackdrop);
  c.ui.AllSkillTreesPanel = &panel;
  const ScreenHeader header = Header(panel, HeaderNames::Suffixed("mainSkillTree"), "SKILL_TREES_TITLE",
                                     Call<&FlowManager::ReturnToGameAfterSkillTree>());
  c.ui.mainSkillTreeTitle = header.title;
  c.ui.mainSkillTreeBackButton = header.back;
  // Taller than the trees' explanation: the list's text runs to three lines.
  SceneObject& explanation =
      Animated(Localized(panel, "mainSkillTreeExplanation", At(0.5f, 1, 0, -400, 900, 160),
                         "SKILL_TREES_EXPLANATION", kExplanationFont, palette::kMuted)
                   .gameObject());
  c.ui.mainSkillTreeExplanation = &explanation;

  const Place listPlace = At(0.5f, 0.5f, 0, -100, 900, 700);
  const Place attackPlace = At(0.5f, 1, 0, -150, 760, 260), defensePlace = At(0.5f, 0, 0, 150, 760, 260);
  SceneObject& list = Node(panel, "mainSkillTreeList", listPlace);
  c.ui.mainSkillTreeList = &Animated(list);
  Button& attack = MakeButton(list, "buttonAttackTree", attackPlace, "ATTACK", palette::kDanger,
                              Call<&UIManager::SkillTreeUISetup>(0));
  Button& defense = MakeButton(list, "buttonDefenseTree", defensePlace, "DEFENSE", palette::kSecondary,
                               Call<&UIManager::SkillTreeUISetup>(1));
  c.ui.spCountText.push_back(&PointsCorner(panel, "mainSkillTreePoints"));
  // In landscape, sized by the screen's height: the two trees side by side under the header.
  Turns(panel, header.title, kScreenTitle, At(0.5f, 1, 0, -110, 1200, 150));
  Turns(panel, &explanation, At(0.5f, 1, 0, -400, 900, 160), At(0.5f, 1, 0, -270, 1400, 120));
  Turns(panel, &list, listPlace, At(0.5f, 0.5f, 0, -120, 1700, 300));
  Turns(panel, &attack.gameObject(), attackPlace, At(0, 0.5f, 400, 0, 760, 260));
  Turns(panel, &defense.gameObject(), defensePlace, At(1, 0.5f, -400, 0, 760, 260));

  SkillTreesSlots slots;
  slots.buttons[0] = BuildTree(c, 0);
  slots.buttons[1] = BuildTree(c, 1);
  return slots;
}

namespace {

// Skill tree layout inside a tree's list card (980 x 1180), from its top centre.
// A row's skills share its width; two side by side are wide enough for their descriptions to wrap
// at a readable size.
constexpr float kGaugeY = -70;
constexpr float kFirstRowY = -245;
constexpr float kRowPitch = 265;
constexpr float kTreeWidth = 940;
constexpr float kSkillGap = 20;
constexpr float kSkillMaxWidth = 450;
constexpr Vec2 kSkillButtonSize{kSkillMaxWidth, 230};
// In landscape the tree grows from left to right: a column for each row of the portrait tree, its
// skills stacked in the column's middle.
constexpr float kWideTreeWidth = 1940;
constexpr float kWideColumnY = -425;
constexpr float kWideStackPitch = 260;
constexpr float kLinkThickness = 8;
constexpr Color kLinkColor = Color::Hex(0xb8c0e0, 0.6f);
constexpr Color kMarkColor = Color::Hex(0x2ec4b6);

/// Depth of every skill of one tree below its first skills (unreached skills go one row lower
/// than the deepest, so a designer's slip still shows).
std::map<int32_t, int> Depths(const std::vector<const SkillEntry*>& tree) {
  std::map<int32_t, int> depth;
  std::vector<int32_t> frontier;
  for (const SkillEntry* e : tree)
    if (e->treeFirst) {
      depth[e->skill.skillID] = 0;
      frontier.push_back(e->skill.skillID);
    }
  while (!frontier.empty()) {
    std::vector<int32_t> next;
    for (int32_t id : frontier) {
      auto it = std::find_if(tree.begin(), tree.end(),
                             [id](const SkillEntry* e) { return e->skill.skillID == id; });
      for (int32_t to : (*it)->to)
        if (!depth.count(to)) {
          depth[to] = depth[id] + 1;
          next.push_back(to);
        }
    }
    frontier = std::move(next);
  }
  int deepest = -1;
  for (const auto& [id, d] : depth) deepest = std::max(deepest, d);
  for (const SkillEntry* e : tree)
    if (!depth.count(e->skill.skillID)) depth[e->skill.skillID] = deepest + 1;
  return depth;
}

/// Where a segment of a link lies: a thin bar between two points on one axis; none (no size) when
/// the points meet.
Place SegmentPlace(Vec2 a, Vec2 b) {
  const float w = std::abs(b.x - a.x) + kLinkThickness;
  const float h = std::abs(b.y - a.y) + kLinkThickness;
  if (w <= kLinkThickness && h <= kLinkThickness) return At(0.5f, 1, a.x, a.y, 0, 0);
  return At(0.5f, 1, (a.x + b.x) / 2, (a.y + b.y) / 2, w, h);
}

/// One segment of a link, at `portrait` and at `landscape` (either may have no size: that
/// orientation draws nothing of it).
void Segment(SceneObject& panel, SceneObject& link, const std::string& name, const Place& portrait,
             const Place& landscape) {
  if (portrait.size.x <= 0 && landscape.size.x <= 0) return;
  SceneObject& s = Node(link, name, portrait);
  s.AddComponent<Image>().color = kLinkColor;
  Turns(panel, &s, portrait, landscape);
}

/// A skill's centre in both orientations (tree coordinates).
struct TreeSpot {
  Vec2 tall, wide;
};

/// The link from `from` to `to`. In portrait an elbow from the bottom of `from` to the top of
/// `to`; in landscape from the right side of `from` to the left side of `to`. `bend` (0..1) is
/// where in the gap it turns; skills of one row turn at different places, so two parents' links
/// into one row do not read as one.
void Link(SceneObject& panel, SceneObject& container, int32_t fromId, int32_t toId, TreeSpot from,
          TreeSpot to, float fromWidth, float toWidth, float bend) {
  SceneObject& link = Node(container, "link_" + std::to_string(fromId) + "_" + std::to_string(toId), Fill());
  const Place none = At(0.5f, 1, 0, 0, 0, 0);
  const float start = from.tall.y - kSkillButtonSize.y / 2;
  const float end = to.tall.y + kSkillButtonSize.y / 2;
  const float mid = start + (end - start) * bend;
  Segment(panel, link, "down", SegmentPlace({from.tall.x, start}, {from.tall.x, mid}), none);
  Segment(panel, link, "across", SegmentPlace({from.tall.x, mid}, {to.tall.x, mid}), none);
  Segment(panel, link, "into", SegmentPlace({to.tall.x, mid}, {to.tall.x, end}), none);
  const float left = from.wide.x + fromWidth / 2;
  const float right = to.wide.x - toWidth / 2;
  const float turn = left + (right - left) * bend;
  Segment(panel, link, "wideOut", none, SegmentPlace({left, from.wide.y}, {turn, from.wide.y}));
  Segment(panel, link, "wideAcross", none, SegmentPlace({turn, from.wide.y}, {turn, to.wide.y}));
  Segment(panel, link, "wideInto", none, SegmentPlace({turn, to.wide.y}, {right, to.wide.y}));
}

SkillButton& MakeSkillButton(SceneObject& panel, SceneObject& container, const SkillEntry& e, TreeSpot at,
                             float width, float wideWidth) {
  const std::string id = std::to_string(e.skill.skillID);
  const Color fill = e.tree == SkillType::ATTACK ? palette::kDanger : palette::kSecondary;
  const Color ink = palette::TextOn(fill);
  const Place tall = At(0.5f, 1, at.tall.x, at.tall.y, width, kSkillButtonSize.y);
  Button& control = MakeButton(container, "skill_" + id, tall, "", fill, nullptr);
  SceneObject& o = control.gameObject();
  Turns(panel, &o, tall, At(0.5f, 1, at.wide.x, at.wide.y, wideWidth, kSkillButtonSize.y));
  o.AddComponent<Animator>().clips = &GameAnimationClips(o.scene().storage());  // the "Click" press
  auto& b = o.AddComponent<SkillButton>();
  b.skill = &e.skill;
  b.type = e.tree;
  b.treeFirst = e.treeFirst;
  b.available = e.treeFirst;  // the scene's setting: a first skill is on offer from the start
  // The name along the top, the description wrapping under it, and a bottom row of the levels
  // bought, the MAX mark once all are, and the cost: nothing lies over anything else.
  const float inner = width - 30;
  b.skillNameText =
      &Text(o, "skill_" + id + "_name", At(0.5f, 1, 0, -32, inner, 50), e.skill.skillName, 34, ink);
  b.skillNameText->bold = true;
  b.skillNameText->wordWrap = false;  // one line, shrunk a little rather than over the description
  b.skillNameText->autoSize = true;
  b.skillNameText->maxFontSize = 34;
  b.skillNameText->minFontSize = kMinFontSize;
  b.descriptionText = &Text(o, "skill_" + id + "_description", At(0.5f, 0.5f, 0, 8, inner, 122),
                            e.skill.skillDescription, kMinFontSize, ink);
  b.qtyText = &Text(o, "skill_" + id + "_qty", At(0, 0, 70, 30, 110, 46), "0/" + std::to_string(e.skill.qty),
                    kMinFontSize, ink);
  SceneObject& cost = Node(o, "skill_" + id + "_cost", At(1, 0, -70, 30, 110, 46));
  Text(cost, "skill_" + id + "_costText", Fill(), "1 SP", kMinFontSize, ink);
  b.costHolder = &cost;
  SceneObject& mark = Card(o, "skill_" + id + "_purchased", At(0.5f, 0, 0, 30, 100, 44), kMarkColor);
  Text(mark, "skill_" + id + "_purchasedText", Fill(), "MAX", kMinFontSize, palette::TextOn(kMarkColor))
      .bold = true;
  mark.SetActive(false);
  b.purchasedHolder = &mark;
  SceneObject& check = Node(o, "skill_" + id + "_check", Fill());
  auto& nullCheck = check.AddComponent<CheckNullSO>();
  LocalizedText& warning = Localized(check, "skill_" + id + "_noSkill", Fill(), "NO_SKILL", 26, ink);
  warning.gameObject().SetActive(false);
  nullCheck.nullText = &warning.gameObject();
  return b;
}

void FillTree(SceneParts& p, const SkillCatalogue& catalogue, SkillType tree) {
  const bool attack = tree == SkillType::ATTACK;
  const std::string prefix = attack ? "attack" : "defense";
  SceneObject* container = p.ui.skillTrees.buttons[attack ? 0 : 1];
  SceneObject& panel =
      *(attack ? p.ui.uiManager->attackSkillTreePanel : p.ui.uiManager->defenseSkillTreePanel);
  auto& gauge =
      Node(*container, prefix + "_skillGauge", At(0.5f, 1, 0, kGaugeY, 800, 90)).AddComponent<SkillGauge>();
  gauge.type = tree;
  gauge.displayCompletationText =
      &Text(gauge.gameObject(), prefix + "_skillGaugeText", kLineLeftLabel, "0/0", 40);
  gauge.completeBar = &Bar(gauge.gameObject(), prefix + "_skillGaugeBar", At(0.5f, 0.5f, 90, 0, 580, 32),
                           palette::kBarBack, palette::kBarFill);
  gauge.completeBar->fillAmount = 0;

  std::vector<const SkillEntry*> entries;
  for (const SkillEntry& e : catalogue.entries)
    if (e.tree == tree) entries.push_back(&e);
  const std::map<int32_t, int> depth = Depths(entries);
  std::map<int, std::vector<const SkillEntry*>> rows;
  for (const SkillEntry* e : entries) rows[depth.at(e->skill.skillID)].push_back(e);
  std::map<int32_t, TreeSpot> at;
  std::map<int32_t, float> width, wideWidth;
  const float column = kWideTreeWidth / static_cast<float>(std::max<size_t>(rows.size(), 1));
  for (const auto& [row, list] : rows)
    for (size_t k = 0; k < list.size(); ++k) {
      const float slot = kTreeWidth / static_cast<float>(list.size());
      const float x = slot * (static_cast<float>(k) + 0.5f) - kTreeWidth / 2;
      const float stacked = static_cast<float>(k) - static_cast<float>(list.size() - 1) / 2;
      at[list[k]->skill.skillID] = {{x, kFirstRowY - kRowPitch * static_cast<float>(row)},
                                    {column * (static_cast<float>(row) + 0.5f) - kWideTreeWidth / 2,
                                     kWideColumnY - kWideStackPitch * stacked}};
      width[list[k]->skill.skillID] = std::min(kSkillMaxWidth, slot - kSkillGap);
      wideWidth[list[k]->skill.skillID] = std::min(kSkillMaxWidth, column - kSkillGap);
    }
  // Links first, so the buttons are drawn over their ends.
  for (const auto& [row, list] : rows)
    for (size_t k = 0; k < list.size(); ++k) {
      const float bend =
          list.size() < 2 ? 0.5f : 0.3f + 0.4f * static_cast<float>(k) / static_cast<float>(list.size() - 1);
      const int32_t from = list[k]->skill.skillID;
      for (int32_t to : list[k]->to)
        Link(panel, *container, from, to, at[from], at[to], wideWidth[from], wideWidth[to], bend);
    }
  std::map<int32_t, SkillButton*> buttons;
  for (const SkillEntry* e : entries)
    buttons[e->skill.skillID] = &MakeSkillButton(panel, *container, *e, at[e->skill.skillID],
                                                 width[e->skill.skillID], wideWidth[e->skill.skillID]);
  for (const SkillEntry* e : entries)
    for (int32_t to : e->to) buttons[e->skill.skillID]->to.push_back(buttons[to]);
}

}  // namespace

void FillSkillTrees(SceneParts& p) {
  if (SoundManager* sound = p.ui.soundManager) sound->skill_buy = MakeClip("skill_buy", 0.5f);
  SceneObject& manager = p.scene.CreateObject("SkillTreeManager");
  manager.AddComponent<SkillTreeManager>();
  auto& catalogue = manager.AddComponent<SkillCatalogue>();
  catalogue.entries = SkillCatalogue::Load(p.scene.storage());
  FillTree(p, catalogue, SkillType::ATTACK);
  FillTree(p, catalogue, SkillType::DEFENSE);
}

}  // namespace sl::screens
