#pragma once
// The few things the desktop and the browser do differently, each behind one function: where the
// fonts come from, how an SVG icon becomes pixels, how the frames are driven, how a hidden window
// waits, and how the data folder reaches lasting storage. HostDesktop.cpp and HostWeb.cpp hold the
// two answers; the build takes one of them.
#include <filesystem>
#include <functional>
#include <string>

union SDL_Event;

namespace sl {
class Scene;
}

namespace sl::sdl::host {

/// The files of DejaVu Sans regular and bold; false with a message for the player when absent.
bool FindFonts(std::string& regular, std::string& bold, std::string& error);

/// One `cell`×`cell` icon as straight RGBA rows from the top; empty with `problem` set when the
/// file cannot be drawn.
std::string RasteriseSvg(const std::filesystem::path& file, int cell, std::string& problem);

/// The file that keeps rasterised icons between starts, for a data folder's cache folder.
std::filesystem::path IconCacheFile(const std::filesystem::path& cacheDir);

/// Waits for the next event while the game is hidden. The browser must never block its page, so
/// there it only polls.
bool WaitEvent(SDL_Event& event);

/// Calls `frame` once per shown frame until it returns false. In the browser the page's own frame
/// callback drives it and this call does not return.
void RunFrames(std::function<bool()> frame);

/// Connects the data folder of `scene` to lasting storage: in the browser every committed save,
/// and the moment the page is hidden or left, is written back to the browser's storage. When the
/// page goes, `toBackground` runs first: the game goes to the background as a hidden window does,
/// which saves what a quit would.
void KeepDataFolder(Scene& scene, std::function<void()> toBackground);

/// Vibrates the phone itself where the platform has such a call (the browser's navigator.vibrate);
/// false where it has none, and the front end uses a controller's rumble instead.
bool Vibrate(int milliseconds);

/// Offers the control language to the page (`sixlanes.command(line)` answers with `run`'s JSON).
/// The desktop has its own channels (--control, --script) and ignores it.
void OfferCommands(std::function<std::string(const std::string&)> run);

}  // namespace sl::sdl::host
