#pragma once
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace sl {

/// One owned skill: its skill id and the levels bought (at least 1).
struct OwnedSkill {
  int32_t id = 0;
  int32_t qty = 0;

  bool operator==(const OwnedSkill&) const = default;
};

/// Every member of the record by its stored name, in file order (see PlayerSaveData's Members).
template <class V, class R>
requires std::same_as<std::remove_const_t<R>, OwnedSkill>
void Members(V&& v, R& r) {
  v("id", r.id);
  v("qty", r.qty);
}

}  // namespace sl
