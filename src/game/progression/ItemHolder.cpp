/*
 * Fills one shop tile from its Item and keeps the tile's look in step with selection and stock.
 * Start writes the texts and hands the tile to the ShopManager; a click goes to the shop, which
 * gets this object back as the chosen one. The held count lives in the Item, not in the tile, so a
 * quantity change here reaches whatever else points at the same Item. Once outOfStock is set,
 * selection calls return early and Update keeps the tile disabled.
 */
#include "game/progression/ItemHolder.h"

#include <limits>
#include <string>

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "engine/util/Saturate.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizeInternalText.h"
#include "game/progression/Item.h"
#include "game/progression/ShopManager.h"

namespace sl {
namespace {}  // namespace

void ItemHolder::CheckWiring(WiringProblems& p) const {
  p.Require(itemData, "itemData");
  p.Require(picture, "picture");
  p.Require(title, "title");
  p.Require(description, "description");
  p.Require(outText, "outText");
  p.Require(qty, "qty");
  p.Require(GetComponent<Button>(), "Button");
  p.Require(GetComponent<Outline>(), "Outline");
}

void ItemHolder::Start() {
  Init();
  if (qty && itemData)
    qty->text = LocalizeInternalText::GetLocalizedText("BAG") + ": " + std::to_string(itemData->itemQty);
  UnselectItem();
  if (ShopManager* m = Need(ShopManager::instance, "ItemHolder", "a ShopManager")) m->AddItem(&gameObject());
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([this] {
      // The shop is looked up again at click time, so the listener keeps no pointer to the one
      // found during Start.
      if (ShopManager* m = Need(ShopManager::instance, "ItemHolder", "a ShopManager"))
        m->SelectItem(&gameObject());
    });
  if (outText) outText->gameObject().SetActive(false);
}

// The texts are set once: a later change of language does not reach a tile already shown.
void ItemHolder::Init() {
  if (!itemData) return;
  if (picture) picture->sprite = itemData->itemImage;
  const std::string language = scene().prefs().GetString(LocalizationManager::kLanguagePref);
  // Any stored value other than these two codes falls through to the base texts: with neither flag
  // set, the title is itemName.
  const bool pt = language == LocalizationManager::kPortuguese;
  const bool es = language == LocalizationManager::kSpanish;
  if (title) title->text = pt ? itemData->itemNamePT_BR : es ? itemData->itemNameESP : itemData->itemName;
  if (description)
    description->text = pt   ? itemData->itemDescriptionPT_BR
                        : es ? itemData->itemDescriptionESP
                             : itemData->itemDescription;
}

// Works in one direction: nothing here turns the button or the outline back on, so clearing
// outOfStock later would not revive the tile.
void ItemHolder::Update() {
  if (!outOfStock) return;
  if (Button* b = GetComponent<Button>()) b->interactable = false;
  if (Outline* o = GetComponent<Outline>()) o->SetEnabled(false);
  if (outText) outText->gameObject().SetActive(true);
  // Said once when the tile goes out of stock, not every frame it stays so.
  if (!outShown_) Log::Info("I`m out of stock");
  outShown_ = true;
}

void ItemHolder::ShowBag() {
  if (qty && itemData) qty->text = "Bag: " + std::to_string(itemData->itemQty);
}

void ItemHolder::AddQty(int32_t amount) {
  if (!itemData) return;
  itemData->itemQty = SaturatingAdd(itemData->itemQty, amount);
  ShowBag();
}

void ItemHolder::RemoveQty(int32_t amount) {
  if (!itemData) return;
  // The amount is widened to 64 bits before the minus sign: negating -2147483648 as an int32_t
  // would overflow, while here it becomes 2147483648 and the sum is then saturated.
  itemData->itemQty = SaturatingAdd(itemData->itemQty, -static_cast<int64_t>(amount));
  ShowBag();
}

void ItemHolder::SelectItem() {
  if (outOfStock) return;
  if (Outline* o = GetComponent<Outline>()) o->effectColor = selectedColor;
  transform().SetLocalScale(Vec3(kSelectedScale, kSelectedScale, kSelectedScale));
}

// Recolours the outline instead of disabling it, so SelectItem only has to set a colour; disabling
// is left to the out-of-stock state.
void ItemHolder::UnselectItem() {
  if (outOfStock) return;
  if (Outline* o = GetComponent<Outline>()) o->effectColor = unselectedColor;
  transform().SetLocalScale(Vec3(1, 1, 1));
}

}  // namespace sl
