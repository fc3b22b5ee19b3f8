#include "game/scene/ProgressionBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUI.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/progression/CheckNullSO.h"
#include "game/progression/Item.h"
#include "game/progression/ItemHolder.h"
#include "game/progression/ItemInventory.h"
#include "game/progression/NoAds.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopUIManager.h"
#include "game/progression/SkillButton.h"
#include "game/progression/SkillCatalogue.h"
#include "game/progression/SkillGauge.h"
#include "game/progression/SkillTreeManager.h"
#include "game/scene/AnimationContent.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/SceneParts.h"

namespace sl {
namespace {

using namespace widgets;

// Skill tree layout inside a tree's list card (980 x 1180), from its top centre.
constexpr float kGaugeY = -70;
constexpr float kFirstRowY = -230;
constexpr float kRowPitch = 280;
constexpr float kTreeWidth = 940;
constexpr Vec2 kSkillButtonSize{290, 200};
constexpr float kLinkThickness = 8;
constexpr Color kLinkColor = Color::Hex(0xb8c0e0, 0.6f);
constexpr Color kMarkColor = Color::Hex(0x2ec4b6);

// Shop and bag.
constexpr Vec2 kTileSize{940, 220};
constexpr float kTileSpacing = 20;
constexpr Vec2 kSlotSize{260, 320};

SceneObject* FindDescendant(SceneObject* root, const std::string& name) {
  return root ? root->FindInChildren(name) : nullptr;
}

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

/// One segment of a link: a thin bar between two points on one axis.
void Segment(SceneObject& link, const std::string& name, Vec2 a, Vec2 b) {
  const float w = std::abs(b.x - a.x) + kLinkThickness;
  const float h = std::abs(b.y - a.y) + kLinkThickness;
  if (w <= kLinkThickness && h <= kLinkThickness) return;
  SceneObject& s = Node(link, name, At(0.5f, 1, (a.x + b.x) / 2, (a.y + b.y) / 2, w, h));
  s.AddComponent<Image>().color = kLinkColor;
}

/// An elbow from the bottom of `from` to the top of `to` (centres in tree coordinates). `bend`
/// (0..1) is where in the gap it turns; skills of one row turn at different heights, so two
/// parents' links into one row do not read as one.
void Link(SceneObject& container, int32_t fromId, int32_t toId, Vec2 from, Vec2 to, float bend) {
  SceneObject& link = Node(container, "link_" + std::to_string(fromId) + "_" + std::to_string(toId), Fill());
  const float start = from.y - kSkillButtonSize.y / 2;
  const float end = to.y + kSkillButtonSize.y / 2;
  const float mid = start + (end - start) * bend;
  Segment(link, "down", {from.x, start}, {from.x, mid});
  Segment(link, "across", {from.x, mid}, {to.x, mid});
  Segment(link, "into", {to.x, mid}, {to.x, end});
}

SkillButton& MakeSkillButton(SceneObject& container, const SkillEntry& e, Vec2 at) {
  const std::string id = std::to_string(e.skill.skillID);
  const Color fill = e.tree == SkillType::ATTACK ? palette::kDanger : palette::kSecondary;
  const Color ink = palette::TextOn(fill);
  Button& control =
      MakeButton(container, "skill_" + id, At(0.5f, 1, at.x, at.y, kSkillButtonSize.x, kSkillButtonSize.y),
                 "", fill, nullptr);
  SceneObject& o = control.gameObject();
  o.AddComponent<Animator>().clips = &GameAnimationClips(o.scene().storage());  // the "Click" press
  auto& b = o.AddComponent<SkillButton>();
  b.skill = &e.skill;
  b.type = e.tree;
  b.treeFirst = e.treeFirst;
  b.available = e.treeFirst;  // the scene's setting: a first skill is on offer from the start
  b.skillNameText =
      &Text(o, "skill_" + id + "_name", At(0.5f, 1, 0, -36, 270, 56), e.skill.skillName, 30, ink);
  b.skillNameText->autoSize = true;
  b.skillNameText->maxFontSize = 30;
  b.skillNameText->minFontSize = 16;
  b.descriptionText = &Text(o, "skill_" + id + "_description", At(0.5f, 0.5f, 0, 4, 270, 96),
                            e.skill.skillDescription, 20, ink);
  b.descriptionText->autoSize = true;
  b.descriptionText->maxFontSize = 20;
  b.descriptionText->minFontSize = 12;
  b.qtyText = &Text(o, "skill_" + id + "_qty", At(0, 0, 70, 30, 120, 46), "0/" + std::to_string(e.skill.qty),
                    30, ink);
  SceneObject& cost = Node(o, "skill_" + id + "_cost", At(1, 0, -70, 30, 120, 46));
  Text(cost, "skill_" + id + "_costText", Fill(), "1 SP", 26, ink);
  b.costHolder = &cost;
  SceneObject& mark = Card(o, "skill_" + id + "_purchased", At(1, 1, -22, -22, 56, 56), kMarkColor);
  Text(mark, "skill_" + id + "_purchasedText", Fill(), "MAX", 18, palette::TextOn(kMarkColor));
  mark.SetActive(false);
  b.purchasedHolder = &mark;
  SceneObject& check = Node(o, "skill_" + id + "_check", Fill());
  auto& nullCheck = check.AddComponent<CheckNullSO>();
  LocalizedText& warning = Localized(check, "skill_" + id + "_noSkill", Fill(), "NO_SKILL", 26, ink);
  warning.gameObject().SetActive(false);
  nullCheck.nullText = &warning.gameObject();
  return b;
}

void BuildTree(SceneParts& p, const SkillCatalogue& catalogue, SkillType tree) {
  const bool attack = tree == SkillType::ATTACK;
  const std::string prefix = attack ? "attack" : "defense";
  SceneObject* panel = attack ? p.ui.uiManager->attackSkillTreePanel : p.ui.uiManager->defenseSkillTreePanel;
  SceneObject* container = FindDescendant(panel, prefix + "SkillButtons");
  if (!container) {
    Log::Error("Progression builder: no " + prefix + "SkillButtons in the " + prefix + " tree panel");
    return;
  }
  auto& gauge =
      Node(*container, prefix + "_skillGauge", At(0.5f, 1, 0, kGaugeY, 800, 90)).AddComponent<SkillGauge>();
  gauge.type = tree;
  gauge.displayCompletationText =
      &Text(gauge.gameObject(), prefix + "_skillGaugeText", At(0, 0.5f, 90, 0, 180, 80), "0/0", 40);
  gauge.completeBar = &Bar(gauge.gameObject(), prefix + "_skillGaugeBar", At(0.5f, 0.5f, 90, 0, 580, 32),
                           palette::kBarBack, palette::kBarFill);
  gauge.completeBar->fillAmount = 0;

  std::vector<const SkillEntry*> entries;
  for (const SkillEntry& e : catalogue.entries)
    if (e.tree == tree) entries.push_back(&e);
  const std::map<int32_t, int> depth = Depths(entries);
  std::map<int, std::vector<const SkillEntry*>> rows;
  for (const SkillEntry* e : entries) rows[depth.at(e->skill.skillID)].push_back(e);
  std::map<int32_t, Vec2> at;
  for (const auto& [row, list] : rows)
    for (size_t k = 0; k < list.size(); ++k) {
      const float x =
          kTreeWidth * (static_cast<float>(k) + 1) / (static_cast<float>(list.size()) + 1) - kTreeWidth / 2;
      at[list[k]->skill.skillID] = {x, kFirstRowY - kRowPitch * static_cast<float>(row)};
    }
  // Links first, so the buttons are drawn over their ends.
  for (const auto& [row, list] : rows)
    for (size_t k = 0; k < list.size(); ++k) {
      const float bend =
          list.size() < 2 ? 0.5f : 0.3f + 0.4f * static_cast<float>(k) / static_cast<float>(list.size() - 1);
      for (int32_t to : list[k]->to)
        Link(*container, list[k]->skill.skillID, to, at[list[k]->skill.skillID], at[to], bend);
    }
  std::map<int32_t, SkillButton*> buttons;
  for (const SkillEntry* e : entries)
    buttons[e->skill.skillID] = &MakeSkillButton(*container, *e, at[e->skill.skillID]);
  for (const SkillEntry* e : entries)
    for (int32_t to : e->to) buttons[e->skill.skillID]->to.push_back(buttons[to]);
}

void BuildSkills(SceneParts& p) {
  if (SoundManager* sound = p.ui.soundManager) sound->skill_buy = MakeClip("skill_buy", 0.5f);
  SceneObject& manager = p.scene.CreateObject("SkillTreeManager");
  manager.AddComponent<SkillTreeManager>();
  auto& catalogue = manager.AddComponent<SkillCatalogue>();
  catalogue.entries = SkillCatalogue::Load(p.scene.storage());
  BuildTree(p, catalogue, SkillType::ATTACK);
  BuildTree(p, catalogue, SkillType::DEFENSE);
}

ItemHolder& MakeTile(SceneObject& list, Item& item) {
  const std::string id = std::to_string(item.ID);
  Button& control = MakeButton(list, "shopItem_" + id, At(0, 1, 0, 0, kTileSize.x, kTileSize.y), "",
                               palette::kBackdrop, nullptr);
  SceneObject& o = control.gameObject();
  auto& outline = o.AddComponent<Outline>();
  outline.effectDistance = {6, -6};
  auto& tile = o.AddComponent<ItemHolder>();
  tile.itemData = &item;
  tile.selectedColor = palette::kPrimary;
  tile.unselectedColor = Color::Clear();
  SceneObject& picture =
      Card(o, "shopItem_" + id + "_picture", At(0, 0.5f, 115, 0, 170, 170), palette::kCard);
  tile.picture = picture.GetComponent<Image>();
  tile.title = &Text(o, "shopItem_" + id + "_title", At(0, 1, 510, -55, 600, 70), item.itemName, 44);
  tile.description = &Text(o, "shopItem_" + id + "_description", At(0, 0.5f, 510, -20, 600, 80),
                           item.itemDescription, 28, palette::kMuted);
  tile.qty = &Text(o, "shopItem_" + id + "_qty", At(1, 0, -110, 40, 200, 56), "", 32, palette::kPrimary);
  tile.outText = Localized(o, "shopItem_" + id + "_out", At(0.5f, 0.5f, 0, 0, 600, 90), "OUT_OF_STOCK", 56,
                           palette::kDanger)
                     .GetComponent<TextLabel>();
  return tile;
}

void BuildShop(SceneParts& p) {
  ShopManager* shop = p.ui.shopManager;
  SceneObject* panel = p.ui.uiManager->ShopPanel;
  if (!shop || !panel) return;
  // Tiles in a scrolled column, one per catalogue item.
  if (SceneObject* viewport = FindDescendant(panel, "shop_itemsList")) {
    if (SceneObject* content = FindDescendant(viewport, "shop_itemsContent")) {
      auto& column = content->AddComponent<VerticalLayoutGroup>();
      column.spacing = kTileSpacing;
      column.padding = {20, 20, 20, 20};
      column.fitHeight = true;
      auto& scroll = viewport->AddComponent<ScrollView>();
      scroll.content = content->GetComponent<UiRect>();
      for (Item* item : p.gameManager ? p.gameManager->items : std::vector<Item*>{})
        if (item) MakeTile(*content, *item);
    }
  }

  auto& bar = shop->gameObject().AddComponent<ShopUIManager>();
  SceneObject* bottom = FindDescendant(panel, "shop_bottomItems");
  if (!bottom) return;
  SceneObject& exp = Animated(Node(*bottom, "shop_expBar", Fill()));
  LevelUI& level = exp.AddComponent<LevelUI>();
  level.levelText = &Text(exp, "shop_levelText", At(0, 0.5f, 90, 0, 180, 80), "LV. 1", 44);
  level.levelBar =
      &Bar(exp, "shop_levelBar", At(0.5f, 0.5f, 0, 0, 520, 36), palette::kBarBack, palette::kBarFill);
  level.spText = &Text(exp, "shop_spText", At(1, 0.5f, -90, 0, 180, 80), "SP: 1", 44, palette::kMuted);
  bar.expBar = &exp;

  SceneObject& buy = Animated(Card(*bottom, "shop_buyInterface", Fill(), palette::kCard));
  bar.itemNameDisplay = &Text(buy, "shop_itemNameDisplay", At(0, 1, 260, -60, 480, 80), "", 44);
  bar.itemQtyDisplay =
      &Text(buy, "shop_itemQtyDisplay", At(0, 0, 260, 60, 480, 70), "", 40, palette::kPrimary);
  Button& confirm = MakeButton(buy, "shop_buttonConfirm", At(1, 0.5f, -390, 0, 240, 150), "",
                               palette::kPrimary, Call<&ShopManager::BuyItem>());
  bar.yesText = &Text(confirm.gameObject(), "shop_buttonConfirm_label", Fill(), "", 52,
                      palette::TextOn(palette::kPrimary));
  MakeButton(buy, "shop_buttonCancel", At(1, 0.5f, -145, 0, 230, 150), "CANCEL", palette::kBackdrop,
             Call<&ShopManager::CancelBuy>());
  buy.SetActive(false);  // the bar starts on the experience bar
  bar.buyInterface = &buy;
}

/// The bag's slots, one per kind of item that can be used, named "bagSlot_<kind>".
void BuildBag(SceneParts& p) {
  SceneObject* list = FindDescendant(p.ui.uiManager->inventoryPanel, "inventoryList");
  if (!list || !p.gameManager) return;
  auto& grid = list->AddComponent<GridLayoutGroup>();
  grid.cellSize = kSlotSize;
  grid.spacing = {30, 30};
  grid.columns = 3;
  grid.childAlignment = TextAlignment::MiddleCenter;
  struct Kind {
    ItemEffect effect;
    const char* key;
    std::function<void()> use;
  };
  const Kind kinds[] = {
      {ItemEffect::CONTINUE, "CONTINUE", Call<&FlowManager::ContinueGameWithItem>()},
      {ItemEffect::DROP_UP, "DROP_UP", Call<&GameManager::UseDropUp>()},
      {ItemEffect::BONUS_EXP, "DOUBLE_EXP", Call<&GameManager::UseDoubleExp>()},
  };
  for (const Kind& kind : kinds) {
    std::vector<Item*> items;
    for (Item* item : p.gameManager->items)
      if (item && item->effect == kind.effect) items.push_back(item);
    if (items.empty()) continue;  // the catalogue has none of this kind: no slot to offer
    const std::string name = std::string("bagSlot_") + ItemEffectName(kind.effect);
    Button& control =
        MakeButton(*list, name, At(0, 1, 0, 0, kSlotSize.x, kSlotSize.y), "", palette::kBackdrop, nullptr);
    SceneObject& o = control.gameObject();
    o.AddComponent<Outline>().effectColor = palette::kPrimary;
    auto& slot = o.AddComponent<ItemInventory>();
    slot.items = items;
    slot.onUse = kind.use;
    SceneObject& icon = Card(o, name + "_icon", At(0.5f, 1, 0, -100, 160, 160), palette::kText);
    slot.icon = icon.GetComponent<Image>();
    slot.icon->sprite = items.front()->itemImage;
    Localized(o, name + "_name", At(0.5f, 0, 0, 110, 240, 60), kind.key, 30);
    slot.qtyText = &Text(o, name + "_qty", At(0.5f, 0, 0, 45, 200, 60), "0", 40, palette::kPrimary);
    ItemInventory* use = &slot;
    control.onClick.AddListener([use] { use->Use(); });
  }
}

/// The no-ads mark on the main menu, shown while the no-ads item is held.
void BuildNoAds(SceneParts& p) {
  if (!p.ui.uiManager->MainMenu || !p.gameManager) return;
  Item* noAds = nullptr;
  for (Item* item : p.gameManager->items)
    if (item && item->effect == ItemEffect::REMOVE_ADS) noAds = item;
  if (!noAds) return;
  SceneObject& holder = Node(*p.ui.uiManager->MainMenu, "noAdsMark", At(1, 1, -150, -90, 220, 120));
  auto& mark = holder.AddComponent<NoAds>();
  mark.noAdsItem = noAds;
  Button& button = MakeButton(holder, "noAdsButton", Fill(), "", palette::kCard, nullptr);
  button.gameObject().AddComponent<Outline>();
  Text(button.gameObject(), "noAdsButton_label", Fill(), "NO ADS", 36, palette::kPrimary);
  mark.noAdsButton = &button.gameObject();
  SceneObject& line = Node(holder, "noAdsLine", At(0.5f, 0.5f, 0, 0, 200, 8));
  line.AddComponent<Image>().color = palette::kPrimary;
  mark.line = &line;
}

/// "Delete save" in the options, behind a confirmation.
void BuildDeleteSave(SceneParts& p) {
  SceneObject* options = p.ui.uiManager->optionsPanel;
  SceneObject* card = FindDescendant(options, "options_card");
  if (!card) return;
  SceneObject& confirm = Node(*options, "options_deleteConfirm", Fill());
  confirm.AddComponent<Image>().color = palette::kOverlay;
  SceneObject& box =
      Card(confirm, "options_deleteConfirmCard", At(0.5f, 0.5f, 0, 0, 900, 700), palette::kCard);
  Localized(box, "options_deleteConfirmText", At(0.5f, 1, 0, -200, 800, 300), "DELETE_SAVE_CONFIRM", 44);
  SceneObject* dialog = &confirm;
  Button& yes = MakeButton(box, "options_buttonDeleteConfirm", At(0.5f, 0, -210, 130, 360, 150), "DELETE",
                           palette::kDanger, [dialog, deleteSave = Call<&GameManager::DeleteSave>()] {
                             dialog->SetActive(false);
                             deleteSave();
                           });
  Button& no = MakeButton(box, "options_buttonDeleteCancel", At(0.5f, 0, 210, 130, 360, 150), "CANCEL",
                          palette::kBackdrop, [dialog] { dialog->SetActive(false); });
  OneCaptionSize({&yes, &no}, 52);
  confirm.SetActive(false);
  Button& offer = MakeButton(*card, "options_buttonDeleteSave", At(0.5f, 1, 0, -1150, 520, 120),
                             "DELETE_SAVE", palette::kDanger, [dialog] { dialog->SetActive(true); });
  if (p.ui.uiManager) {
    p.ui.uiManager->deleteSaveButton = &offer.gameObject();
    p.ui.uiManager->deleteSaveConfirm = &confirm;
  }
}

}  // namespace

void BuildProgression(SceneParts& p) {
  BuildSkills(p);
  BuildShop(p);
  BuildBag(p);
  BuildNoAds(p);
  BuildDeleteSave(p);
}

}  // namespace sl
