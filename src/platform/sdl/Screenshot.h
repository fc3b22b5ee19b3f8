#pragma once
// PNG pictures of the frame that was just drawn.
#include <string>

namespace sl::sdl {

/// Reads the current framebuffer (width x height) and writes it as a PNG; false if writing failed.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace sl::sdl
