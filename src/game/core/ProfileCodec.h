#pragma once
// The profile record in its file form: a serialized object file (MS-NRBF) whose root is the
// PlayerSaveData.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/PlayerSaveData.h"

namespace sl {

class ProfileCodec {
 public:
  /// The whole file for `data`.
  static std::string Encode(const PlayerSaveData& data);
  /// The record in `bytes`; nothing, with `error` saying what and where, when it is not a profile.
  static std::optional<PlayerSaveData> Decode(std::string_view bytes, std::string& error);
};

}  // namespace sl
