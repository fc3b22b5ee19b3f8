#pragma once
// The build id: a hash of the program's sources, made by the build (cmake/BuildId.cmake). A replay
// names the release and the build that recorded it; another build of the same release may play
// differently, so it is refused as another version is.

namespace sl::app {

/// 16 hex digits.
const char* BuildId();

}  // namespace sl::app
