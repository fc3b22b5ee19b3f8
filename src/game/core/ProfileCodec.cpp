/*
 * Turns a profile into the bytes of its file and back, with the object graph as the step between.
 * Encode builds the graph and serializes it; Decode parses the bytes and then fills a record from
 * the graph.
 */
#include "game/core/ProfileCodec.h"

#include <cstdint>
#include <span>
#include <vector>

#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "engine/util/Log.h"

namespace sl {

std::string ProfileCodec::Encode(const PlayerSaveData& data) {
  std::vector<uint8_t> bytes;
  nrbf::Error error;
  if (!nrbf::Writer().Write(ToGraph(data), bytes, error)) {
    // The record's graph is built by our own code: failing here is a programming error.
    Log::Error("Profile could not be encoded: " + error.Message());
    // An empty string is the only sign of failure the caller gets.
    return {};
  }
  return std::string(bytes.begin(), bytes.end());
}

std::optional<PlayerSaveData> ProfileCodec::Decode(std::string_view bytes, std::string& error) {
  nrbf::Graph graph;
  nrbf::Error e;
  auto span = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // Starts from the base values, which remain for members the file lacks.
  PlayerSaveData data;
  if (!nrbf::Read(span, graph, e) || !FromGraph(graph, data, e)) {
    error = e.Message();
    return std::nullopt;
  }
  return data;
}

}  // namespace sl
