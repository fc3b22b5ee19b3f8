/*
 * Draws the svg folder of the content through an IconAtlas with a CacheFile attached, then saves
 * that cache to the file named on the command line. Exit codes are 2 for wrong usage and 1 for a
 * failure.
 */
#include "app/IconCacheTool.h"

#ifdef SIXLANES_HAS_SDL
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "engine/storage/Storage.h"
#include "platform/sdl/CacheFile.h"
#include "platform/sdl/IconAtlas.h"

namespace sl::app {

int RunIconCacheTool(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: sixlanes icon-cache FILE\n", stderr);
    return 2;
  }
  // Made absolute so that a bare file name still has a parent folder to give to Storage.
  const std::filesystem::path file = std::filesystem::absolute(argv[2]);
  const AppOptions defaults;
  const std::filesystem::path content = ContentDir(defaults);
  Storage storage(file.parent_path(), content);
  sdl::CacheFile cache(file, sdl::IconAtlas::CacheKey());
  sdl::IconAtlas atlas;
  const int icons = atlas.LoadFolder(content / "svg", &cache);
  std::string error;
  // Save returning false counts as a failure only when it also gives a message.
  if (!cache.Save(storage, error) && !error.empty()) {
    std::fprintf(stderr, "sixlanes: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d icons in %s\n", icons, file.string().c_str());
  return icons > 0 ? 0 : 1;
}

}  // namespace sl::app
#else
#include <cstdio>

namespace sl::app {
int RunIconCacheTool(int, char**) {
  std::fputs("sixlanes: icon-cache needs the windowed build\n", stderr);
  return 1;
}
}  // namespace sl::app
#endif
