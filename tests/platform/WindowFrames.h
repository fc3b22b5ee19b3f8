#pragma once
// Steps the real game on a real front end, frame by frame, and takes the screenshots the window
// tests judge: the same frame loop as the window's, at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/Scene.h"
#include "platform/PngImage.h"
#include "platform/sdl/FrontEnd.h"

namespace sl::sdl::window_frames {

/// `frames` frames, each stepped, drawn and shown; fails the test if the window is closed.
inline void Run(FrontEnd& front, Scene& scene, int frames) {
  for (int f = 0; f < frames; ++f) {
    ASSERT_EQ(front.PumpEvents(scene), PumpResult::Run);
    scene.Step(1.0f / 60.0f);
    front.Render(scene);
    front.Present();
  }
}

/// One more frame, as a picture (empty if the window closed or the shot failed). The file is
/// removed unless SIXLANES_KEEP_SCREENSHOTS is set.
inline test::PngImage Shot(FrontEnd& front, Scene& scene, const char* name) {
  if (front.PumpEvents(scene) == PumpResult::Quit) return {};
  scene.Step(1.0f / 60.0f);
  front.Render(scene);
  auto file = std::filesystem::temp_directory_path() / name;
  bool written = front.Screenshot(file.string());
  front.Present();
  if (!written) return {};
  auto img = test::PngImage::Load(file.string());
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
  return img;
}

}  // namespace sl::sdl::window_frames
