// libFuzzer target for the replay file; see ReplayExercise.h for what each input goes through.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ReplayExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!sl::fuzz::ExerciseReplay(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return 0;
}
