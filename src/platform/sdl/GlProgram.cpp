/*
 * Builds GL programs from source, or restores them from binaries kept in a shared cache. Build
 * hashes both sources into a key and tries the cached binary first; if there is none or the driver
 * refuses it, it compiles, links and stores the new binary under the same key. The cache pointer
 * and the build time are shared by all programs and have no lock, so builds belong on one thread,
 * with a current GL context.
 */
#include "platform/sdl/GlProgram.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "engine/util/Log.h"
#include "platform/sdl/CacheFile.h"

namespace sl::sdl {

namespace {
// Borrowed, not owned: SetCache only stores the pointer.
CacheFile* gCache = nullptr;
double gBuildMs = 0;

// Returns 0 on failure with the shader already deleted, so the caller frees only names that are
// not zero.
GLuint Compile(const char* name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte is kept, so log.data() is a terminated string even when the driver
    // reports no log.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error(std::string("Shader ") + name + " does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

std::string GlString(GLenum what) {
  const char* s = reinterpret_cast<const char*>(glGetString(what));
  // glGetString gives null on an error, and a std::string must not be made from null.
  return s ? s : "";
}
}  // namespace

void GlProgram::SetCache(CacheFile* cache) { gCache = cache; }
double GlProgram::buildMilliseconds() { return gBuildMs; }

uint64_t GlProgram::DriverKey() {
  // Bump the tag when the entry layout (format number, then the binary) changes.
  return HashBytes(GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) +
                   "\nprogram binary entry 1");
}

bool GlProgram::BinariesOffered() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// Needs gCache to be set; BuildTimed checks that. id_ changes only on success, so a refused binary
// leaves it 0 for the compile path.
bool GlProgram::LoadBinary(uint64_t key) {
  const std::string* entry = gCache->Find(key);
  // An entry is the format number followed by the binary, so one no longer than the number holds
  // no program.
  if (!entry || entry->size() <= sizeof(GLenum)) return false;
  GLenum format = 0;
  std::memcpy(&format, entry->data(), sizeof format);
  GLuint id = glCreateProgram();
  glProgramBinary(id, format, entry->data() + sizeof format,
                  static_cast<GLsizei>(entry->size() - sizeof format));
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    // Refused (a driver that changed without saying so): compile instead, quietly, and leave no
    // error behind for the next check.
    glDeleteProgram(id);
    while (glGetError() != GL_NO_ERROR) {
    }
    return false;
  }
  id_ = id;
  return true;
}

// Stores nothing if the driver offers no binary; the program still works and is compiled again
// next time.
void GlProgram::KeepBinary(uint64_t key) {
  GLint length = 0;
  glGetProgramiv(id_, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::string entry(sizeof(GLenum) + static_cast<size_t>(length), '\0');
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(id_, length, &written, &format, entry.data() + sizeof format);
  if (written <= 0) return;
  std::memcpy(entry.data(), &format, sizeof format);
  // The driver may write less than it announced, so the entry is cut to the real length: 1000
  // bytes written give 1004 with the four-byte format number.
  entry.resize(sizeof format + static_cast<size_t>(written));
  gCache->Put(key, std::move(entry));
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  const auto begin = std::chrono::steady_clock::now();
  const bool ok = BuildTimed(name, vertexSource, fragmentSource);
  // Failed builds count too, since the time is added before the result is returned.
  gBuildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  return ok;
}

bool GlProgram::BuildTimed(const char* name, const char* vertexSource, const char* fragmentSource) {
  // The old program goes first, so after a compile failure id_ is 0 rather than a stale name.
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  fromCache_ = false;
  // The sources alone name the program (the driver is the cache file's set key); GLSL holds no NUL,
  // so one between the two keeps "ab"+"c" apart from "a"+"bc".
  const uint64_t key = HashBytes(fragmentSource, HashBytes(std::string_view("", 1), HashBytes(vertexSource)));
  if (gCache && LoadBinary(key)) {
    fromCache_ = true;
    return true;
  }
  // Both shaders are compiled before either is checked, so one run logs the errors of both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  // The hint has to be set before linking, as it takes effect at the link.
  if (gCache) glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    Log::Error(std::string("Shader ") + name + " does not link: " + log);
    return false;
  }
  if (gCache) KeepBinary(key);
  return true;
}

// Gives -1 for a name that is unknown or that the compiler dropped as unused; glUniform calls
// silently ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
void GlProgram::Use() const { glUseProgram(id_); }

}  // namespace sl::sdl
