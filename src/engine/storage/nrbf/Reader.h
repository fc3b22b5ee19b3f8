#pragma once
// Reads one MS-NRBF object graph, as .NET's BinaryFormatter writes it, from untrusted bytes.
//
// Never reads past the message end record, never recurses, and checks every length and count
// against the bytes left before it allocates; nesting of in-place records is bounded by
// ReadLimits. Any malformed input gives an Error with what went wrong and its byte offset.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/storage/nrbf/ByteReader.h"
#include "engine/storage/nrbf/Error.h"
#include "engine/storage/nrbf/Graph.h"
#include "engine/storage/nrbf/IdTable.h"

namespace sl::nrbf {

struct ReadLimits {
  /// Most member values and array slots one graph may hold (null runs make slots cheap to claim).
  uint32_t maxSlots = 1u << 20;
  /// Most records nested in place inside one another.
  uint32_t maxDepth = 64;
};

class Reader {
 public:
  explicit Reader(ReadLimits limits = {}) : limits_(limits) {}

  /// Reads the graph at the start of `bytes` into `out` (cleared first, capacity kept). On failure
  /// `out` is left partly filled and must not be used. A reader can be reused for many files.
  bool Read(std::span<const uint8_t> bytes, Graph& out, Error& error);
  /// Bytes the last successful read used, up to and including the message end record.
  size_t consumed() const { return consumed_; }

 private:
  struct Frame {
    int32_t object;
    uint32_t next;  // absolute index into Graph::values
    uint32_t end;
  };

  bool ReadHeader(ByteReader& in);
  /// Reads one record; `frame` is the index of the frame it fills, or -1 at the top level. Sets `done` at
  /// the message end record.
  void ReadRecord(ByteReader& in, int frame, bool& done);
  void ReadLibrary(ByteReader& in);
  /// Reads a class record of any of the five kinds; returns the new object's index or -1.
  int32_t ReadClass(ByteReader& in, RecordType type, size_t start, bool inPlace);
  int32_t ReadArray(ByteReader& in, RecordType type, size_t start);
  bool ReadMemberType(ByteReader& in, BinaryType binary, MemberType& out);
  Value ReadPrimitive(ByteReader& in, PrimitiveType p);
  int32_t Library(ByteReader& in, int32_t libraryId, size_t at);
  void Register(ByteReader& in, int32_t id, int32_t index, bool isString, size_t at);
  void Push(ByteReader& in, int32_t object, size_t at);
  bool Resolve(Error& error);

  ReadLimits limits_;
  Graph* g_ = nullptr;
  IdTable ids_;
  IdTable libraryIds_;  // library ids have a space of their own: file id -> Graph::libraries index
  std::vector<Frame> stack_;
  int32_t rootId_ = 0;
  size_t headerEnd_ = 0;
  size_t consumed_ = 0;
};

/// One-shot read with a fresh reader.
bool Read(std::span<const uint8_t> bytes, Graph& out, Error& error, ReadLimits limits = {});

}  // namespace sl::nrbf
