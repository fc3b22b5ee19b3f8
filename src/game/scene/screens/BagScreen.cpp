// The bag: an overlay card with a slot for each kind of item the player can use from it.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Item.h"
#include "game/progression/ItemInventory.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {
constexpr Vec2 kSlotSize{260, 320};
}  // namespace

BagSlots BuildBag(ScreenContext& c) {
  SceneObject& inventory = Panel(c.canvas, "inventoryPanel", palette::kOverlay);
  c.ui.inventoryPanel = &inventory;
  SceneObject& card =
      OverlayCard(inventory, "inventory", "INVENTORY_TITLE", 1000, Call<&UIManager::ToggleInventoryPanel>());
  Localized(card, "inventory_explanation", At(0.5f, 1, 0, -210, 800, 80), "INVENTORY_EXPLANATION", 40,
            palette::kMuted);
  // One row of slots: the card no taller than it needs, so that in landscape, where it is fitted by
  // its height, the slots' names stay as large as in portrait.
  return {&Node(card, "inventoryList", At(0.5f, 0.5f, 0, -20, 860, 360))};
}

/// The bag's slots, one per kind of item that can be used, named "bagSlot_<kind>".
void FillBag(SceneParts& p) {
  SceneObject* list = p.ui.bag.list;
  if (!p.gameManager) return;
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

}  // namespace sl::screens
