/*
 * Turns the results of bot runs into reports, each a CSV text and a PNG chart: one pair for a
 * stage career, one for a set of endless runs. The Write functions alone touch the disk: they make
 * the folder, write the CSV, then draw the chart and write it as PNG. The chart functions paint on
 * a Canvas, where lines and letters alike come down to clipped rectangles, and take the finished
 * Picture out at the end. Layout is integer pixel arithmetic with y growing downwards, so a value
 * is drawn by subtracting its scaled height from the bottom of its plot.
 */
#include "app/bot/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

// The chart is written with the same single-header PNG writer as the window's screenshots, its
// functions kept private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace sl::app::bot {
namespace {

struct Rgb {
  unsigned char r, g, b;
};

constexpr Rgb kBackground{250, 250, 247}, kInk{40, 40, 48}, kGrid{222, 222, 216};
constexpr Rgb kAttempts{66, 110, 200}, kStar{240, 180, 30}, kNoStar{210, 210, 205}, kLevel{40, 160, 90};
constexpr Rgb kLost{210, 60, 60};

/// A 3×5 pixel font for the chart's few words and numbers.
const char* Glyph(char c) {
  // Each string is 15 cells, three per row from the top row down, '1' for ink. A character without
  // a case gives null, which Text leaves blank, so a space needs no entry but a new label may need
  // new letters here.
  switch (c) {
    case '0':
      return "111101101101111";
    case '1':
      return "010110010010111";
    case '2':
      return "111001111100111";
    case '3':
      return "111001111001111";
    case '4':
      return "101101111001001";
    case '5':
      return "111100111001111";
    case '6':
      return "111100111101111";
    case '7':
      return "111001001001001";
    case '8':
      return "111101111101111";
    case '9':
      return "111101111001111";
    case '-':
      return "000000111000000";
    case 'C':
      return "111100100100111";
    case 'D':
      return "110101101101110";
    case 'F':
      return "111100110100100";
    case 'H':
      return "101101111101101";
    case 'I':
      return "111010010010111";
    case 'N':
      return "110101101101101";
    case 'O':
      return "111101101101111";
    case 'U':
      return "101101101101111";
    case 'A':
      return "010101111101101";
    case 'E':
      return "111100110100111";
    case 'G':
      return "111100101101111";
    case 'L':
      return "100100100100111";
    case 'M':
      return "101111111101101";
    case 'P':
      return "111101111100100";
    case 'R':
      return "110101110101101";
    case 'S':
      return "111100111001111";
    case 'T':
      return "111010010010010";
    case 'V':
      return "101101101101010";
    default:
      return nullptr;
  }
}

// A picture to draw on, three bytes per pixel with no padding between rows, so pixel (i, j) starts
// at byte (j * width + i) * 3.
class Canvas {
 public:
  Canvas(int w, int h) : p_{w, h, std::vector<unsigned char>(static_cast<size_t>(w * h * 3))} {
    Fill(0, 0, w, h, kBackground);
  }
  void Fill(int x, int y, int w, int h, Rgb c) {
    // Both loops are clipped to the picture, so a shape that hangs over an edge is cut there and
    // one of zero size draws nothing.
    for (int j = std::max(y, 0); j < std::min(y + h, p_.height); ++j)
      for (int i = std::max(x, 0); i < std::min(x + w, p_.width); ++i) {
        unsigned char* px = &p_.rgb[static_cast<size_t>((j * p_.width + i) * 3)];
        px[0] = c.r, px[1] = c.g, px[2] = c.b;
      }
  }
  /// A line of `t` pixels' thickness from (x0, y0) to (x1, y1).
  void Line(int x0, int y0, int x1, int y1, int t, Rgb c) {
    // Takes as many steps as the longer side has pixels, so the line has no gaps however steep it
    // is. From (0, 0) to (10, 4), n is 10 and step 5 stamps its square at (5, 2). When both ends
    // coincide n is 0, and the conditional below avoids dividing by it and leaves a single square.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int s = 0; s <= n; ++s) {
      const int x = n ? x0 + (x1 - x0) * s / n : x0, y = n ? y0 + (y1 - y0) * s / n : y0;
      Fill(x - t / 2, y - t / 2, t, t, c);
    }
  }
  /// Text at (x, y) (its top-left corner), each font pixel `scale` pixels wide.
  void Text(int x, int y, std::string_view text, int scale, Rgb c) {
    for (char ch : text) {
      if (const char* g = Glyph(ch))
        for (int k = 0; k < 15; ++k)
          if (g[k] == '1') Fill(x + (k % 3) * scale, y + (k / 3) * scale, scale, scale, c);
      // Three columns and a blank one: 12 pixels per character at scale 3, for characters without
      // a glyph too.
      x += 4 * scale;
    }
  }
  // Moves the pixels out while the canvas keeps its width and height, so nothing may be drawn
  // afterwards.
  Picture Take() { return std::move(p_); }

