/*
 * Turns the stage records into the bytes of the progress file and back, through an object graph
 * that the nrbf reader and writer handle; the saving and loading code stays free of the format.
 */
#include "game/stages/StageProgressCodec.h"

#include <cstdint>
#include <span>

#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "engine/util/Log.h"

namespace sl {

std::string StageProgressCodec::Encode(const std::vector<StageData>& records) {
  std::vector<uint8_t> bytes;
  nrbf::Error error;
  if (!nrbf::Writer().Write(ToGraph(records), bytes, error)) {
    // The graph is built by our own code: failing here is a programming error.
    Log::Error("Stage progress could not be encoded: " + error.Message());
    return {};
  }
  return std::string(bytes.begin(), bytes.end());
}

std::optional<std::vector<StageData>> StageProgressCodec::Decode(std::string_view bytes, std::string& error) {
  nrbf::Graph graph;
  nrbf::Error e;
  auto span = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::vector<StageData> records;
  // FromGraph runs only on a graph that was read whole, and the records leave this method only
  // when both steps succeeded.
  if (!nrbf::Read(span, graph, e) || !FromGraph(graph, records, e)) {
    error = e.Message();
    return std::nullopt;
  }
  return records;
}

}  // namespace sl
