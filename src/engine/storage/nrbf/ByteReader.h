#pragma once
// A bounds-checked little-endian cursor over a file's bytes. The first failure sticks: later reads
// return zeros, so a caller can read a whole record and test ok() once.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "engine/storage/nrbf/Error.h"

namespace sl::nrbf {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t left() const { return bytes_.size() - pos_; }
  const Error& error() const { return error_; }

  /// Records the first failure; `at` is the offset it is reported at.
  void Fail(std::string what, size_t at) {
    if (!ok_) return;
    ok_ = false;
    error_.what = std::move(what);
    error_.offset = at;
  }

  bool Need(size_t n, const char* what) {
    if (!ok_) return false;
    if (n > left()) {
      Fail(std::string("file ends inside ") + what, pos_);
      return false;
    }
    return true;
  }

  uint8_t U8(const char* what) {
    if (!Need(1, what)) return 0;
    return bytes_[pos_++];
  }
  int32_t I32(const char* what) { return static_cast<int32_t>(Fixed<uint32_t>(what)); }
  uint32_t U32(const char* what) { return Fixed<uint32_t>(what); }
  uint64_t U64(const char* what) { return Fixed<uint64_t>(what); }
  uint16_t U16(const char* what) { return Fixed<uint16_t>(what); }

  /// A string with its 7-bit-encoded length prefix (at most 5 bytes, at most 2^31 - 1).
  bool String(std::string& out, const char* what) {
    size_t start = pos_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) {
        Fail(std::string("bad length prefix of ") + what, start);
        return false;
      }
      uint8_t b = U8(what);
      if (!ok_) return false;
      if (shift == 28 && (b & 0xF8) != 0) {
        Fail(std::string("bad length prefix of ") + what, start);
        return false;
      }
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (!Need(length, what)) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

 private:
  template <class T>
  T Fixed(const char* what) {
    if (!Need(sizeof(T), what)) return 0;
    T v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    } else {
      for (size_t k = 0; k < sizeof(T); ++k) v |= static_cast<T>(static_cast<T>(bytes_[pos_ + k]) << (8 * k));
    }
    pos_ += sizeof(T);
    return v;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
  Error error_;
};

}  // namespace sl::nrbf
