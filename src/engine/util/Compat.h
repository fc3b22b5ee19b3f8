#pragma once
// The few standard-library pieces that not every toolchain we build with has yet (the browser
// build's libc++ lacks <coroutine>, std::bit_cast and the floating-point <charconv>), and whether
// this build can start threads. Everything else includes the standard headers directly.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace sl::compat {

#if __has_include(<coroutine>)
template <class P = void>
using coroutine_handle = std::coroutine_handle<P>;
using suspend_always = std::suspend_always;
using suspend_never = std::suspend_never;
#else
template <class P = void>
using coroutine_handle = std::experimental::coroutine_handle<P>;
using suspend_always = std::experimental::suspend_always;
using suspend_never = std::experimental::suspend_never;
#endif

/// False in a build without threads (the browser's, which has no shared memory on an ordinary
/// static host): work that would go to a worker thread runs at the caller's flush points instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
#endif
}

#if defined(__cpp_lib_to_chars)
inline constexpr bool kFloatCharconv = true;
#else
inline constexpr bool kFloatCharconv = false;
#endif

namespace detail {
// std::from_chars's rules for a decimal float, on top of strtod: no leading space, no '+', no hex.
template <class T>
std::from_chars_result StrtodFromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool starts = p != last &&
                (*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
  bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (!starts) return {first, std::errc::invalid_argument};
  std::string text(first, hex ? p + 1 : last);  // "0x1" reads as 0, as std::from_chars does
  char* end = nullptr;
  errno = 0;
  T v;
  if constexpr (std::is_same_v<T, float>)
    v = std::strtof(text.c_str(), &end);
  else
    v = static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = v;
  return {stop, std::errc()};
}
}  // namespace detail

/// std::from_chars for every arithmetic type (decimal, no leading '+' or space).
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T> && !kFloatCharconv)
    return detail::StrtodFromChars(first, last, value);
  else
    return std::from_chars(first, last, value);
}

/// The shortest text that reads back as the same float.
inline std::to_chars_result ToCharsShortest(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  {
    char buf[48];
    for (int digits = 1; digits <= 9; ++digits) {
      int n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
      if (n <= 0) break;
      if (digits < 9 && std::strtof(buf, nullptr) != value) continue;
      if (n > last - first) return {last, std::errc::value_too_large};
      std::memcpy(first, buf, static_cast<size_t>(n));
      return {first + n, std::errc()};
    }
    return {last, std::errc::value_too_large};
  }
#endif
}

}  // namespace sl::compat
