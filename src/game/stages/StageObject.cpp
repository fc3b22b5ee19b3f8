/*
 * Reads stages from JSON and links each to pack layouts that were loaded before it. The two public
 * functions differ only in where the reader gets its text; ReadStages does the rest. A bad stage
 * is dropped while the others still load, so a stage's index in the result can be lower than its
 * index in the file.
 */
#include "game/stages/StageObject.h"

#include <string>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"
#include "game/enemies/PackLayout.h"

namespace sl {
namespace {

/// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const std::string& text, Color& out) {
  // The length is tested first, so an empty text is refused before its first character is looked
  // at.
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
    // Each digit moves the earlier ones up four bits: "1A" gives 1 * 16 + 10 = 26. Eight digits at
    // most fill the 32 bits exactly.
    v = v * 16 + d;
  }
  // In the long form the last byte is the alpha: "#FF800080" splits into the colour FF8000 and
  // 0x80, which is 128 / 255, about 0.5.
  out = text.size() == 7 ? Color::Hex(v) : Color::Hex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
  return true;
}

/// One stage; false (with one error recorded) when a field is bad, so the stage is left out. A
/// layout name that is not loaded is recorded and left out of the stage's list.
bool ReadStage(const ContentValue& entry, std::vector<PackLayout>& layouts, StageObject& out) {
  if (!entry.ExpectObject()) return false;
  const ContentValue duration = entry["durationInSeconds"];
  if (!duration.Read(out.durationInSeconds)) return false;
  if (out.durationInSeconds < 1) {
    duration.Error("below 1");
    return false;
  }
  const ContentValue milestone = entry["enemiesMilestone"];
  if (!milestone.Read(out.enemiesMilestone)) return false;
  if (out.enemiesMilestone < 0) {
    milestone.Error("below 0");
    return false;
  }
  std::string color;
  const ContentValue colorValue = entry["stageColor"];
  if (!colorValue.Read(color)) return false;
  if (!ParseColor(color, out.stageColor)) {
    colorValue.Error("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
  }
  const ContentValue names = entry["layouts"];
  if (!names.IsArray()) {
    names.Error("expected a list of layout names");
    return false;
  }
  for (const ContentValue& name : names.Elements()) {
    std::string wanted;
    // A bad name costs only itself, not the stage, so a stage can end up with an empty layout
    // list.
    if (!name.Read(wanted)) continue;
    PackLayout* found = nullptr;
    // The search does not stop at the first match, so the last of several layouts with the same
    // name is used.
    for (PackLayout& l : layouts)
      if (l.name == wanted) found = &l;
    if (!found) {
      name.Error("unknown layout \"" + wanted + "\"");
      continue;
    }
    // This points into the caller's vector, so that vector must outlive the stages and must not
    // grow or be reordered after this.
    out.layouts.push_back(found);
  }
  return true;
}

std::vector<StageObject> ReadStages(ContentReader& reader, std::vector<PackLayout>& layouts) {
  std::vector<StageObject> out;
  if (!reader.parsed()) {  // the one error about the file says it all
    reader.LogErrors();
    return out;
  }
  const std::vector<ContentValue> entries = reader.root()["stages"].Elements();
  out.reserve(entries.size());
  for (const ContentValue& entry : entries) {
    // A fresh object for each entry, so values read before a failure never reach the next stage.
    StageObject stage;
    if (ReadStage(entry, layouts, stage)) out.push_back(std::move(stage));
  }
  reader.LogErrors();
  return out;
}

}  // namespace

std::vector<StageObject> ParseStageObjects(std::string_view text, std::vector<PackLayout>& layouts,
                                           std::string_view fileName) {
  ContentReader reader = ContentReader::FromText(std::string(fileName), text);
  return ReadStages(reader, layouts);
}

std::vector<StageObject> LoadStageObjects(const Storage& storage, std::vector<PackLayout>& layouts) {
  ContentReader reader = ContentReader::FromFile(storage, "stages.json");
  return ReadStages(reader, layouts);
}

}  // namespace sl
