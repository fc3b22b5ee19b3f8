/*
 * Fills a fixed grid of square cells with icons and turns it into a mipmapped texture. LoadFolder
 * takes each icon's pixels from the cache or rasterises them, and PlaceCell copies them in and
 * records their rectangle. MakeLevels and CreateTexture follow it, as they work from the finished
 * pixels; only CreateTexture and the destructor touch GL.
 */
#include "platform/sdl/IconAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "platform/sdl/CacheFile.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/host/Host.h"

namespace sl::sdl {

IconAtlas::~IconAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

uint64_t IconAtlas::CacheKey() {
  return HashBytes("icon cells: straight RGBA8, rows from the top, " + std::to_string(kCell));
}

int IconAtlas::LoadFolder(const std::filesystem::path& folder, CacheFile* cache,
                          std::vector<LogEntry>* logLines) {
  auto log = [logLines](LogLevel level, std::string text) {
    if (logLines)
      logLines->push_back({level, std::move(text)});
    else
      Log::Write(level, text);
  };
  levels_.clear();
  pixels_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  icons_.clear();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  if (ec) log(LogLevel::Warning, "Icon folder not found: " + folder.string());
  // Directory order is unspecified; sorting gives the same files the same cells on every run, and
  // decides which are left out beyond 64.
  std::sort(files.begin(), files.end());
  const size_t cellBytes = static_cast<size_t>(kCell * kCell * 4);
  const uint64_t sizeKey = HashBytes(std::to_string(kCell));
  int loaded = 0;
  for (const auto& f : files) {
    if (loaded >= kColumns * kColumns) {
      log(LogLevel::Warning, "Icon atlas is full; skipping " + f.string());
      break;
    }
    // Zero means no key: a file that could not be read is still passed to the rasteriser, but its
    // result is not cached.
    uint64_t key = 0;
    if (cache) {
      // Keyed by the bytes, not the name or the date: an edited icon is drawn again, a touched one not.
      std::optional<std::string> svg = Storage::ReadFile(f, Storage::kContentFileLimit);
      if (svg) {
        key = HashBytes(*svg, sizeKey);
        const std::string* cell = cache->Find(key);
        // An entry of any size but 128 * 128 * 4 = 65536 bytes is ignored and the icon drawn
        // again.
        if (cell && cell->size() == cellBytes) {
          PlaceCell(*cell, loaded++, f.stem().string());
          continue;
        }
      }
    }
    std::string problem;
    std::string cell = host::RasteriseSvg(f, kCell, problem);
    if (!problem.empty()) log(LogLevel::Error, problem);
    // A failed icon uses up no cell, as `loaded` only grows when one is placed.
    if (cell.empty()) continue;
    PlaceCell(cell, loaded++, f.stem().string());
    // Moving the pixels away is fine only after PlaceCell has copied them.
    if (cache && key) cache->Put(key, std::move(cell));
  }
  return loaded;
}

// Cells fill row by row: index 10 is column 2, row 1, so its corner is at pixel (256, 128) and its
// rectangle runs from (0.25, 0.125) to (0.375, 0.25).
void IconAtlas::PlaceCell(const std::string& cell, int cellIndex, const std::string& name) {
  int cx = (cellIndex % kColumns) * kCell, cy = (cellIndex / kColumns) * kCell;
  for (int y = 0; y < kCell; ++y)
    std::memcpy(&pixels_[static_cast<size_t>(((cy + y) * kSize + cx) * 4)],
                &cell[static_cast<size_t>(y * kCell * 4)], static_cast<size_t>(kCell * 4));
  // Atlas rows run from the top, so the icon's top edge is v0.
  icons_[name] = IconRect{static_cast<float>(cx) / kSize, static_cast<float>(cy) / kSize,
                          static_cast<float>(cx + kCell) / kSize, static_cast<float>(cy + kCell) / kSize};
}

void IconAtlas::MakeLevels() {
  // Without a LoadFolder call the atlas is fully transparent, so there is still a texture to
  // create.
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  TextureImage atlas;
  atlas.width = atlas.height = kSize;
  atlas.rgba = pixels_;
  levels_ = MipLevels(std::move(atlas));
}

void IconAtlas::CreateTexture() {
  if (levels_.empty()) MakeLevels();
  texture_ = UploadTexture(levels_, TextureWrap::Clamp, MipBlend::Linear);
  levels_.clear();  // the GPU has them now
}

// Null for an unknown name. The pointer holds until LoadFolder clears the map.
const IconRect* IconAtlas::Find(const std::string& name) const {
  auto it = icons_.find(name);
  return it == icons_.end() ? nullptr : &it->second;
}

}  // namespace sl::sdl
