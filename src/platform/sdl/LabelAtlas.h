#pragma once
// Whole lines of world-space text (a block's life number) composited once from the glyph atlas
// into a texture of their own, so each label is one quad instead of one per glyph: a field of
// numbered blocks then costs a few hundred quads, and a label is composited again only when its
// text, size or style changes. Each label keeps its room while the new image fits in it; room
// given up is reclaimed all at once when the texture fills, by emptying it at the next frame.
#include <cstdint>
#include <vector>

#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/TextLayout.h"

namespace sl::sdl {

class LabelAtlas {
 public:
  static constexpr int kWidth = 2048, kHeight = 1024;

  /// Where one label's image lies; kept by the label between frames.
  struct Slot {
    int x = 0, y = 0, w = 0, h = 0;  // the room held, in texels
    uint32_t generation = 0;         // of the atlas it was placed in
  };
  /// One placed image: its atlas rectangle (v0 at the top edge) and the rectangle it covers in
  /// the layout's pixels (y up): the glyphs' boxes; the atlas holds a clear texel round them.
  struct Image {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  LabelAtlas();
  ~LabelAtlas();
  LabelAtlas(const LabelAtlas&) = delete;
  LabelAtlas& operator=(const LabelAtlas&) = delete;

  void CreateTexture();
  /// Empties the atlas when it ran out of room in the last frame (every label places itself again).
  void BeginFrame();
  /// Composites `glyphs` (laid out on whole pixels, from `glyphAtlas`) into `slot`: in its room
  /// when they fit, else in new room. False when there is no room left this frame, or the text is
  /// too large for a label; the caller then draws it glyph by glyph.
  bool Place(const std::vector<PlacedGlyph>& glyphs, const GlyphAtlas& glyphAtlas, Slot& slot, Image& out);
  bool Holds(const Slot& slot) const { return slot.w > 0 && slot.generation == generation_; }
  /// Sends the rooms composited since the last call to the GPU.
  void Upload();
  unsigned texture() const { return texture_; }
  /// The texels, kWidth a row, row 0 at the top (what the texture holds once uploaded).
  const uint8_t* pixels() const { return pixels_.data(); }
  /// How often the atlas has been emptied to reclaim room.
  int resets() const { return resets_; }

 private:
  struct Shelf {
    int y, height, nextX;
  };
  struct Rect {
    int x, y, w, h;
  };
  bool Allocate(int w, int h, Slot& slot);

  std::vector<uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  std::vector<Rect> dirty_;
  int bottom_ = 0;  // first row below the last shelf
  uint32_t generation_ = 1;
  bool full_ = false;
  int resets_ = 0;
  unsigned texture_ = 0;
};

}  // namespace sl::sdl