 private:
  Picture p_;
};

}  // namespace

std::string BalanceCsv(const std::vector<StageResult>& results) {
  std::ostringstream out;
  out << "stage,attempts,wins,stars,game_seconds,blocks_destroyed,damage_taken,continues,experience,level,"
         "skill_points\n";
  for (const StageResult& r : results) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.gameSeconds);
    out << r.stage << ',' << r.attempts << ',' << r.wins << ',' << r.stars << ',' << seconds << ','
        << r.destroyed << ',' << r.damage << ',' << r.continues << ',' << r.experience << ',' << r.level
        << ',' << r.skillPoints << '\n';
  }
  return out.str();
}

Picture BalanceChart(const std::vector<StageResult>& results) {
  constexpr int kW = 1160, kH = 760, kLeft = 80, kPlotW = 1000, kScale = 3;
  Canvas c(kW, kH);
  // At least ten slots, so a short run does not get huge bars and an empty one does not divide by
  // zero. Ten results give slots of 100 pixels with bars of 70, a hundred give 10 and 7.
  const int stages = std::max(static_cast<int>(results.size()), 10);
  const int slot = kPlotW / stages;
  const int bar = std::max(slot * 7 / 10, 1);
  auto slotX = [&](size_t i) { return kLeft + static_cast<int>(i) * slot; };

  // The scales begin at 5 and only grow, which keeps them above zero as divisors.
  int maxAttempts = 5, maxLevel = 5;
  for (const StageResult& r : results) {
    maxAttempts = std::max(maxAttempts, r.attempts);
    maxLevel = std::max(maxLevel, r.level);
  }

  // Attempts per stage: a bar each, red when the stage was not won.
  const int aTop = 50, aH = 260;
  c.Text(kLeft, aTop - 30, "ATTEMPTS", kScale, kInk);
  for (int a = 0; a <= maxAttempts; ++a) {
    // With a maximum of 5, the line for 2 attempts lies at 50 + 260 - 2 * 260 / 5 = 206. The bars
    // below are scaled the same way, so their tops meet the grid lines.
    const int y = aTop + aH - a * aH / maxAttempts;
    c.Fill(kLeft, y, kPlotW, 1, kGrid);
    c.Text(kLeft - 30, y - 7, std::to_string(a), kScale, kInk);
  }
  for (size_t i = 0; i < results.size(); ++i) {
    const int h = results[i].attempts * aH / maxAttempts;
    c.Fill(slotX(i), aTop + aH - h, bar, h, results[i].wins ? kAttempts : kLost);
  }

  // Stars per stage: three cells each, gold when earned.
  const int sTop = 360, cell = 22;
  c.Text(kLeft, sTop - 30, "STARS", kScale, kInk);
  // The first star is the lowest cell: s = 0 is drawn at 360 + 2 * 25 = 410 and s = 2 at 360, so
  // gold fills upwards.
  for (size_t i = 0; i < results.size(); ++i)
    for (int s = 0; s < 3; ++s)
      c.Fill(slotX(i), sTop + (2 - s) * (cell + 3), bar, cell, s < results[i].stars ? kStar : kNoStar);

  // The level reached at the end of each stage.
  const int lTop = 480, lH = 200;
  c.Text(kLeft, lTop - 30, "LEVEL", kScale, kInk);
  // Lines are a fifth of the maximum apart, rounded down: at 23 the step is 4 and the lines are 0,
  // 4 and so on up to 20, while the scale still ends at 23. A step of 0 would never end the loop.
  for (int l = 0; l <= maxLevel; l += std::max(1, maxLevel / 5)) {
    const int y = lTop + lH - l * lH / maxLevel;
    c.Fill(kLeft, y, kPlotW, 1, kGrid);
    c.Text(kLeft - 30, y - 7, std::to_string(l), kScale, kInk);
  }
  for (size_t i = 0; i < results.size(); ++i) {
    const int x = slotX(i) + bar / 2, y = lTop + lH - results[i].level * lH / maxLevel;
    // A segment back to the previous stage joins the middles of the two bars; the first stage has
    // none.
    if (i > 0) {
      const int px = slotX(i - 1) + bar / 2, py = lTop + lH - results[i - 1].level * lH / maxLevel;
      c.Line(px, py, x, y, 3, kLevel);
    }
    c.Fill(x - 2, y - 2, 5, 5, kLevel);
  }

  // The stage axis, numbered every ten stages.
  const int axisY = lTop + lH + 12;
  c.Fill(kLeft, axisY, kPlotW, 2, kInk);
  for (int s = 1; s <= stages; ++s)
    if (s == 1 || s % 10 == 0) {
      // With 100 stages, stage 10 gets its tick at 80 + 9 * 10 + 3 = 173, the middle of its bar.
      const int x = kLeft + (s - 1) * slot + bar / 2;
      c.Fill(x, axisY, 2, 8, kInk);
      c.Text(x - 6, axisY + 14, std::to_string(s), kScale, kInk);
    }
  c.Text(kLeft + kPlotW / 2 - 30, axisY + 40, "STAGE", kScale, kInk);
  return c.Take();
}

