/*
 * Turns the "skills" array of the plan's JSON into a list of ids, keeping file order and
 * duplicates; file and in-memory text share one reader function, so both treat bad entries alike.
 */
#include "app/bot/BotPlan.h"

#include "engine/storage/ContentReader.h"

namespace sl::app::bot {
namespace {

BotPlan Read(ContentReader& file) {
  BotPlan plan;
  for (ContentValue entry : file.root()["skills"].Elements()) {
    int32_t id = 0;
    if (entry.Read(id)) plan.skills.push_back(id);
  }
  file.LogErrors();
  return plan;
}

}  // namespace

BotPlan BotPlan::Load(const Storage& storage) {
  ContentReader file = ContentReader::FromFile(storage, kFile);
  return Read(file);
}

BotPlan BotPlan::FromText(std::string_view text) {
  ContentReader file = ContentReader::FromText(kFile, text);
  return Read(file);
}

}  // namespace sl::app::bot
