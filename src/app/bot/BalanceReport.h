#pragma once
// The balance report of a bot career: DIR/balance.csv, one line per stage, and DIR/balance.png, a
// chart of attempts and stars per stage and the level reached.
#include <string>
#include <vector>

#include "app/bot/BotPlayer.h"

namespace sl::app::bot {

/// The CSV text: a header line, then one line per result.
std::string BalanceCsv(const std::vector<StageResult>& results);

/// An RGB picture of the results, `width` × `height` pixels, row by row from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};
Picture BalanceChart(const std::vector<StageResult>& results);

/// One endless run of the report: the profile it started from ("fresh", "career") and its seed.
struct EndlessRow {
  std::string profile;
  uint32_t seed = 0;
  EndlessResult result;
};
std::string EndlessCsv(const std::vector<EndlessRow>& rows);
/// Survival time per seed, one bar per run, the fresh profile's runs left and the career's right.
Picture EndlessChart(const std::vector<EndlessRow>& rows);
/// DIR/endless.csv and DIR/endless.png; false with `error` when one cannot be written.
bool WriteEndlessReport(const std::string& dir, const std::vector<EndlessRow>& rows, std::string& error);

/// Writes both files into `dir` (made when missing); false with `error` when one cannot be written.
bool WriteBalanceReport(const std::string& dir, const std::vector<StageResult>& results, std::string& error);

}  // namespace sl::app::bot
