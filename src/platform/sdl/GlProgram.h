#pragma once
// A linked GLSL ES 3.00 program. With a program cache set, a program linked once is kept as the
// driver's binary and loaded from it on later starts; the driver may refuse a binary (another
// version, a changed GPU), and then the program is compiled as usual and the binary replaced.
#include <cstdint>
#include <string>

namespace sl::sdl {

class CacheFile;

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Where Build finds and keeps program binaries (null: always compile). The renderer sets it
  /// around its start-up; the cache must outlive the builds. Frame thread only.
  static void SetCache(CacheFile* cache);
  /// The cache's set key for the current GL context: driver, version and the entry format, so a
  /// driver update never meets an old binary.
  static uint64_t DriverKey();
  /// Milliseconds spent in Build so far, cached or compiled (the start-up figures).
  static double buildMilliseconds();
  /// Whether the current context can hand out program binaries at all.
  static bool BinariesOffered();

  /// Compiles and links (or loads the cached binary); on failure logs the driver's message with
  /// `name` and returns false.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  unsigned id() const { return id_; }
  /// True when the last Build came from the cache.
  bool fromCache() const { return fromCache_; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  bool BuildTimed(const char* name, const char* vertexSource, const char* fragmentSource);
  bool LoadBinary(uint64_t key);
  void KeepBinary(uint64_t key);

  unsigned id_ = 0;
  bool fromCache_ = false;
};

}  // namespace sl::sdl
