#pragma once
// The endless mode's difficulty curve: how the pace, the blocks' life, their speed, the share of
// moving and shooting blocks and the mix of layout tiers follow the time survived. Data asset,
// loaded from content/endless.json. Difficulty is time survived / rampSeconds, capped at
// maxDifficulty; each setting is start + perDifficulty x difficulty, held inside [min, max].
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class ContentReader;
class Storage;

/// One setting of the curve: a straight line in difficulty, clamped.
struct EndlessLine {
  float start = 0;
  float perDifficulty = 0;
  float min = 0;
  float max = 0;
  float At(float difficulty) const;
};

struct EndlessCurve {
  static constexpr const char* kFileName = "endless.json";

  /// Seconds of survival for the difficulty to rise by 1.
  float rampSeconds = 120;
  /// The difficulty stops rising here.
  float maxDifficulty = 10;
  /// Seconds between two packs.
  EndlessLine packInterval{12, -2, 3, 12};
  /// Added to a pack's travel speed.
  EndlessLine packSpeed{0, 1, 0, 10};
  /// Added to every block's life.
  EndlessLine lifeBonus{0, 2, 0, 40};
  /// Chance that a still block of a layout moves instead.
  EndlessLine moveChance{0, 0.1f, 0, 0.6f};
  /// Chance that a block of a layout shoots.
  EndlessLine shootChance{0, 0.05f, 0, 0.4f};
  /// Relative weights of the "easy", "medium" and "hard" layouts.
  EndlessLine easyWeight{1, -0.5f, 0, 1};
  EndlessLine mediumWeight{0.2f, 0.5f, 0, 1};
  EndlessLine hardWeight{0, 0.4f, 0, 1};

  float DifficultyAt(float seconds) const;

  /// Reads the curve; any bad field leaves the defaults for the whole curve (a half-read curve
  /// would mix two designs) and is recorded in `errors` as "endless.json: <field>: <problem>".
  static EndlessCurve Read(ContentReader& file, std::vector<std::string>* errors = nullptr);
  static EndlessCurve Load(const Storage& storage);
  static EndlessCurve FromText(std::string_view text, std::vector<std::string>* errors = nullptr);
};

}  // namespace sl
