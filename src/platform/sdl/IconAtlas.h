#pragma once
// The interface's icons: SVG files from content/svg, rasterised with librsvg at load and packed
// into one RGBA texture. Icons are found by file name without ".svg".
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace sl::sdl {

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

  /// Rasterises every .svg in `folder`; returns how many loaded. Bad files are logged and skipped.
  int LoadFolder(const std::filesystem::path& folder);
  /// Creates the GPU texture (needs the GL context).
  void CreateTexture();
  const IconRect* Find(const std::string& name) const;
  unsigned texture() const { return texture_; }
  /// Straight-alpha RGBA of the whole atlas, rows from the top (for tests).
  const std::vector<unsigned char>& pixels() const { return pixels_; }

 private:
  bool Rasterise(const std::filesystem::path& file, int cellIndex);

  std::vector<unsigned char> pixels_;
  std::unordered_map<std::string, IconRect> icons_;
  unsigned texture_ = 0;
};

}  // namespace sl::sdl
