#include "game/stages/StageObject.h"

#include <string>

#include "engine/storage/Storage.h"
#include "game/enemies/ContentReader.h"
#include "game/enemies/PackLayout.h"

namespace sl {
namespace {

/// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint32_t v = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char ch = text[i];
    uint32_t d = 0;
    if (ch >= '0' && ch <= '9')
      d = static_cast<uint32_t>(ch - '0');
    else if (ch >= 'a' && ch <= 'f')
      d = static_cast<uint32_t>(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F')
      d = static_cast<uint32_t>(ch - 'A' + 10);
    else
      return false;
    v = v * 16 + d;
  }
  out = text.size() == 7 ? Color::Hex(v) : Color::Hex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
  return true;
}

bool ReadStage(ContentReader& reader, const nlohmann::json& entry, size_t index,
               std::vector<PackLayout>& layouts, StageObject& out) {
  const std::string name = "stages[" + std::to_string(index) + "]";
  if (!entry.is_object()) {
    reader.Error(name, "entry", "not an object");
    return false;
  }
  if (!reader.Int(entry, name, "durationInSeconds", out.durationInSeconds)) return false;
  if (out.durationInSeconds < 1) {
    reader.Error(name, "durationInSeconds", "below 1");
    return false;
  }
  if (!reader.Int(entry, name, "enemiesMilestone", out.enemiesMilestone)) return false;
  if (out.enemiesMilestone < 0) {
    reader.Error(name, "enemiesMilestone", "below 0");
    return false;
  }
  std::string color;
  if (!reader.String(entry, name, "stageColor", color)) return false;
  if (!ParseColor(color, out.stageColor)) {
    reader.Error(name, "stageColor", "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
  }
  if (!entry.contains("layouts") || !entry["layouts"].is_array()) {
    reader.Error(name, "layouts", "missing or not a list of layout names");
    return false;
  }
  const nlohmann::json& names = entry["layouts"];
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string field = "layouts[" + std::to_string(i) + "]";
    if (!names[i].is_string()) {
      reader.Error(name, field, "not a layout name");
      continue;
    }
    const std::string& wanted = names[i].get_ref<const std::string&>();
    PackLayout* found = nullptr;
    for (PackLayout& l : layouts)
      if (l.name == wanted) found = &l;
    if (!found) {
      reader.Error(name, field, "unknown layout \"" + wanted + "\"");
      continue;
    }
    out.layouts.push_back(found);
  }
  return true;
}

}  // namespace

std::vector<StageObject> ParseStageObjects(std::string_view text, std::vector<PackLayout>& layouts,
                                           std::string_view fileName) {
  ContentReader reader{std::string(fileName)};
  std::vector<StageObject> out;
  auto doc = reader.Parse(text);
  if (!doc) return out;
  const nlohmann::json* list = reader.Array(*doc, "stages");
  if (!list) return out;
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    StageObject stage;
    if (ReadStage(reader, (*list)[i], i, layouts, stage)) out.push_back(std::move(stage));
  }
  return out;
}

std::vector<StageObject> LoadStageObjects(const Storage& storage, std::vector<PackLayout>& layouts) {
  constexpr const char* kFile = "stages.json";
  auto text = storage.ReadFile(storage.ContentPath(kFile));
  if (!text) {
    ContentReader(kFile).Error(kFile, "file", "not found");
    return {};
  }
  return ParseStageObjects(*text, layouts, kFile);
}

}  // namespace sl
