#pragma once
#include <filesystem>
namespace sl {
class Storage {
 public:
  Storage(std::filesystem::path dataDir, std::filesystem::path contentDir)
      : dataDir_(std::move(dataDir)), contentDir_(std::move(contentDir)) {}
 private:
  std::filesystem::path dataDir_, contentDir_;
};
}  // namespace sl
