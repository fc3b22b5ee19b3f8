/*
 * Turns the catalogue file into owned items, checking each entry on its own so that one bad entry
 * does not cost the others. Load and Parse share the same reader function; Load keeps the result,
 * while Parse hands it to the caller and leaves the loaded catalogue unchanged.
 */
#include "game/progression/ItemCatalogue.h"

#include <set>
#include <string>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

std::vector<std::unique_ptr<Item>> ReadCatalogue(const Storage& storage, ContentReader& file) {
  std::vector<std::unique_ptr<Item>> items;
  std::set<int32_t> ids;
  for (ContentValue entry : file.root()["items"].Elements()) {
    // The count taken here is compared after the last field, so all the faults of an entry are
    // gathered in one pass before it is dropped.
    const size_t errorsBefore = file.errorCount();
    if (!entry.ExpectObject()) continue;
    auto item = std::make_unique<Item>();
    entry["ID"].Read(item->ID);
    entry["effect"].ReadEnum(item->effect, kItemEffectNames);
    struct Text {
      const char* field;
      std::string Item::*member;
    };
    for (const Text& t :
         {Text{"itemName", &Item::itemName}, Text{"itemDescription", &Item::itemDescription},
          Text{"itemNamePT_BR", &Item::itemNamePT_BR},
          Text{"itemDescriptionPT_BR", &Item::itemDescriptionPT_BR}, Text{"itemNameESP", &Item::itemNameESP},
          Text{"itemDescriptionESP", &Item::itemDescriptionESP}}) {
      ContentValue v = entry[t.field];
      // The empty test applies only to a text that was read, so one field does not get two errors.
      if (v.Read((*item).*t.member) && ((*item).*t.member).empty()) v.Error("must not be empty");
    }
    if (ContentValue icon = entry["itemImage"]; icon.Read(item->itemImage)) {
      // A name, not a path: the icon atlas looks it up in content/svg.
      const bool plain = !item->itemImage.empty() &&
                         item->itemImage.find_first_of("/\\") == std::string::npos &&
                         item->itemImage != "." && item->itemImage != "..";
      if (!plain || !storage.Exists(storage.ContentPath("svg/" + item->itemImage + ".svg")))
        icon.Error("no picture svg/" + item->itemImage + ".svg in the content folder");
    }
    if (ContentValue qty = entry["itemQty"]; qty.ReadOptional(item->itemQty) && item->itemQty < 0)
      qty.Error("must not be negative");
    if (ContentValue onBuy = entry["itemQtyOnBuy"];
        onBuy.ReadOptional(item->itemQtyOnBuy) && item->itemQtyOnBuy < 1)
      onBuy.Error("must be 1 or more");
    if (file.errorCount() != errorsBefore) continue;  // the entry is left out, the others load
    // IDs are recorded only for entries that passed the checks above, so a rejected entry does not
    // block its ID. Of two valid entries with ID 7, the first is kept and the second is reported.
    if (!ids.insert(item->ID).second) {
      entry["ID"].Error("the ID " + std::to_string(item->ID) + " is taken by an earlier item");
      continue;
    }
    items.push_back(std::move(item));
  }
  file.LogErrors();
  return items;
}

}  // namespace

size_t ItemCatalogue::Load(const Storage& storage) {
  ContentReader file = ContentReader::FromFile(storage, kFileName);
  // Replacing the list destroys the previous items, so pointers obtained from Items() before a
  // reload must not be used afterwards.
  items_ = ReadCatalogue(storage, file);
  return items_.size();
}

// Storage is still needed for text input, because the pictures are looked up in the content
// folder.
std::vector<std::unique_ptr<Item>> ItemCatalogue::Parse(const Storage& storage, std::string_view text) {
  ContentReader file = ContentReader::FromText(kFileName, text);
  return ReadCatalogue(storage, file);
}

// The pointers are borrowed, in file order; the catalogue keeps ownership.
std::vector<Item*> ItemCatalogue::Items() const {
  std::vector<Item*> out;
  out.reserve(items_.size());
  for (const auto& item : items_) out.push_back(item.get());
  return out;
}

}  // namespace sl
