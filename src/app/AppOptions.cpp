/*
 * Turns the argument vector into an AppOptions, or into the first error met. ParseArguments walks
 * the arguments once: it asks FlagFor about a switch without a value, and otherwise compares the
 * argument with the options that take one, reading numbers through ParseNumber and ParseSize.
 * Conditions between two options are checked after the walk, so their order on the command line
 * does not matter. ContentDir works on finished options and settles the content folder.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/util/Compat.h"

namespace sl::app {
namespace {

// Accepts the text only when the number fills it to the last character: "60" passes, while "60fps"
// stops at the "f" and is refused. That refused text can still have written 60 to `out`, so
// callers must go by the result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = compat::FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

/// The switches that take no value.
bool AppOptions::*FlagFor(std::string_view arg) {
  static constexpr std::pair<std::string_view, bool AppOptions::*> kFlags[] = {
      {"--help", &AppOptions::help},
      {"-h", &AppOptions::help},
      {"--version", &AppOptions::version},
      {"--headless", &AppOptions::headless},
      {"--window", &AppOptions::window},
      {"--fullscreen", &AppOptions::fullscreen},
      {"--verbose", &AppOptions::verbose},
      {"--control", &AppOptions::control},
      {"--bench-render", &AppOptions::benchRender},
      {"--field", &AppOptions::field},
      {"--passes", &AppOptions::passes},
      {"--bench-startup", &AppOptions::benchStartup},
      {"--dev", &AppOptions::dev},
      {"--force", &AppOptions::force},
  };
  for (const auto& [name, flag] : kFlags)
    if (arg == name) return flag;
  // A null member pointer tests false, which sends ParseArguments on to the options that take a
  // value.
  return nullptr;
}

/// "WxH", each side 64 to 8192 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first "x": "540x960" gives 540 and 960, while "100x200x300" leaves "200x300" for
  // the height, which ParseNumber refuses.
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  // Both sides are read into locals, so a bad height leaves the caller's width and height as they
  // were.
  int w, h;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

// A string literal, so the caller frees nothing. Defaults and ranges are repeated here by hand
// from AppOptions and the checks below; a change to one needs the other.
const char* HelpText() {
  return "Usage: sixlanes [options]\n"
         "       sixlanes save show|check FILE\n"
         "       sixlanes bot [--stages A-B] [--report DIR] ...   (sixlanes bot --help)\n"
         "       sixlanes replay list | [--verify] FILE           (sixlanes replay --help)\n"
         "\n"
         "Six Lanes: steer your tank between six lanes and blast the numbered blocks.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window, GPU or sound device\n"
         "  --window            show a window (for --script and --control)\n"
         "  --fullscreen        start in fullscreen (F11 toggles)\n"
         "  --frames N          run N frames, then quit as if the window closed\n"
         "  --dt SECONDS        frame time of headless runs (default 1/60)\n"
         "  --seed N            seed of the random generator (default 1)\n"
         "  --data-dir DIR      folder for saves and preferences (default: $SIXLANES_DATA_DIR,\n"
         "                      else $XDG_DATA_HOME/sixlanes, else ~/.local/share/sixlanes)\n"
         "  --content-dir DIR   folder of the packaged content (language files, stages)\n"
         "  --size WxH          screen size of a headless run, first window size (default 540x960)\n"
         "  --screenshot FILE   write a PNG of the last frame (needs a window)\n"
         "  --bench-render      print frame-time statistics and draw calls per frame\n"
         "  --field             with --bench-render: the menu, then a full field, in turns\n"
         "  --passes            with --bench-render: as --field, with each pass's time and pixels\n"
         "  --scene-scale S     draw the 3D scene at S (0.5 to 1) of the screen's resolution, or\n"
         "                      \"auto\" to choose it from the frame time (default in play)\n"
         "  --bench-startup     print the time from launch to the first frame shown, by phase\n"
         "  --script FILE       run the commands of FILE, then exit (0 when all succeeded)\n"
         "  --control           read commands on standard input, answer each with a JSON line\n"
         "  --record FILE       write a replay of the run to FILE (any run: window, headless,\n"
         "                      --script, --control)\n"
         "  --replay FILE       play a replay back headless (with --window: in real time) and\n"
         "                      check that it repeats the recorded run exactly\n"
         "  --force             with --replay: replay a file from another version, build or content\n"
         "  --dev               developer keys: Q, E and R change the stages' progress; and the\n"
         "                      analytics events kept for balancing (stages, continues, purchases)\n"
         "  --verbose           print informational log lines too\n"
         "  --version           print the version and exit\n"
         "  --help              print this help and exit\n";
}

std::string ContentDir(const AppOptions& options) {
  if (!options.contentDir.empty()) return options.contentDir;
  // A variable that is set but empty counts as not set and falls through to the folder compiled
  // in.
  if (const char* env = std::getenv("SIXLANES_CONTENT_DIR"); env && *env) return env;
  return SIXLANES_CONTENT_DIR;
}

// After an error the options keep what was read so far, possibly the refused value itself, so look
// at `error` first. A repeated option takes its last value, and --help does not end the walk: a
// mistake after it is still reported.
ParseResult ParseArguments(int argc, const char* const* argv) {
  ParseResult r;
  AppOptions& o = r.options;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so the loop does not
    // read it as an option: "--record --dev" names a file "--dev". With nothing left it sets the
    // error and returns null; the branches test the pointer first, which keeps this message from
    // being replaced.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        r.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (bool AppOptions::*flag = FlagFor(a)) {
      o.*flag = true;
      continue;
    }
    if (a == "--frames") {
      const char* v = value("--frames");
      // Negative counts are refused because -1 in AppOptions means not given; 0 is accepted.
      if (v && (!ParseNumber(v, o.frames) || o.frames < 0)) r.error = "--frames needs a whole number >= 0";
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (v && !ParseNumber(v, o.seed)) r.error = "--seed needs a whole number >= 0";
    } else if (a == "--dt") {
      const char* v = value("--dt");
      // The range is written as a negated "inside" test so that NaN, which fails every comparison,
      // is refused too.
      if (v && (!ParseNumber(v, o.dt) || !(o.dt > 0 && o.dt <= 1)))
        r.error = "--dt needs seconds between 0 and 1";
    } else if (a == "--size") {
      const char* v = value("--size");
      if (v && !ParseSize(v, o.width, o.height))
        r.error = "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each";
    } else if (a == "--scene-scale") {
      const char* v = value("--scene-scale");
      // "auto" is stored as 0, which no typed number can produce because the range starts at 0.5.
      if (v && std::string_view(v) == "auto")
        o.sceneScale = 0;
      else if (v && (!ParseNumber(v, o.sceneScale) || !(o.sceneScale >= 0.5f && o.sceneScale <= 1)))
        r.error = "--scene-scale needs auto or a number from 0.5 to 1";
    } else if (a == "--data-dir") {
      if (const char* v = value("--data-dir")) o.dataDir = v;
    } else if (a == "--content-dir") {
      if (const char* v = value("--content-dir")) o.contentDir = v;
    } else if (a == "--screenshot") {
      if (const char* v = value("--screenshot")) o.screenshot = v;
    } else if (a == "--script") {
      if (const char* v = value("--script")) o.script = v;
    } else if (a == "--record") {
      if (const char* v = value("--record")) o.record = v;
    } else if (a == "--replay") {
      if (const char* v = value("--replay")) o.replay = v;
    } else {
      r.error = "unknown option: " + std::string(a);
    }
    if (r.error) break;
  }
  if (!r.error && o.field && !o.benchRender) r.error = "--field needs --bench-render";
  if (!r.error && o.passes && !o.benchRender) r.error = "--passes needs --bench-render";
  // An empty file name counts as not given here.
  if (!r.error && !o.replay.empty() && !o.record.empty())
    r.error = "--record and --replay cannot be used together";
  return r;
}

}  // namespace sl::app
