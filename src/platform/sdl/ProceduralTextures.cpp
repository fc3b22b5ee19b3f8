/*
 * Computes the set's textures as RGBA pixels from formulas and fixed hashes, so the same name
 * gives the same picture at each start. Fill walks the texels, MakeTexture picks the formula for a
 * name, and MipLevels halves the result down to one texel; MakeAll runs that chain as one job per
 * name. StartMakingMipmappedTextures can begin early and leave the pending result in gStarted,
 * which the next MakeMipmappedTextures call takes. Both use gStarted without a lock, so they must
 * be called from one thread. No GL is called, so the work can run before a context exists.
 */
#include "platform/sdl/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/sdl/Background.h"

namespace sl::sdl {

namespace {
constexpr float kPi = 3.14159265f;

// Mixes the bits so that neighbouring inputs give unrelated outputs. Each step can be undone (the
// multipliers are odd), so two different inputs never share a result.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Gives 0 to 1, both ends included. Only 24 bits are kept because a float holds each whole number
// of that size exactly.
float Rand01(uint32_t a, uint32_t b) {
  return static_cast<float>(Hash(a * 73856093U ^ Hash(b)) & 0xffffff) / 16777215.0f;
}

/// Value noise that wraps every `period` cells.
float Noise(float x, float y, int period) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  auto cell = [&](int cx, int cy) {
    // The % of a negative number is negative in C++, hence the second step: with a period of 4,
    // cell -1 becomes -1 + 4 = 3. Cell 4 becomes 0, which joins the last column to the first.
    cx = ((cx % period) + period) % period;
    cy = ((cy % period) + period) % period;
    return Rand01(static_cast<uint32_t>(cx), static_cast<uint32_t>(cy) + 1000U);
  };
  // Smoothstep weights flatten out at the cell borders, so the blend shows no creases there; 0.25
  // becomes about 0.16 and 0.5 stays 0.5.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = cell(xi, yi), b = cell(xi + 1, yi), c = cell(xi, yi + 1), d = cell(xi + 1, yi + 1);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

/// Distance in texels to the nearest multiple of `step` (for grid lines), on a wrapped axis.
float LineDistance(float p, float step) {
  float m = std::fmod(p, step);
  return std::min(m, step - m);
}

template <class F>
TextureImage Fill(int w, int h, F&& texel) {
  TextureImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float rgba[4] = {1, 1, 1, 1};
      texel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, rgba);
      for (int k = 0; k < 4; ++k)
        img.rgba[static_cast<size_t>((y * w + x) * 4 + k)] =
            static_cast<uint8_t>(std::clamp(rgba[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return img;
}
}  // namespace

// The views point at string literals, so they stay valid for the worker threads that capture them.
// MakeAll returns its textures in this order, so moving a name moves its texture.
const std::vector<std::string_view>& TextureNames() {
  static const std::vector<std::string_view> names = {
      "white", "nebula", "stars", "grid",       "track",        "rails",
      "dust",  "hexes",  "panel", "camouflage", "diagonalBand", "diagonalStripes"};
  return names;
}

TextureImage MakeTexture(std::string_view name) {
  if (name == "nebula")  // soft clouds that darken the gradient unevenly
    return Fill(256, 256, [](float x, float y, float* c) {
      float n = 0, amp = 0.5f;
      for (int o = 0; o < 4; ++o) {
        // Periods 4, 8, 16 and 32 each span the full 256 texels, so all four octaves wrap at the
        // tile's edge. Their weights add up to 0.9375, which puts v between 0.45 and about 1.15,
        // and the brightest parts clip to white.
        int period = 4 << o;
        n += amp *
             Noise(x / 256.0f * static_cast<float>(period), y / 256.0f * static_cast<float>(period), period);
        amp *= 0.5f;
      }
      float v = 0.45f + 0.75f * n;
      c[0] = v;
      c[1] = v * 0.95f;
      c[2] = v;
      c[3] = 1;
    });
  if (name == "stars")  // white points of several sizes on clear
    return Fill(512, 512, [](float x, float y, float* c) {
      float a = 0;
      const int cell = 32;
      int cx = static_cast<int>(x) / cell, cy = static_cast<int>(y) / cell;
      for (int k = 0; k < 2; ++k) {
        // Each 32-texel cell holds two stars. There are 16 cells to a row, fewer than the 64 used
        // here, so no two stars share an id. A texel looks only at its own cell's stars, so none
        // reaches across the tile's border.
        uint32_t id = static_cast<uint32_t>(cy * 64 + cx) * 2U + static_cast<uint32_t>(k);
        float sx = static_cast<float>(cx * cell) + Rand01(id, 1) * cell;
        float sy = static_cast<float>(cy * cell) + Rand01(id, 2) * cell;
        // The product of two random numbers leans towards 0, so most stars are small and few come
        // near the largest radius of 2.4.
        float r = 0.6f + 1.8f * Rand01(id, 3) * Rand01(id, 4);
        float d = std::hypot(x - sx, y - sy);
        a = std::max(a, std::clamp(1.0f - d / r, 0.0f, 1.0f) * (0.5f + 0.5f * Rand01(id, 5)));
      }
      c[0] = c[1] = c[2] = 1;
      c[3] = a;
    });
  if (name == "grid")  // glowing lines every 32 texels on clear
    return Fill(256, 256, [](float x, float y, float* c) {
      float d = std::min(LineDistance(x, 32), LineDistance(y, 32));
      // A narrow bright core plus a wide faint halo. Half a texel from a line they add up to about
      // 1.11, cut to 1 below; midway between lines about 0.02 is left.
      float a = std::exp(-d * d / 2.0f) + 0.25f * std::exp(-d / 6.0f);
      c[0] = c[1] = c[2] = 1;
      c[3] = std::min(a, 1.0f);
    });
  if (name == "track")  // dark road with six lanes: bright edges, dashed lane marks
    return Fill(384, 256, [](float x, float y, float* c) {
      float lane = 64;  // six lanes across 384 texels
      float d = LineDistance(x, lane);
      bool edge = x < 6 || x > 378;
      bool dash = std::fmod(y, 64.0f) < 36.0f;
      // The solid edge wins over the dashes. A dash fills 36 of each 64 rows, so four whole ones
      // fit the 256 rows and the pattern repeats without a jump.
      float line = edge ? 1.0f : (dash ? std::exp(-d * d / 3.0f) : 0.0f);
      float grain = 0.9f + 0.1f * Noise(x / 16, y / 16, 16);
      float base = 0.10f * grain;
      c[0] = base + line * 0.9f;
      c[1] = base + line * 0.9f;
      c[2] = base + line * 0.9f;
      c[3] = 1;
    });
  if (name == "rails")  // bands of light that run along v, as the track's glowing edges
    return Fill(64, 256, [](float x, float y, float* c) {
      // Four whole waves over the height, so the pulse meets itself at the tile's edge. It swings
      // between 0.1 and 1 and never goes fully dark.
      float pulse = 0.55f + 0.45f * std::sin(y / 256.0f * 2 * kPi * 4);
      float across = std::exp(-std::pow((x - 32) / 10.0f, 2.0f));
      c[0] = c[1] = c[2] = 1;
      c[3] = std::clamp(across * pulse, 0.0f, 1.0f);
    });
  if (name == "dust")  // sparse soft motes
    return Fill(256, 256, [](float x, float y, float* c) {
      float n = Noise(x / 8, y / 8, 32);
      // Only noise above 0.78 shows, which keeps the motes sparse; the slope of 6 reaches full
      // strength at about 0.95.
      float a = std::clamp((n - 0.78f) * 6.0f, 0.0f, 1.0f);
      c[0] = c[1] = c[2] = 1;
      c[3] = a * 0.8f;
    });
  if (name == "hexes")  // honeycomb lines for the shield field
    return Fill(256, 256, [](float x, float y, float* c) {
      float u = x / 32.0f, v = y / 32.0f * 1.1547f;
      float q = u - v * 0.5f, r = v;
      float fq = q - std::floor(q), fr = r - std::floor(r), fs = 1 - fq - fr;
      float e = std::min({std::fabs(fq - 0.5f), std::fabs(fr - 0.5f), std::fabs(fs + std::floor(fs) * 0.0f)});
      float a = std::clamp(1.0f - e * 10.0f, 0.0f, 1.0f) * 0.8f + 0.2f;
      c[0] = c[1] = c[2] = 1;
      c[3] = a;
    });
  if (name == "panel")  // faint scan lines for block faces
    return Fill(64, 64, [](float x, float y, float* c) {
      float edge = std::min({x, y, 64 - x, 64 - y});
      float rim = edge < 4 ? 1.0f : 0.86f;
      // The wave repeats every 4 rows. Sampled at texel centres it gives two rows of about 0.99,
      // then two of about 0.93.
      float scan = 0.96f + 0.04f * std::sin(y * kPi / 2);
      c[0] = c[1] = c[2] = rim * scan;
      c[3] = 1;
    });
  // The paint schemes' patterns: shades of grey that the scheme's colour tints.
  if (name == "camouflage")  // blotches in three shades, from two octaves of wrapped noise
    return Fill(128, 128, [](float x, float y, float* c) {
      // The periods fit the tile: 128 / 32 = 4 cells and 128 / 16 = 8. The weights add up to 1, so
      // n stays within 0 to 1 for the thresholds below.
      float n = 0.65f * Noise(x / 32, y / 32, 4) + 0.35f * Noise(x / 16, y / 16, 8);
      float shade = n < 0.42f ? 0.45f : (n < 0.58f ? 0.72f : 1.0f);
      c[0] = c[1] = c[2] = shade;
      c[3] = 1;
    });
  if (name == "diagonalBand")  // one wide light band across the diagonal, with dark edges
    return Fill(128, 128, [](float x, float y, float* c) {
      float d = std::fmod(x + y, 128.0f);  // wraps: the band continues on the next tile
      float fromCentre = std::fabs(d - 64);
      // The light band is 40 wide, measured along x + y, with a dark rim of 5 on each side and mid
      // grey elsewhere.
      float shade = fromCentre < 20 ? 1.0f : (fromCentre < 25 ? 0.3f : 0.62f);
      c[0] = c[1] = c[2] = shade;
      c[3] = 1;
    });
  if (name == "diagonalStripes")  // even diagonal stripes, light and dark
    return Fill(128, 128, [](float x, float y, float* c) {
      // 32 goes into 128 four times, so the stripes carry on across both edges of the tile.
      float d = std::fmod(x + y, 32.0f);
      c[0] = c[1] = c[2] = d < 16 ? 1.0f : 0.5f;
      c[3] = 1;
    });
  // Reached by "white" and by names not known above. One flat colour needs no more than a few
  // texels.
  return Fill(4, 4, [](float, float, float* c) { c[0] = c[1] = c[2] = c[3] = 1; });
}

std::vector<TextureImage> MipLevels(TextureImage base) {
  std::vector<TextureImage> levels;
  levels.push_back(std::move(base));
  // The sides shrink separately until both are 1. For 384x256 that gives 192x128 and so on to 3x2,
  // then 1x1: nine levels in all.
  while (levels.back().width > 1 || levels.back().height > 1) {
    // This reference points into `levels`, so the new level is built apart and pushed only once
    // reading is done; the push may move the elements.
    const TextureImage& up = levels.back();
    TextureImage down;
    down.width = std::max(1, up.width / 2);
    down.height = std::max(1, up.height / 2);
    down.rgba.resize(static_cast<size_t>(down.width * down.height * 4));
    // A side of 1 above stays 1: both samples are the same texel.
    const int dx = up.width > 1 ? 1 : 0, dy = up.height > 1 ? 1 : 0;
    for (int y = 0; y < down.height; ++y)
      for (int x = 0; x < down.width; ++x) {
        const uint8_t* a = &up.rgba[static_cast<size_t>(((y * 2) * up.width + x * 2) * 4)];
        const uint8_t* b = a + dx * 4;
        const uint8_t* c = a + static_cast<ptrdiff_t>(dy * up.width * 4);
        const uint8_t* d = c + dx * 4;
        uint8_t* out = &down.rgba[static_cast<size_t>((y * down.width + x) * 4)];
        // Adding 2 rounds to nearest: 255, 0, 0 and 0 give 257 / 4 = 64. Colour is averaged
        // without regard to alpha, which does no harm here because the see-through textures are
        // white all over.
        for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    levels.push_back(std::move(down));
  }
  return levels;
}

namespace {
// Holds the early work from its start until it is taken; get() leaves the future invalid again.
std::future<std::vector<std::vector<TextureImage>>> gStarted;

std::vector<std::vector<TextureImage>> MakeAll() {
  // Each texture is pure arithmetic on its own pixels, so they are made side by side.
  std::vector<std::future<std::vector<TextureImage>>> jobs;
  for (std::string_view name : TextureNames())
    jobs.push_back(std::async(kBackground, [name] { return MipLevels(MakeTexture(name)); }));
  std::vector<std::vector<TextureImage>> textures;
  textures.reserve(jobs.size());
  // Waits for the jobs in the order they were listed, so the result follows TextureNames whichever
  // finishes first.
  for (auto& job : jobs) textures.push_back(job.get());
  return textures;
}
}  // namespace

// Takes the early work once, waiting if it is unfinished. A later call finds gStarted empty and
// makes the whole set again.
std::vector<std::vector<TextureImage>> MakeMipmappedTextures() {
  if (gStarted.valid()) return gStarted.get();
  return MakeAll();
}

void StartMakingMipmappedTextures() {
  if (!gStarted.valid()) gStarted = std::async(kBackground, MakeAll);
}

}  // namespace sl::sdl
