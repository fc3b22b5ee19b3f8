#pragma once
// The interface's icons: SVG files from content/svg, rasterised at load and packed
// into one RGBA texture. Icons are found by file name without ".svg". With a cache, an icon is
// rasterised once: its pixels are kept under the hash of its SVG bytes and the cell size.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/util/Log.h"
#include "platform/sdl/ProceduralTextures.h"

namespace sl::sdl {

class CacheFile;

struct IconRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class IconAtlas {
 public:
  static constexpr int kCell = 128;
  static constexpr int kColumns = 8;
  static constexpr int kSize = kCell * kColumns;
  IconAtlas() = default;
  ~IconAtlas();
  IconAtlas(const IconAtlas&) = delete;
  IconAtlas& operator=(const IconAtlas&) = delete;

  /// The icon cache's set key: the pixel layout of an entry.
  static uint64_t CacheKey();
  /// Rasterises every .svg in `folder` (or takes its pixels from `cache`, keeping new ones there);
  /// returns how many loaded. Bad files are logged and skipped; with `logLines` the lines go there
  /// instead (on a worker thread). Needs no GL.
  int LoadFolder(const std::filesystem::path& folder, CacheFile* cache = nullptr,
                 std::vector<LogEntry>* logLines = nullptr);
  /// Makes the texture's mipmap levels (needs no GL; CreateTexture does it when not done).
  void MakeLevels();
  /// Creates the GPU texture (needs the GL context).
  void CreateTexture();
  const IconRect* Find(const std::string& name) const;
  unsigned texture() const { return texture_; }
  /// Straight-alpha RGBA of the whole atlas, rows from the top (for tests).
  const std::vector<unsigned char>& pixels() const { return pixels_; }

 private:
  void PlaceCell(const std::string& cell, int cellIndex, const std::string& name);

  std::vector<unsigned char> pixels_;
  std::vector<TextureImage> levels_;
  std::unordered_map<std::string, IconRect> icons_;
  unsigned texture_ = 0;
};

}  // namespace sl::sdl
