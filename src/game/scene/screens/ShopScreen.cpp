// The shop: the header, the scrolled list of item tiles from the catalogue, and the bar under it
// that shows the level line or, once an item is chosen, its buy controls.
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Item.h"
#include "game/progression/ItemHolder.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopUIManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {
// The width is the list card's 980 less the column's 20 of padding on each side, so a change to
// any of the three needs the others.
constexpr Vec2 kTileSize{940, 220};
constexpr float kTileSpacing = 20;
}  // namespace

// Builds the frame only. Each part that FillShop extends later is returned in the slots, so this
// must run first and the slots must reach p.ui.shop.
ShopSlots BuildShop(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "ShopPanel", palette::kBackdrop);
  c.ui.ShopPanel = &panel;
  ShopSlots slots;
  const ScreenHeader header =
      Header(panel, HeaderNames::Prefixed("shop_"), "SHOP_TITLE", Call<&FlowManager::BackToMenu>());
  c.ui.shop_title = header.title;
  c.ui.shop_buttonBack = header.back;
  SceneObject& explanation = Explanation(panel, "shop_explanation", "SHOP_EXPLANATION", 120, 42);
  c.ui.shop_explanation = &explanation;
  // Named once because Card and Turns both take it: the portrait place given to Turns has to match
  // the one the card is built with.
  const Place itemsPlace = At(0.5f, 0.5f, 0, -60, 980, 1000);
  SceneObject& items = Card(panel, "shop_itemsList", itemsPlace, palette::kCard);
  c.ui.shop_itemsList = slots.items = &Animated(items);
  slots.itemsContent = &Node(items, "shop_itemsContent", Fill());
  slots.bottom = &Node(panel, "shop_bottomItems", kShopBottomBar);
  // In landscape, sized by the screen's height: the header on top, the scrolled list on the left
  // and the bar beside it on the right, level with the list's middle.
  Turns(panel, header.title, kScreenTitle, At(0.5f, 1, 0, -110, 1200, 150));
  Turns(panel, &explanation, ScreenExplanation(120), At(0.5f, 1, 0, -250, 1600, 120));
  // List and bar share the centre height 390. The list spans x -1000 to -20 and the bar 20 to
  // 1000, which leaves a gap of 40 around the middle.
  Turns(panel, &items, itemsPlace, At(0.5f, 0, -510, 390, 980, 740));
  Turns(panel, slots.bottom, kShopBottomBar, At(0.5f, 0, 510, 390, 980, 260));
  return slots;
}

namespace {

// The tile keeps a pointer to the item, not a copy, so the item must outlive it. The ID goes into
// every object name, so two items with one ID would give tiles of the same names.
ItemHolder& MakeTile(SceneObject& list, Item& item) {
  const std::string id = std::to_string(item.ID);
  // The offset is zero because the column sets each tile's position; only the size matters here.
  Button& control = MakeButton(list, "shopItem_" + id, At(0, 1, 0, 0, kTileSize.x, kTileSize.y), "",
                               palette::kBackdrop, nullptr);
  SceneObject& o = control.gameObject();
  auto& outline = o.AddComponent<Outline>();
  outline.effectDistance = {6, -6};
  auto& tile = o.AddComponent<ItemHolder>();
  tile.itemData = &item;
  tile.selectedColor = palette::kPrimary;
  tile.unselectedColor = Color::Clear();
  // The picture covers x 30 to 200 of the tile, and the title starts at 210.
  SceneObject& picture =
      Card(o, "shopItem_" + id + "_picture", At(0, 0.5f, 115, 0, 170, 170), palette::kCard);
  tile.picture = picture.GetComponent<Image>();
  tile.title = &Text(o, "shopItem_" + id + "_title", At(0, 1, 510, -45, 600, 60), item.itemName, 44);
  tile.description = &Text(o, "shopItem_" + id + "_description", At(0, 0.5f, 495, -15, 590, 110),
                           item.itemDescription, kMinFontSize, palette::kMuted);
  tile.qty = &Text(o, "shopItem_" + id + "_qty", At(1, 0, -110, 40, 200, 56), "", 32, palette::kPrimary);
  // Created last, so it is drawn over the tile's other parts. The label is fetched from the object
  // because Localized returns the LocalizedText beside it.
  tile.outText = Localized(o, "shopItem_" + id + "_out", At(0.5f, 0.5f, 0, 0, 600, 90), "OUT_OF_STOCK", 56,
                           palette::kDangerText)
                     .GetComponent<TextLabel>();
  return tile;
}

}  // namespace

// Without a shop manager nothing is added and the panel keeps its bare frame. Without a game
// manager the list stays empty, but the bar is still built.
void FillShop(SceneParts& p) {
  ShopManager* shop = p.ui.shopManager;
  const ShopSlots& slots = p.ui.shop;
  if (!shop) return;
  // Tiles in a scrolled column, one per catalogue item.
  auto& column = slots.itemsContent->AddComponent<VerticalLayoutGroup>();
  column.spacing = kTileSpacing;
  // With this padding n tiles need 240n + 20 units: three take 740, the landscape card's full
  // height, and four take 980 of the portrait card's 1000.
  column.padding = {20, 20, 20, 20};
  column.fitHeight = true;
  auto& scroll = slots.items->AddComponent<ScrollView>();
  scroll.content = slots.itemsContent->GetComponent<UiRect>();
  // The conditional yields a temporary copy of the vector, which lives until the loop ends. Only
  // the pointers are copied, so the tiles still refer to the game manager's own items.
  for (Item* item : p.gameManager ? p.gameManager->items : std::vector<Item*>{})
    if (item) MakeTile(*slots.itemsContent, *item);

  auto& bar = shop->gameObject().AddComponent<ShopUIManager>();
  SceneObject* bottom = slots.bottom;
  SceneObject& exp = Animated(Node(*bottom, "shop_expBar", Fill()));
  LevelLine(exp, "shop_", 520);
  bar.expBar = &exp;

  // Fills the same area as the experience line and is drawn over it, so the two are meant to take
  // turns.
  SceneObject& buy = Animated(Card(*bottom, "shop_buyInterface", Fill(), palette::kCard));
  bar.itemNameDisplay = &Text(buy, "shop_itemNameDisplay", At(0, 1, 260, -60, 480, 80), "", 44);
  bar.itemQtyDisplay =
      &Text(buy, "shop_itemQtyDisplay", At(0, 0, 260, 60, 480, 70), "", 40, palette::kPrimary);
  // The caption is left empty and a separate label added, so that the bar holds a pointer to text
  // it can change; the cancel button's caption is a fixed key.
  Button& confirm = MakeButton(buy, "shop_buttonConfirm", At(1, 0.5f, -390, 0, 240, 150), "",
                               palette::kPrimary, Call<&ShopManager::BuyItem>());
  bar.yesText = &Text(confirm.gameObject(), "shop_buttonConfirm_label", Fill(), "", 52,
                      palette::TextOn(palette::kPrimary));
  MakeButton(buy, "shop_buttonCancel", At(1, 0.5f, -145, 0, 230, 150), "CANCEL", palette::kBackdrop,
             Call<&ShopManager::CancelBuy>());
  buy.SetActive(false);  // the bar starts on the experience bar
  bar.buyInterface = &buy;
}

}  // namespace sl::screens
