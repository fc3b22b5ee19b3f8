// libFuzzer target for the save file reader; see ReaderExercise.h for what each input goes through.
#include <cstdint>
#include <cstdlib>

#include "ReaderExercise.h"
#include "engine/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    sl::Log::SetSink({});
    return true;
  }();
  (void)quiet;
  if (!sl::nrbf::ExerciseReader(std::span<const uint8_t>(data, size))) std::abort();
  return 0;
}
