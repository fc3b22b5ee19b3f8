/*
 * Turns seconds survived into a difficulty, and a difficulty into the settings of the endless
 * mode. Read fills a scratch curve field by field and copies it over the defaults only if the
 * reader holds no error. Load and FromText differ in where the text comes from; both log the
 * errors afterwards.
 */
#include "game/endless/EndlessCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/storage/ContentReader.h"

namespace sl {

float EndlessLine::At(float difficulty) const {
  // With the default packInterval, difficulty 3 gives 12 - 2 * 3 = 6, and difficulty 10 gives -8,
  // held at 3. std::clamp needs min <= max, which ReadLine checks for loaded lines.
  return std::clamp(start + perDifficulty * difficulty, min, max);
}

float EndlessCurve::DifficultyAt(float seconds) const {
  // Written as a negation so that NaN gives 0 too. With the defaults, 300 seconds give 2.5, and
  // 1200 seconds or more give 10.
  if (!(seconds > 0)) return 0;
  return std::min(seconds / rampSeconds, maxDifficulty);
}

namespace {

// Ties a JSON name to a member of the curve and its allowed bounds, so one loop in Read handles
// every line.
struct LineRule {
  const char* name;
  EndlessLine EndlessCurve::*line;
  float lowest;   // no bound of the line may go below
  float highest;  // nor above
};

constexpr float kHuge = 1e6f;

constexpr LineRule kLines[] = {
    {"packInterval", &EndlessCurve::packInterval, 0.5f, 600},
    {"packSpeed", &EndlessCurve::packSpeed, -5, 100},
    {"lifeBonus", &EndlessCurve::lifeBonus, 0, kHuge},
    {"moveChance", &EndlessCurve::moveChance, 0, 1},
    {"shootChance", &EndlessCurve::shootChance, 0, 1},
    {"easyWeight", &EndlessCurve::easyWeight, 0, kHuge},
    {"mediumWeight", &EndlessCurve::mediumWeight, 0, kHuge},
    {"hardWeight", &EndlessCurve::hardWeight, 0, kHuge},
};

void ReadLine(ContentValue v, const LineRule& rule, EndlessLine& out) {
  if (!v.ExpectObject()) return;
  EndlessLine l;
  // Every field is read, so that each bad one reports its own error.
  const bool read[] = {v["start"].Read(l.start), v["perDifficulty"].Read(l.perDifficulty),
                       v["min"].Read(l.min), v["max"].Read(l.max)};
  if (!std::all_of(std::begin(read), std::end(read), [](bool ok) { return ok; })) return;
  const std::string range = "[" + std::to_string(rule.lowest) + ", " + std::to_string(rule.highest) + "]";
  if (l.min < rule.lowest || l.min > rule.highest) return v["min"].Error("must lie in " + range);
  if (l.max < rule.lowest || l.max > rule.highest) return v["max"].Error("must lie in " + range);
  if (l.min > l.max) return v["max"].Error("must not be below min");
  // Assigned last: each failed check returns earlier and leaves `out` as it was.
  out = l;
}

}  // namespace

EndlessCurve EndlessCurve::Read(ContentReader& file, std::vector<std::string>* errors) {
  EndlessCurve curve;
  EndlessCurve read;
  ContentValue root = file.root();
  if (file.parsed() && root.ExpectObject()) {
    // The lower limit also keeps DifficultyAt from dividing by zero; the negated test rejects NaN.
    if (root["rampSeconds"].Read(read.rampSeconds) && !(read.rampSeconds >= 1))
      root["rampSeconds"].Error("must be at least 1");
    if (root["maxDifficulty"].Read(read.maxDifficulty) &&
        !(read.maxDifficulty > 0 && read.maxDifficulty <= 1000))
      root["maxDifficulty"].Error("must lie in (0, 1000]");
    for (const LineRule& rule : kLines) ReadLine(root[rule.name], rule, read.*rule.line);
    // Checked only once everything else passed, since the sum means nothing with unread bounds.
    if (file.ok() && read.easyWeight.max + read.mediumWeight.max + read.hardWeight.max <= 0)
      root["easyWeight"].Error("at least one tier weight must be able to exceed 0");
  }
  if (file.ok()) curve = read;
  if (errors) *errors = file.errors();
  return curve;
}

EndlessCurve EndlessCurve::Load(const Storage& storage) {
  ContentReader file = ContentReader::FromFile(storage, kFileName);
  EndlessCurve curve = Read(file);
  file.LogErrors();
  return curve;
}

EndlessCurve EndlessCurve::FromText(std::string_view text, std::vector<std::string>* errors) {
  ContentReader file = ContentReader::FromText(kFileName, text);
  EndlessCurve curve = Read(file, errors);
  file.LogErrors();
  return curve;
}

}  // namespace sl
