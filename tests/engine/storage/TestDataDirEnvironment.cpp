// Keeps the test program out of the real data folder: scenes built with default options (most
// engine tests) would otherwise read and write the user's own preferences.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "testkit/TempDir.h"

namespace {

class TestDataDirEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (const char* set = std::getenv("SIXLANES_DATA_DIR"); set && *set) return;
    dir_ = std::make_unique<sl::testkit::TempDir>();
    ::setenv("SIXLANES_DATA_DIR", dir_->path().c_str(), 1);
  }
  void TearDown() override {
    if (!dir_) return;
    ::unsetenv("SIXLANES_DATA_DIR");
    dir_.reset();
  }

 private:
  std::unique_ptr<sl::testkit::TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new TestDataDirEnvironment);

}  // namespace
