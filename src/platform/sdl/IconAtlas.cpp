/*
 * Draws a folder of SVG icons into equal cells of one atlas, reusing cells from a cache where the
 * file's bytes match. LoadFolder fills the CPU pixels and the name table, MakeLevels derives the
 * mipmaps, and CreateTexture uploads them. Only CreateTexture and the destructor touch GL, so the
 * rest can run before a context exists. A cell is passed around as a string of straight RGBA
 * bytes, the same form the cache stores.
 */
#include "platform/sdl/IconAtlas.h"

#include <GLES3/gl3.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "platform/sdl/CacheFile.h"
#include "platform/sdl/GlTexture.h"

namespace sl::sdl {

IconAtlas::~IconAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// Describes how a cell is stored, so another cell size gives another key; a change of pixel layout
// needs new wording here.
uint64_t IconAtlas::CacheKey() {
  return HashBytes("icon cells: straight RGBA8, rows from the top, " + std::to_string(kCell));
}

int IconAtlas::LoadFolder(const std::filesystem::path& folder, CacheFile* cache,
                          std::vector<LogEntry>* logLines) {
  // Messages are collected if the caller passes a list, and logged directly otherwise.
  auto log = [logLines](LogLevel level, std::string text) {
    if (logLines)
      logLines->push_back({level, std::move(text)});
    else
      Log::Write(level, text);
  };
  // Old mipmaps are dropped, so the next CreateTexture builds them from the new pixels.
  levels_.clear();
  pixels_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  icons_.clear();
  std::vector<std::filesystem::path> files;
  // With an error code a missing folder does not throw: the loop runs zero times, a warning
  // follows and the result is 0.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  if (ec) log(LogLevel::Warning, "Icon folder not found: " + folder.string());
  // Directory order is not defined; sorting gives the same files the same cells on each run.
  std::sort(files.begin(), files.end());
  const size_t cellBytes = static_cast<size_t>(kCell * kCell * 4);
  // Seeds each icon's hash with the cell size, so the same SVG drawn at another size gets its own
  // entry.
  const uint64_t sizeKey = HashBytes(std::to_string(kCell));
  int loaded = 0;
  for (const auto& f : files) {
    if (loaded >= kColumns * kColumns) {
      log(LogLevel::Warning, "Icon atlas is full; skipping " + f.string());
      break;
    }
    // Stays 0 without a cache or when the file cannot be read; the icon is then drawn but not
    // stored.
    uint64_t key = 0;
    if (cache) {
      // Keyed by the bytes, not the name or the date: an edited icon is drawn again, a touched one not.
      std::optional<std::string> svg = Storage::ReadFile(f, Storage::kContentFileLimit);
      if (svg) {
        key = HashBytes(*svg, sizeKey);
        const std::string* cell = cache->Find(key);
        // PlaceCell copies a full cell without checking, so an entry of another length is ignored
        // and the icon drawn afresh.
        if (cell && cell->size() == cellBytes) {
          PlaceCell(*cell, loaded++, f.stem().string());
          continue;
        }
      }
    }
    std::string problem;
    std::string cell = Rasterise(f, problem);
    if (!problem.empty()) log(LogLevel::Error, problem);
    // A failed icon uses up no cell: `loaded` is unchanged and the next icon takes the place.
    if (cell.empty()) continue;
    PlaceCell(cell, loaded++, f.stem().string());
    // Comes last because the move empties `cell`.
    if (cache && key) cache->Put(key, std::move(cell));
  }
  return loaded;
}

// Reports failure by an empty string with the reason in `problem`; on success `problem` is left
// alone.
std::string IconAtlas::Rasterise(const std::filesystem::path& file, std::string& problem) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!handle) {
    problem = "Icon cannot be read: " + file.string() + ": " + (err ? err->message : "unknown");
    if (err) g_error_free(err);
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell, kCell);
  cairo_t* cr = cairo_create(surface);
  // The drawing is scaled to fit the square cell.
  RsvgRectangle viewport{0, 0, kCell, kCell};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  // Cairo requires a flush before its pixels are read directly.
  cairo_surface_flush(surface);
  std::string cell;
  if (ok) {
    cell.resize(static_cast<size_t>(kCell * kCell * 4));
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Cairo stores premultiplied BGRA in native byte order; the atlas is straight RGBA.
        uint32_t px = *reinterpret_cast<const uint32_t*>(src + y * stride + x * 4);
        unsigned a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        char* d = &cell[static_cast<size_t>((y * kCell + x) * 4)];
        // Undoes the premultiplied alpha: red 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha
        // 0 would divide by zero and gives 0 instead, and the cap keeps the result within a byte.
        d[0] = static_cast<char>(a ? std::min(255u, r * 255 / a) : 0);
        d[1] = static_cast<char>(a ? std::min(255u, g * 255 / a) : 0);
        d[2] = static_cast<char>(a ? std::min(255u, b * 255 / a) : 0);
        d[3] = static_cast<char>(a);
      }
  } else {
    problem = "Icon cannot be drawn: " + file.string() + ": " + (err ? err->message : "unknown");
    if (err) g_error_free(err);
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return cell;
}

// Cells fill row by row, so index kColumns is the first cell of the second row. `cell` must hold
// kCell * kCell * 4 bytes.
void IconAtlas::PlaceCell(const std::string& cell, int cellIndex, const std::string& name) {
  int cx = (cellIndex % kColumns) * kCell, cy = (cellIndex / kColumns) * kCell;
  // Copied row by row because a cell's rows are contiguous, while in the atlas they lie kSize
  // texels apart.
  for (int y = 0; y < kCell; ++y)
    std::memcpy(&pixels_[static_cast<size_t>(((cy + y) * kSize + cx) * 4)],
                &cell[static_cast<size_t>(y * kCell * 4)], static_cast<size_t>(kCell * 4));
  // Atlas rows run from the top, so the icon's top edge is v0.
  icons_[name] = IconRect{static_cast<float>(cx) / kSize, static_cast<float>(cy) / kSize,
                          static_cast<float>(cx + kCell) / kSize, static_cast<float>(cy + kCell) / kSize};
}

void IconAtlas::MakeLevels() {
  // If no folder was loaded, a fully transparent atlas is used, so there is still a texture to
  // bind.
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  TextureImage atlas;
  atlas.width = atlas.height = kSize;
  // Copied rather than moved, so pixels_ keeps the atlas after the levels are made.
  atlas.rgba = pixels_;
  levels_ = MipLevels(std::move(atlas));
}

void IconAtlas::CreateTexture() {
  // Uses levels made ahead by MakeLevels, or makes them now.
  if (levels_.empty()) MakeLevels();
  texture_ = UploadTexture(levels_, TextureWrap::Clamp, MipBlend::Linear);
  levels_.clear();  // the GPU has them now
}

// Returns null for an unknown name. The pointer leads into icons_, which LoadFolder clears, so it
// must not be kept across a reload.
const IconRect* IconAtlas::Find(const std::string& name) const {
  auto it = icons_.find(name);
  return it == icons_.end() ? nullptr : &it->second;
}

}  // namespace sl::sdl
