#pragma once
#include <cstddef>
#include <string>

namespace sl::nrbf {

/// What went wrong while reading or writing a graph, and where in the file.
struct Error {
  std::string what;
  size_t offset = 0;

  /// "what at byte N", the text the tools and the log show.
  std::string Message() const { return what + " at byte " + std::to_string(offset); }
};

}  // namespace sl::nrbf
