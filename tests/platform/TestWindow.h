#pragma once
// A window with a scene sized to it, for the screenshot tests. The scene goes before the window.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "platform/sdl/FrontEnd.h"

namespace sl::test {

struct TestWindow {
  sdl::FrontEnd front;
  std::unique_ptr<Scene> scene;
  std::string error;

  /// Opens the window without vsync on the repository's content (false with `error` when there is
  /// no display) and attaches an empty scene whose data folder is `dataName` in the temporary folder.
  bool Open(const char* dataName) {
    sdl::FrontEndOptions fo;
    fo.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
    fo.vsync = false;
    if (!front.Open(fo, error)) return false;
    SceneOptions so;
    so.dataDir = std::filesystem::temp_directory_path() / dataName;
    so.screenWidth = front.width();
    so.screenHeight = front.height();
    scene = std::make_unique<Scene>(so);
    front.Attach(*scene);
    return true;
  }
};

}  // namespace sl::test
