// libFuzzer target for the preferences file; see PrefsExercise.h for what each input goes through.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "PrefsExercise.h"
#include "engine/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    sl::Log::SetSink({});
    // Memory-backed when the machine has it: every input is written, read, saved and read again.
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    static const std::filesystem::path path = base / ("sixlanes-prefs-fuzz-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    });
    return path;
  }();
  if (!sl::fuzz::ExercisePrefs(folder, std::string_view(reinterpret_cast<const char*>(data), size)))
    std::abort();
  return 0;
}
