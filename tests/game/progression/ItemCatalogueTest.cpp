// The item catalogue of content/items.json, and the items a profile holds across a quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/progression/ItemCatalogue.h"
#include "game/scene/GameScene.h"
#include "testkit/SceneHarness.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

TEST(ItemCatalogue, ThePackagedFileHoldsOneItemPerEffectInThreeLanguages) {
  testkit::TempDir data;
  Storage storage(data.path(), SIXLANES_CONTENT_DIR);
  LogCapture log;
  ItemCatalogue catalogue;
  ASSERT_EQ(catalogue.Load(storage), 4u);
  EXPECT_TRUE(log.Entries().empty());
  std::set<ItemEffect> effects;
  for (const Item* item : catalogue.Items()) {
    SCOPED_TRACE(item->ID);
    effects.insert(item->effect);
    for (const std::string* text :
         {&item->itemName, &item->itemDescription, &item->itemNamePT_BR, &item->itemDescriptionPT_BR,
          &item->itemNameESP, &item->itemDescriptionESP})
      EXPECT_FALSE(text->empty());
    EXPECT_GE(item->itemQtyOnBuy, 1);
  }
  EXPECT_EQ(effects.size(), 4u);
}

// A boost is called the same in the shop (the item's name) and in the bag and the HUD (the
// language files' key of its effect), in every language.
TEST(ItemCatalogue, BoostsAreNamedAsTheBagAndTheHudNameThem) {
  testkit::TempDir data;
  Storage storage(data.path(), SIXLANES_CONTENT_DIR);
  ItemCatalogue catalogue;
  ASSERT_EQ(catalogue.Load(storage), 4u);
  auto text = [](const char* file, const std::string& key) {
    std::ifstream in(fs::path(SIXLANES_CONTENT_DIR) / file);
    const nlohmann::json j = nlohmann::json::parse(in);
    for (const auto& entry : j["items"])
      if (entry["key"] == key) return entry["value"].get<std::string>();
    return std::string("(no " + key + ")");
  };
  for (const Item* item : catalogue.Items()) {
    if (item->effect != ItemEffect::DROP_UP) continue;
    EXPECT_EQ(item->itemName, text("eng_localization.json", "DROP_UP"));
    EXPECT_EQ(item->itemNamePT_BR, text("pt-bt_localization.json", "DROP_UP"));
    EXPECT_EQ(item->itemNameESP, text("span_localization.json", "DROP_UP"));
  }
}

// One good entry and one bad one per case: the bad one is logged with the file, the entry and the
// field, and left out; the good one loads.
TEST(ItemCatalogue, ABadEntryIsLoggedAndLeftOutAndTheOthersLoad) {
  const std::string good = R"({"ID": 7, "effect": "DROP_UP", "itemImage": "item_drop_up", "itemName": "a",
      "itemDescription": "b", "itemNamePT_BR": "c", "itemDescriptionPT_BR": "d", "itemNameESP": "e",
      "itemDescriptionESP": "f", "itemQty": 2})";
  // The good entry with one field replaced (or removed, with a null replacement).
  auto with = [&](const std::string& field, const char* value) {
    nlohmann::json j = nlohmann::json::parse(good);
    j["ID"] = 8;
    if (value)
      j[field] = nlohmann::json::parse(value);
    else
      j.erase(field);
    return j.dump();
  };
  struct Case {
    std::string entry;
    const char* error;
  } cases[] = {
      {with("effect", R"("TELEPORT")"),
       "items.json: items[1].effect: expected one of CONTINUE, DROP_UP, BONUS_EXP, REMOVE_ADS, found "
       "\"TELEPORT\""},
      {with("ID", R"("eight")"), "items.json: items[1].ID: expected a whole number, found a text"},
      {with("ID", "7"), "items.json: items[1].ID: the ID 7 is taken by an earlier item"},
      {with("itemNameESP", nullptr), "items.json: items[1].itemNameESP: missing, expected a text"},
      {with("itemDescription", R"("")"), "items.json: items[1].itemDescription: must not be empty"},
      {with("itemImage", R"("no_such_icon")"),
       "items.json: items[1].itemImage: no picture svg/no_such_icon.svg in the content folder"},
      {with("itemImage", R"("../svg/item_continue")"),
       "items.json: items[1].itemImage: no picture svg/../svg/item_continue.svg in the content folder"},
      {with("itemQty", "-1"), "items.json: items[1].itemQty: must not be negative"},
      {with("itemQtyOnBuy", "0"), "items.json: items[1].itemQtyOnBuy: must be 1 or more"},
      {"[]", "items.json: items[1]: expected an object, found a list"},
  };
  testkit::TempDir data;
  Storage storage(data.path(), SIXLANES_CONTENT_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    LogCapture log;
    auto items = ItemCatalogue::Parse(storage, R"({"items": [)" + good + "," + c.entry + "]}");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->ID, 7);
    EXPECT_EQ(items[0]->itemQty, 2);
    EXPECT_EQ(items[0]->itemQtyOnBuy, 1) << "the default";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, c.error);
  }
}

// The fault that made this file: the catalogue was empty, so every quit rebuilt the profile's item
// list from nothing and the player's items were gone at the next start.
TEST(ItemCatalogue, TheItemsAProfileHoldsSurviveAQuitOfTheRealScene) {
  testkit::SceneHarness h(testkit::HarnessOptions{.build = BuildGameScene});
  GameManager& gm = *GameManager::instance;
  ASSERT_EQ(gm.items.size(), 4u);
  std::vector<int32_t> held;
  for (Item* item : gm.items) {
    item->itemQty = 5 + item->ID;
    held.push_back(item->itemQty);
  }
  h.Restart();
  std::vector<int32_t> after;
  for (Item* item : GameManager::instance->items) after.push_back(item->itemQty);
  EXPECT_EQ(after, held);
}

TEST(ItemCatalogue, AFirstStartHoldsTheCataloguesQuantities) {
  testkit::SceneHarness h(testkit::HarnessOptions{.build = BuildGameScene});
  testkit::TempDir data;
  Storage storage(data.path(), SIXLANES_CONTENT_DIR);
  ItemCatalogue fresh;
  fresh.Load(storage);
  ASSERT_EQ(GameManager::instance->items.size(), fresh.Items().size());
  for (size_t i = 0; i < fresh.Items().size(); ++i)
    EXPECT_EQ(GameManager::instance->items[i]->itemQty, fresh.Items()[i]->itemQty);
}

// Without a catalogue (the file missing) the quit keeps the profile's stored items instead of
// wiping them.
TEST(ItemCatalogue, WithoutACatalogueTheProfilesItemsAreKept) {
  testkit::TempDir content;
  for (const auto& entry : fs::directory_iterator(SIXLANES_CONTENT_DIR))
    if (entry.path().filename() != "items.json")
      fs::copy(entry.path(), content.path() / entry.path().filename(), fs::copy_options::recursive);
  testkit::SceneHarness h(testkit::HarnessOptions{.build = BuildGameScene, .contentDir = content.path()});
  EXPECT_TRUE(h.log().Contains(LogLevel::Error, "items.json: file not found"));
  GameManager& gm = *GameManager::instance;
  EXPECT_TRUE(gm.items.empty());
  gm.playerData.playerItems = {{0, 4}, {2, 1}};
  h.Restart();
  EXPECT_EQ(GameManager::instance->playerData.playerItems, (std::vector<ItemSave>{{0, 4}, {2, 1}}));
}

}  // namespace
}  // namespace sl
