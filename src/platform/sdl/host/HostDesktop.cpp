// The desktop's answers: fontconfig finds the fonts, librsvg draws the icons, the loop is a loop.
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>

#include "platform/sdl/host/Host.h"

namespace sl::sdl::host {

namespace {
// Returns the file of the font that matches the pattern, or an empty string when the pattern
// cannot be parsed or the match is another family.
std::string FindFont(const char* pattern) {
  std::string path;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return path;
  // Both substitutions must run before FcFontMatch, which expects a pattern completed by the
  // configuration and the defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // fontconfig always answers with something; only accept DejaVu Sans itself.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)) == "DejaVu Sans")
      path = reinterpret_cast<char*>(file);
    // The file and family strings belong to the match, so the path is copied out before this frees
    // them.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}
}  // namespace

bool FindFonts(std::string& regular, std::string& bold, std::string& error) {
  if (!FcInit()) {
    error = "fontconfig cannot start";
    return false;
  }
  regular = FindFont("DejaVu Sans:style=Book");
  bold = FindFont("DejaVu Sans:style=Bold");
  // Both faces are required: one missing file fails the whole call, even though the other path may
  // already be filled in.
  if (regular.empty() || bold.empty()) {
    error = "font DejaVu Sans (regular and bold) not found; install fonts-dejavu-core";
    return false;
  }
  return true;
}

std::string RasteriseSvg(const std::filesystem::path& file, int size, std::string& problem) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!handle) {
    problem = "Icon cannot be read: " + file.string() + ": " + (err ? err->message : "unknown");
    if (err) g_error_free(err);
    return {};
  }
  // A new image surface starts fully transparent, so whatever the drawing leaves uncovered keeps
  // alpha 0.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  // Pending drawing must reach the memory before the pixels are read directly.
  cairo_surface_flush(surface);
  std::string cell;
  if (ok) {
    cell.resize(static_cast<size_t>(size * size * 4));
    const unsigned char* src = cairo_image_surface_get_data(surface);
    // Rows are stepped by cairo's stride in bytes, while the result is packed with size * 4 bytes
    // a row.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Cairo stores premultiplied BGRA in native byte order; the atlas is straight RGBA.
        uint32_t px = *reinterpret_cast<const uint32_t*>(src + y * stride + x * 4);
        // Reading the pixel as one 32-bit number puts alpha in the top byte on any byte order.
        unsigned a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        char* d = &cell[static_cast<size_t>((y * size + x) * 4)];
        // Undoes the premultiplication: red 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0
        // gives black instead of a division by zero, and the min keeps the result within a byte.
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

// An empty folder gives an empty path, not a file named icons.bin in the working directory.
std::filesystem::path IconCacheFile(const std::filesystem::path& cacheDir) {
  return cacheDir.empty() ? cacheDir : cacheDir / "icons.bin";
}

// Blocks until an event arrives; false means SDL reported an error while waiting.
bool WaitEvent(SDL_Event& event) { return SDL_WaitEvent(&event) != 0; }

// Runs at least one frame and returns to the caller after the first false. Nothing here paces the
// loop, so any waiting has to happen inside the frame function.
void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool Vibrate(int) { return false; }

void OfferCommands(std::function<std::string(const std::string&)>) {}

void KeepDataFolder(Scene&, std::function<void()>) {}  // the desktop's files are lasting as written

}  // namespace sl::sdl::host
