#pragma once
// Object ids of a file mapped to what they name (an object or a string).
//
// .NET numbers ids densely from 1 (in-place values take the negated next number), so ids within
// +-range go into a flat table: no allocation per record. Any other id goes into an ordered map,
// which keeps a crafted file of colliding ids from turning lookups quadratic.
#include <cstdint>
#include <map>
#include <vector>

namespace sl::nrbf {

class IdTable {
 public:
  struct Target {
    int32_t index = -1;  // object or string index; -1 when the id is unknown
    bool isString = false;
  };

  /// Empties the table; ids in [-range, range] use the flat part.
  void Reset(int32_t range) {
    range_ = range;
    dense_.assign(static_cast<size_t>(range) * 2 + 1, 0);
    sparse_.clear();
  }

  /// Adds an id; false when the id is already taken.
  bool Add(int32_t id, int32_t index, bool isString) {
    int32_t code = isString ? -(index + 1) : index + 1;
    if (id >= -range_ && id <= range_) {
      int32_t& slot = dense_[static_cast<size_t>(static_cast<int64_t>(id) + range_)];
      if (slot != 0) return false;
      slot = code;
      return true;
    }
    return sparse_.emplace(id, code).second;
  }

  Target Find(int32_t id) const {
    int32_t code = 0;
    if (id >= -range_ && id <= range_) {
      code = dense_[static_cast<size_t>(static_cast<int64_t>(id) + range_)];
    } else if (auto it = sparse_.find(id); it != sparse_.end()) {
      code = it->second;
    }
    if (code == 0) return {};
    return code > 0 ? Target{code - 1, false} : Target{-code - 1, true};
  }

 private:
  int32_t range_ = 0;
  std::vector<int32_t> dense_;
  std::map<int32_t, int32_t> sparse_;
};

}  // namespace sl::nrbf
