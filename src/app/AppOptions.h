#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace sl::app {

struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;  // no window, no GPU, no sound device
  bool window = false;    // force a window even where headless is the default (scripts, control)
  bool fullscreen = false;
  bool verbose = false;
  int frames = -1;          // run this many frames, then quit (-1: until the window closes)
  float dt = 1.0f / 60.0f;  // frame time of headless runs
  uint32_t seed = 1;
  std::string dataDir;
  std::string contentDir;
  std::string screenshot;  // write a PNG of the last frame
  std::string script;      // run the commands of this file
  bool control = false;    // read commands on standard input
  bool benchRender = false;
  bool field = false;         // with --bench-render: the menu, then the saturated field
  bool passes = false;        // with --bench-render: the menu and the field, pass by pass
  bool benchStartup = false;  // print the time to the first frame shown, by phase, then quit
  bool dev = false;           // the stage developer keys Q, E and R count
  // --scene-scale: the 3D scene's share of the resolution, fixed (0.5 to 1); 0 ("auto"): chosen
  // from the frame time; -1 (not given): automatic in play and benchmarks, full in scripted runs.
  float sceneScale = -1;
  int width = 540, height = 960;  // --size: the headless screen and the window's first size
  std::string record;             // write a replay of the run to this file
  std::string replay;             // play this replay back instead of a run
  bool force = false;             // replay a file from another version or build, or other content
};

struct ParseResult {
  AppOptions options;
  std::optional<std::string> error;
};

ParseResult ParseArguments(int argc, const char* const* argv);
/// The packaged content folder: --content-dir, else $SIXLANES_CONTENT_DIR, else the build's own.
std::string ContentDir(const AppOptions& options);
const char* HelpText();

}  // namespace sl::app
