#include "platform/sdl/IconAtlas.h"

#include <GLES3/gl3.h>
#include <librsvg/rsvg.h>

#include <algorithm>

#include "engine/util/Log.h"

namespace sl::sdl {

IconAtlas::~IconAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

int IconAtlas::LoadFolder(const std::filesystem::path& folder) {
  pixels_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  if (ec) Log::Warning("Icon folder not found: " + folder.string());
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& f : files) {
    if (loaded >= kColumns * kColumns) {
      Log::Warning("Icon atlas is full; skipping " + f.string());
      break;
    }
    if (Rasterise(f, loaded)) ++loaded;
  }
  return loaded;
}

bool IconAtlas::Rasterise(const std::filesystem::path& file, int cellIndex) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!handle) {
    Log::Error("Icon cannot be read: " + file.string() + ": " + (err ? err->message : "unknown"));
    if (err) g_error_free(err);
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell, kCell);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, kCell, kCell};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (ok) {
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int cx = (cellIndex % kColumns) * kCell, cy = (cellIndex / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Cairo stores premultiplied BGRA in native byte order; the atlas is straight RGBA.
        uint32_t px = *reinterpret_cast<const uint32_t*>(src + y * stride + x * 4);
        unsigned a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        unsigned char* d = &pixels_[static_cast<size_t>(((cy + y) * kSize + cx + x) * 4)];
        d[0] = static_cast<unsigned char>(a ? std::min(255u, r * 255 / a) : 0);
        d[1] = static_cast<unsigned char>(a ? std::min(255u, g * 255 / a) : 0);
        d[2] = static_cast<unsigned char>(a ? std::min(255u, b * 255 / a) : 0);
        d[3] = static_cast<unsigned char>(a);
      }
    // Atlas rows run from the top, so the icon's top edge is v0.
    icons_[file.stem().string()] =
        IconRect{static_cast<float>(cx) / kSize, static_cast<float>(cy) / kSize,
                 static_cast<float>(cx + kCell) / kSize, static_cast<float>(cy + kCell) / kSize};
  } else {
    Log::Error("Icon cannot be drawn: " + file.string() + ": " + (err ? err->message : "unknown"));
    if (err) g_error_free(err);
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return ok;
}

void IconAtlas::CreateTexture() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const IconRect* IconAtlas::Find(const std::string& name) const {
  auto it = icons_.find(name);
  return it == icons_.end() ? nullptr : &it->second;
}

}  // namespace sl::sdl