bool WriteBalanceReport(const std::string& dir, const std::vector<StageResult>& results, std::string& error) {
  std::error_code ec;
  // A failure here is not reported by itself: without the folder the stream cannot open, and the
  // check after writing catches that.
  std::filesystem::create_directories(dir, ec);
  const std::string csvPath = (std::filesystem::path(dir) / "balance.csv").string();
  std::ofstream csv(csvPath, std::ios::binary);
  csv << BalanceCsv(results);
  if (!csv.good()) {
    error = "cannot write " + csvPath;
    return false;
  }
  const Picture p = BalanceChart(results);
  const std::string pngPath = (std::filesystem::path(dir) / "balance.png").string();
  // The last argument is the length of a row in bytes. The CSV has been written by now and stays
  // if the PNG fails.
  if (!stbi_write_png(pngPath.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3)) {
    error = "cannot write " + pngPath;
    return false;
  }
  return true;
}

std::string EndlessCsv(const std::vector<EndlessRow>& rows) {
  std::ostringstream out;
  out << "profile,seed,score,seconds,destroyed,continues,ended\n";
  for (const EndlessRow& r : rows) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", r.result.seconds);
    out << r.profile << ',' << r.seed << ',' << r.result.score << ',' << seconds << ',' << r.result.destroyed
        << ',' << r.result.continues << ',' << (r.result.ended ? 1 : 0) << '\n';
  }
  return out.str();
}

Picture EndlessChart(const std::vector<EndlessRow>& rows) {
  constexpr int kW = 1160, kH = 620, kLeft = 90, kPlotW = 1000, kScale = 3, kTop = 60, kPlotH = 440;
  constexpr Rgb kFresh{66, 110, 200}, kCareer{40, 160, 90};
  Canvas c(kW, kH);
  double most = 180;
  for (const EndlessRow& r : rows) most = std::max(most, r.result.seconds);
  // Grid lines every minute (every five past ten minutes), labelled in seconds.
  const int step = most > 600 ? 300 : 60;
  // Rounds up to a whole step strictly above the longest run: 180 s gives 240, and 754 s with
  // steps of 300 gives 900. The axis is therefore never shorter than 240 s, and `top` can serve as
  // a divisor.
  const int top = (static_cast<int>(most) / step + 1) * step;
  c.Text(kLeft, kTop - 40, "SURVIVAL S", kScale, kInk);
  for (int s = 0; s <= top; s += step) {
    const int y = kTop + kPlotH - s * kPlotH / top;
    c.Fill(kLeft, y, kPlotW, 1, kGrid);
    c.Text(kLeft - 60, y - 7, std::to_string(s), kScale, kInk);
  }
  // At least one slot, so no rows means an empty chart and not a division by zero. With 40 runs a
  // slot is 25 pixels and the 21st bar starts at 90 + 20 * 25 = 590, exactly where the career
  // caption begins; the captions count on twenty fresh runs coming first.
  const int n = std::max(static_cast<int>(rows.size()), 1);
  const int slot = kPlotW / n, bar = std::max(slot * 7 / 10, 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Computed as a double, then cut to whole pixels: 754.3 s on a 900 s axis is 368 pixels high.
    const int h = static_cast<int>(rows[i].result.seconds * kPlotH / top);
    // A run that did not end is red whatever its profile, and a profile name other than "fresh"
    // gets the career's colour.
    const Rgb color = !rows[i].result.ended ? kLost : rows[i].profile == "fresh" ? kFresh : kCareer;
    c.Fill(kLeft + static_cast<int>(i) * slot, kTop + kPlotH - h, bar, h, color);
  }
  const int axisY = kTop + kPlotH + 10;
  c.Fill(kLeft, axisY, kPlotW, 2, kInk);
  c.Text(kLeft, axisY + 20, "FRESH SEED 1-20", kScale, kFresh);
  c.Text(kLeft + kPlotW / 2, axisY + 20, "CAREER SEED 1-20", kScale, kCareer);
  return c.Take();
}

bool WriteEndlessReport(const std::string& dir, const std::vector<EndlessRow>& rows, std::string& error) {
  // Same steps as WriteBalanceReport: a folder that could not be made shows up as a CSV that
  // cannot be written.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string csvPath = (std::filesystem::path(dir) / "endless.csv").string();
  std::ofstream csv(csvPath, std::ios::binary);
  csv << EndlessCsv(rows);
  if (!csv.good()) {
    error = "cannot write " + csvPath;
    return false;
  }
  const Picture p = EndlessChart(rows);
  const std::string pngPath = (std::filesystem::path(dir) / "endless.png").string();
  if (!stbi_write_png(pngPath.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3)) {
    error = "cannot write " + pngPath;
    return false;
  }
  return true;
}

}  // namespace sl::app::bot
