// The browser's answers. The page's folder holds DejaVu Sans and the icons as the desktop build
// rasterised them (there is no fontconfig or librsvg here); the page's own frame callback drives
// the frames; and the data folder, kept in the browser's IndexedDB, is written back after every
// save and whenever the page is hidden or left (a tab is closed without a quit).
#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>

#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "platform/sdl/host/Host.h"

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace sl::sdl::host {

namespace {
// Where the page's build script puts what the desktop finds on the system.
constexpr const char* kFontRegular = "/assets/fonts/DejaVuSans.ttf";
constexpr const char* kFontBold = "/assets/fonts/DejaVuSans-Bold.ttf";
constexpr const char* kIconCache = "/assets/icons.bin";

std::function<bool()>* gFrame = nullptr;
std::function<std::string(const std::string&)> gCommands;
Scene* gScene = nullptr;
std::function<void()> gToBackground;

void OneFrame() {
  if (!(*gFrame)()) emscripten_cancel_main_loop();
}

/// Writes the data folder to IndexedDB (the page coalesces calls that come while one runs).
void Persist() {
  EM_ASM({
    if (Module.persistData) Module.persistData();
  });
}

}  // namespace

bool FindFonts(std::string& regular, std::string& bold, std::string&) {
  regular = kFontRegular;
  bold = kFontBold;
  return true;
}

std::string RasteriseSvg(const std::filesystem::path& file, int, std::string& problem) {
  problem = "Icon not in the page's prebuilt icons: " + file.string();
  return {};
}

std::filesystem::path IconCacheFile(const std::filesystem::path&) { return kIconCache; }

bool WaitEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

void RunFrames(std::function<bool()> frame) {
  // Kept for the page's life: the caller's frame never ends in the browser.
  gFrame = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop(OneFrame, 0, 1);
}

void KeepDataFolder(Scene& scene, std::function<void()> toBackground) {
  gScene = &scene;
  gToBackground = std::move(toBackground);
  scene.storage().SetAfterCommit(Persist);
}

bool Vibrate(int milliseconds) {
  // Phones without a motor, and desktop browsers, simply ignore the call.
  EM_ASM(
      {
        if (navigator.vibrate) navigator.vibrate($0);
      },
      milliseconds);
  return true;
}

void OfferCommands(std::function<std::string(const std::string&)> run) { gCommands = std::move(run); }

}  // namespace sl::sdl::host

/// One line of the control language; the answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sixlanes_command(const char* line) {
  static std::string answer;
  if (!sl::sdl::host::gCommands)
    answer = R"({"ok":false,"error":"the game is still loading"})";
  else
    answer = sl::sdl::host::gCommands(line ? line : "");
  return answer.c_str();
}

/// Called by the page when it is hidden or left: the game sent to the background (which saves
/// everything), then the write to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void sixlanes_save_now() {
  using namespace sl::sdl::host;
  if (!gScene) return;
  if (gToBackground) gToBackground();
  Persist();
}

// WebGL 2 has no program binaries: the shader cache sees no binary formats on offer and never
// calls these, but the GL ES 3 code that would is linked all the same.
extern "C" {
void glGetProgramBinary(GLuint, GLsizei, GLsizei* length, GLenum*, void*) {
  if (length) *length = 0;
}
void glProgramBinary(GLuint, GLenum, const void*, GLsizei) {}
void glProgramParameteri(GLuint, GLenum, GLint) {}
}
