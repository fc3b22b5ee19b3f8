// libFuzzer target for the language files; see LanguageExercise.h for what each input goes through.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "LanguageExercise.h"
#include "engine/util/Log.h"

// Builds one rig on the first input, reuses it for every later one, and aborts when Exercise
// returns false so that libFuzzer reports a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sl::fuzz::LanguageRig* rig = [] {
    sl::Log::SetSink({});
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    // The process id keeps parallel fuzzers out of each other's folder, which the rig empties.
    // Being static, path is reachable from the captureless exit handler.
    static const std::filesystem::path path = base / ("sixlanes-language-fuzz-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    });
    return new sl::fuzz::LanguageRig(path);
  }();
  if (!rig->Exercise(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return 0;
}
