#pragma once
// The bot's plan for its skill points, from content/bot_plan.json: the skills a sensible player
// buys, in order, one level per entry. Read through the content reader: a bad entry is logged with
// the file and the field and left out.
#include <cstdint>
#include <string>
#include <vector>

namespace sl {
class Storage;
}

namespace sl::app::bot {

struct BotPlan {
  std::vector<int32_t> skills;  // skill ids, one purchase each, in buying order

  static constexpr const char* kFile = "bot_plan.json";
  /// Reads kFile from the content folder; an unreadable file gives an empty plan (with the error
  /// logged), so the bot still plays, buying nothing.
  static BotPlan Load(const Storage& storage);
  static BotPlan FromText(std::string_view text);
};

}  // namespace sl::app::bot
