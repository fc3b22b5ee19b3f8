// The program: reads the command line, picks a front end and runs the loop.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "app/IconCacheTool.h"
#include "app/SaveTool.h"
#include "app/WindowRunner.h"
#include "app/bot/BotCommand.h"
#include "app/replay/BuildId.h"
#include "app/replay/RunRecording.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

int main(int argc, char** argv) {
  // `sixlanes save show|check FILE`: the save-file tool for players and support.
  if (argc > 1 && std::string_view(argv[1]) == "save") return sl::RunSaveTool(argc, argv);
  // `sixlanes bot ...`: the bot plays stages and writes the balance report.
  if (argc > 1 && std::string_view(argv[1]) == "bot") return sl::app::bot::RunBot(argc, argv);
  // `sixlanes replay list|FILE|--verify FILE`: the replays of recorded runs.
  if (argc > 1 && std::string_view(argv[1]) == "replay") return sl::app::RunReplayCommand(argc, argv);
  // `sixlanes icon-cache FILE`: the icons drawn ahead for a build that cannot draw SVG itself.
  if (argc > 1 && std::string_view(argv[1]) == "icon-cache") return sl::app::RunIconCacheTool(argc, argv);
  auto parsed = sl::app::ParseArguments(argc, argv);
  if (parsed.error) {
    std::fprintf(stderr, "sixlanes: %s\nTry 'sixlanes --help'.\n", parsed.error->c_str());
    return 2;
  }
  const sl::app::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(sl::app::HelpText(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("sixlanes %s (build %s)\n", SIXLANES_VERSION, sl::app::BuildId());
    return 0;
  }
  if (!options.script.empty() && options.control) {
    std::fputs("sixlanes: --script and --control cannot be used together\n", stderr);
    return 2;
  }
  sl::Log::SetVerbose(options.verbose);
  if (!options.replay.empty()) return sl::app::PlayReplay(options);
  // One game per data folder: a second one would overwrite the first one's progress at its quit.
  std::string lockError;
  const std::optional<sl::DataDirLock> lock =
      sl::DataDirLock::Acquire(sl::Storage::ResolveDataDir(options.dataDir), lockError);
  if (!lock) {
    std::fprintf(stderr, "sixlanes: %s\n", lockError.c_str());
    return sl::kExitDataFolderInUse;
  }
#ifdef SIXLANES_HAS_SDL
  if (sl::app::WantsWindow(options)) return sl::app::RunWindowed(options);
#endif
  return sl::app::RunHeadless(options);
}
