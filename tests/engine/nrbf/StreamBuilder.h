/*
 * Appends records to a growing byte vector: three primitives write a byte, a little-endian 32-bit
 * integer and a length-prefixed string, and the record methods chain them. Nothing is checked, so
 * ids, record order and the closing end record are up to the caller.
 */
#pragma once
// Writes MS-NRBF records by hand, for tests that need streams our writer never makes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sl::nrbf::test {

class StreamBuilder {
 public:
  std::vector<uint8_t> bytes;

  size_t size() const { return bytes.size(); }

  StreamBuilder& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBuilder& I32(int32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    return *this;
  }
  // The length goes out in groups of 7 bits, lowest first, with the high bit set while more
  // follow: 200 becomes C8 01. An empty string still writes one zero byte.
  StreamBuilder& Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBuilder& Header(int32_t root = 1, int32_t major = 1, int32_t minor = 0) {
    return U8(0).I32(root).I32(-1).I32(major).I32(minor);
  }
  StreamBuilder& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  /// A class record with members and types whose members are all Int32; values follow.
  StreamBuilder& Int32Class(int32_t id, std::string_view name, std::vector<std::string> members,
                            int32_t library) {
    U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    for (const std::string& m : members) Str(m);
    // The kind bytes of all members come before the first type byte, so these two loops cannot be
    // merged.
    for (size_t k = 0; k < members.size(); ++k) U8(0);
    for (size_t k = 0; k < members.size(); ++k) U8(8);
    return I32(library);
  }
  StreamBuilder& String(int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
  StreamBuilder& Ref(int32_t id) { return U8(9).I32(id); }
  StreamBuilder& End() { return U8(11); }
};

}  // namespace sl::nrbf::test
