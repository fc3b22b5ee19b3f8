#pragma once
// Writes an object graph as .NET's BinaryFormatter does, record for record and byte for byte:
// the header (root id 1), a library record just before the first record that names the library,
// classes with members and types the first time and class-with-id after, member values in
// declaration order, referenced objects after the object that refers to them in the order they
// were first referred to, and the message end record.
//
// Ids come from one counter, as in .NET: the root is 1, then libraries, strings, in-place objects
// (written negated) and referenced objects take the next number as the writer meets them.
#include <cstdint>
#include <vector>

#include "engine/storage/nrbf/Error.h"
#include "engine/storage/nrbf/Graph.h"

namespace sl::nrbf {

class Writer {
 public:
  /// Writes `graph` (its root must be an object) into `out`, replacing what it held. False, with
  /// the error, when the graph is inconsistent (a value that its member type cannot hold).
  bool Write(const Graph& graph, std::vector<uint8_t>& out, Error& error);

 private:
  void WriteObject(int32_t object, int32_t id, int depth);
  void WriteValue(const Value& v, const MemberType& type, int depth);
  void WriteLibraryFor(const MemberType& type);
  void WriteLibrary(int32_t library);
  void WriteMemberTypeInfo(const MemberType& type);
  void WritePrimitive(const Value& v, PrimitiveType p);
  void WriteNulls(uint32_t count);
  void U8(uint8_t v) { out_->push_back(v); }
  void I32(int32_t v) { U64Bytes(static_cast<uint32_t>(v), 4); }
  void U64Bytes(uint64_t v, int bytes);
  void String(std::string_view s);
  void Fail(std::string what);

  const Graph* g_ = nullptr;
  std::vector<uint8_t>* out_ = nullptr;
  std::vector<int32_t> objectIds_;   // per object: its id once referred to, 0 before
  std::vector<int32_t> libraryIds_;  // per library: its id once written, 0 before
  std::vector<int32_t> classIds_;    // per class: id of the first object written with it, 0 before
  std::vector<int32_t> queue_;
  int32_t counter_ = 0;
  bool ok_ = true;
  Error error_;
};

/// One-shot write with a fresh writer.
bool Write(const Graph& graph, std::vector<uint8_t>& out, Error& error);

}  // namespace sl::nrbf
