#pragma once
// The stage progress file's bytes: a serialized object file (MS-NRBF) whose root is a .NET
// List<StageData>, one record per stage in stage order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/stages/StageData.h"

namespace sl {

class StageProgressCodec {
 public:
  /// The whole file for `records`; empty (with the error logged) if it cannot be encoded.
  static std::string Encode(const std::vector<StageData>& records);
  /// The records in `bytes`; nothing, with `error` saying what and where, when they are not a
  /// list of StageData.
  static std::optional<std::vector<StageData>> Decode(std::string_view bytes, std::string& error);
};

}  // namespace sl
