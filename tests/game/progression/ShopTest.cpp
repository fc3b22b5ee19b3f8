/*
 * Tests the shop through its tiles and bottom bar: a tile is selected, the experience bar gives
 * way to the buy panel, and a confirm or cancel brings it back. Each test opens the shop in a
 * scene of its own and reads the result from the item's quantity, the labels and the log. The swap
 * between the panels takes 0.4 s, so the tests run half a second after a selection before they buy
 * or cancel.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ProgressionScene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Outline.h"
#include "game/localisation/LocalizationManager.h"
#include "game/presentation/UIManager.h"

namespace sl::testkit {
namespace {

// content/items.json: 0 continue, 1 drop-up (x3 on buy), 2 double XP (x3 on buy), 3 no ads.
constexpr int32_t kContinue = 0;
// A purchase adds 3 of it, so one grant, a doubled grant and a grant of a single piece can be told
// apart: +3, +6 and +1.
constexpr int32_t kDropUp = 1;
constexpr int32_t kNoAds = 3;

float Scale(ItemHolder& t) { return t.transform().localScale().x; }

// Only entries whose whole text is equal are counted, at whatever level they were logged.
int Count(ProgressionHarness& p, const std::string& text) {
  int n = 0;
  for (const LogEntry& e : p.log().Entries()) n += e.text == text;
  return n;
}

TEST(Shop, EveryItemHasATileAndTheBarStartsOnExperience) {
  ProgressionHarness p;
  p.OpenShop();
  EXPECT_EQ(p.shop().itemsOnShop.size(), p.gm().items.size());
  EXPECT_TRUE(p.Shown("shop_expBar"));
  EXPECT_FALSE(p.Shown("shop_buyInterface"));
  EXPECT_EQ(p.Tile(kDropUp).qty->text, "Bag: 1") << "the localized BAG text, then the count";
  EXPECT_FALSE(p.Tile(kDropUp).outText->gameObject().activeSelf());
}

TEST(Shop, FirstAndSecondSelection) {
  ProgressionHarness p;
  p.OpenShop();
  p.log().Clear();
  ASSERT_TRUE(p.Tile(kDropUp).GetComponent<Button>()->Click());
  EXPECT_FLOAT_EQ(Scale(p.Tile(kDropUp)), ItemHolder::kSelectedScale);
  EXPECT_EQ(p.shop().selectedItem, kDropUp);
  EXPECT_EQ(p.shopBar().expBar->GetComponent<Animator>()->lastTrigger(), "fade-out");
  p.Seconds(0.3f);
  EXPECT_FALSE(p.Shown("shop_buyInterface")) << "the swap waits 0.4 s";
  // Together with the 0.3 s before, this makes 0.5 s, past the swap at 0.4 s.
  p.Seconds(0.2f);
  EXPECT_TRUE(p.Shown("shop_buyInterface"));
  EXPECT_FALSE(p.Shown("shop_expBar"));
  EXPECT_EQ(p.shopBar().itemNameDisplay->text, p.ItemOf(kDropUp).itemName);
  EXPECT_EQ(p.shopBar().itemQtyDisplay->text, "x3");
  EXPECT_EQ(p.shopBar().yesText->text, "Yes");

  // A second tile while the panel is up: refilled at once, the first tile back to size.
  ASSERT_TRUE(p.Tile(kContinue).GetComponent<Button>()->Click());
  EXPECT_EQ(p.shopBar().itemNameDisplay->text, p.ItemOf(kContinue).itemName);
  EXPECT_EQ(p.shopBar().itemQtyDisplay->text, "x1");
  EXPECT_TRUE(p.log().Contains("Here"));
  EXPECT_FLOAT_EQ(Scale(p.Tile(kDropUp)), 1);
  EXPECT_FLOAT_EQ(Scale(p.Tile(kContinue)), ItemHolder::kSelectedScale);
}

TEST(Shop, ConfirmGrantsOnceAndCancelGrantsNothing) {
  ProgressionHarness p;
  p.OpenShop();
  const int32_t before = p.ItemOf(kDropUp).itemQty;
  p.Tile(kDropUp).GetComponent<Button>()->Click();
  p.Seconds(0.5f);
  p.shop().CancelBuy();
  // The cancel has to fade the buy panel out and bring the bar back before the same tile is
  // selected again.
  p.Seconds(0.5f);
  EXPECT_EQ(p.ItemOf(kDropUp).itemQty, before);
  EXPECT_TRUE(p.Shown("shop_expBar"));

  p.Tile(kDropUp).GetComponent<Button>()->Click();
  p.Seconds(0.5f);
  ASSERT_TRUE(p.scene().FindByName("shop_buttonConfirm")->GetComponent<Button>()->Click());
  // A second confirm while the panel fades away is not a second purchase.
  p.Frames(1);
  // The click's own result is left unchecked, since the quantity below decides: a second grant
  // would make it 6 more instead of 3.
  p.scene().FindByName("shop_buttonConfirm")->GetComponent<Button>()->Click();
  EXPECT_EQ(p.ItemOf(kDropUp).itemQty, before + 3);
  EXPECT_EQ(p.Tile(kDropUp).qty->text, "Bag: " + std::to_string(before + 3));
  p.Seconds(0.5f);
  EXPECT_TRUE(p.Shown("shop_expBar"));
  EXPECT_FALSE(p.Shown("shop_buyInterface"));
  p.shop().BuyItem();  // the confirm control is hidden now; called anyway, it grants nothing
  EXPECT_EQ(p.ItemOf(kDropUp).itemQty, before + 3);
}

TEST(Shop, TheNoAdsItemGoesOutOfStockOnce) {
  ProgressionHarness p;
  p.OpenShop();
  p.Tile(kNoAds).GetComponent<Button>()->Click();
  p.Seconds(0.5f);
  // Clearing the log before the purchase makes the count below cover just the frames after it.
  p.log().Clear();
  p.shop().BuyItem();
  EXPECT_EQ(p.ItemOf(kNoAds).itemQty, 1);
  // Several frames are run so that a message repeated in each of them would show up in the count.
  p.Frames(3);
  ItemHolder& tile = p.Tile(kNoAds);
  EXPECT_TRUE(tile.outOfStock);
  EXPECT_FALSE(tile.GetComponent<Button>()->interactable);
  EXPECT_FALSE(tile.GetComponent<Outline>()->enabled());
  EXPECT_TRUE(tile.outText->gameObject().activeSelf());
  EXPECT_EQ(Count(p, "I`m out of stock"), 1) << "said once, not every frame";

  // A selection of it does nothing; a grant for it stops at one.
  p.Seconds(0.5f);
  // Another item is selected first, so that a refused selection can be seen: the selected ID stays
  // on the drop-up.
  p.Tile(kDropUp).GetComponent<Button>()->Click();
  p.Seconds(0.5f);
  p.shop().SelectItem(&tile.gameObject());
  EXPECT_EQ(p.shop().selectedItem, kDropUp);
  // The ID is written directly because SelectItem refuses this tile. The purchase then reaches the
  // grant itself, which must leave the quantity at 1.
  p.shop().selectedItem = kNoAds;
  p.shop().BuyItem();
  EXPECT_EQ(p.ItemOf(kNoAds).itemQty, 1);
}

TEST(Shop, AGrantWithoutATileAppendsNothing) {
  ProgressionHarness p;
  p.OpenShop();
  // A real selection brings up the buy panel first, since BuyItem grants nothing while the panel
  // is hidden. Only then is the ID changed to one that has no tile.
  p.Tile(kDropUp).GetComponent<Button>()->Click();
  p.Seconds(0.5f);
  p.shop().selectedItem = 99;
  p.log().Clear();
  p.shop().BuyItem();
  EXPECT_EQ(p.shop().itemsOnShop.size(), p.gm().items.size());
  EXPECT_TRUE(p.log().Contains(LogLevel::Warning, "Item not found"));
}

TEST(Shop, QuantitiesStopAtTheLargestCount) {
  ProgressionHarness p;
  p.OpenShop();
  // There is room for one of the three added. A plain sum would pass the largest int32_t by 2, and
  // signed overflow is undefined in C++.
  p.ItemOf(kDropUp).itemQty = std::numeric_limits<int32_t>::max() - 1;
  p.Tile(kDropUp).AddQty(3);
  EXPECT_EQ(p.ItemOf(kDropUp).itemQty, std::numeric_limits<int32_t>::max());
}

TEST(Shop, TilesTakeTheStoredLanguageWhenFirstShown) {
  struct Case {
    const char* language;
    // A pointer to a member lets each case name the field of the item that the tile's title must
    // match.
    std::string Item::*name;
  };
  const Case cases[] = {
      {LocalizationManager::kPortuguese, &Item::itemNamePT_BR},
      {LocalizationManager::kSpanish, &Item::itemNameESP},
      {"klingon.json", &Item::itemName},  // any other value: English
  };
  for (const Case& c : cases) {
    ProgressionHarness p;
    // The language is stored before the shop opens, because the tiles read it when they are first
    // shown. Each case needs a new scene for the same reason.
    p.scene().prefs().SetString(LocalizationManager::kLanguagePref, c.language);
    p.OpenShop();
    EXPECT_EQ(p.Tile(kDropUp).title->text, p.ItemOf(kDropUp).*c.name) << c.language;
  }
}

TEST(Shop, LeavingFadesWhicheverBottomPanelIsShown) {
  ProgressionHarness p;
  p.OpenShop();
  p.Tile(kDropUp).GetComponent<Button>()->Click();
  p.Seconds(0.5f);
  Animator* buy = p.shopBar().buyInterface->GetComponent<Animator>();
  // The count is compared with one taken just before the call, so fades triggered earlier do not
  // matter.
  const int before = buy->TriggerCount("fade-out");
  p.shop().FadeOutBottomItems();
  EXPECT_EQ(buy->TriggerCount("fade-out"), before + 1);
}

}  // namespace
}  // namespace sl::testkit
