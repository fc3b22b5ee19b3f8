// libFuzzer target for the content reader; see ContentExercise.h for what each input goes through.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "ContentExercise.h"
#include "engine/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sl::Storage* storage = [] {
    sl::Log::SetSink({});
    // The data folder is never written; the content folder is the repository's, for the icons.
    return new sl::Storage(std::filesystem::temp_directory_path() / "sixlanes-content-fuzz",
                           SIXLANES_CONTENT_DIR);
  }();
  if (!sl::fuzz::ExerciseContent(*storage, std::string_view(reinterpret_cast<const char*>(data), size)))
    std::abort();
  return 0;
}
