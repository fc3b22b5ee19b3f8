#pragma once
// The five kinds of enemy block, each with its own look.
#include <cstdint>

namespace sl {

enum class EnemyType : int32_t { BASIC = 0, BASIC_PLUS = 1, MOVE = 2, SHOT = 3, SHOT_MOVE = 4 };

/// "BASIC" ... "SHOT_MOVE"; "?" for a value outside the enumeration.
inline const char* EnemyTypeName(EnemyType t) {
  switch (t) {
    case EnemyType::BASIC:
      return "BASIC";
    case EnemyType::BASIC_PLUS:
      return "BASIC_PLUS";
    case EnemyType::MOVE:
      return "MOVE";
    case EnemyType::SHOT:
      return "SHOT";
    case EnemyType::SHOT_MOVE:
      return "SHOT_MOVE";
  }
  return "?";
}

}  // namespace sl
