/*
 * Prepares a temporary content folder, linked to the repository's content except for an item
 * catalogue and an experience table it writes itself, then starts the game on it and finds items
 * by effect.
 */
#include "CoreScene.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace sl::testkit {

CoreContent::CoreContent() {
  namespace fs = std::filesystem;
  const fs::path source(SIXLANES_CONTENT_DIR);
  // The two files written below must not be linked: writing through a link would change the
  // repository's own copy.
  for (const fs::directory_entry& e : fs::directory_iterator(source))
    if (e.path().filename() != "items.json" && e.path().filename() != LevelUPTracker::kFileName)
      fs::create_directory_symlink(e.path(), dir() / e.path().filename());
  std::ifstream in(source / "items.json");
  nlohmann::json items = nlohmann::json::parse(in);
  for (nlohmann::json& item : items.at("items")) {
    item["ID"] = item.at("ID").get<int>() + 10;
    item["itemQty"] = 0;
  }
  std::ofstream(dir() / "items.json") << items.dump(2);
  // The built-in experience table, whose figures the tests work out by hand.
  nlohmann::json levels{{"about", "The built-in table."}, {"XPRequired", LevelUPTracker::DefaultTable()}};
  std::ofstream(dir() / LevelUPTracker::kFileName) << levels.dump(2);
}

// CoreContent is the first base, so the folder is complete before Game is given its path.
CoreHarness::CoreHarness() : Game(GameOptions{.contentDir = CoreContent::dir()}) {}

Item& CoreHarness::item(ItemEffect effect) {
  for (Item* i : gm().items)
    if (i->effect == effect) return *i;
  ADD_FAILURE() << "no catalogue item of effect " << static_cast<int>(effect);
  throw std::runtime_error("no catalogue item of that effect");
}

}  // namespace sl::testkit
