#pragma once
// The save records' member types in their file form, for the visitors that walk a record's
// Members(): RecordWriter puts each member on an object being built, RecordReader fills it back by
// name. A record names its members once (its Members() function); these say how each type is stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/nrbf/MemberReader.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "game/presentation/COLORTANK.h"
#include "game/stages/StageStatus.h"

namespace sl {

struct RecordWriter {
  nrbf::ObjectBuilder& o;
  void operator()(std::string_view name, const std::optional<std::string>& v) const {
    o.String(name, v ? &*v : nullptr);
  }
  void operator()(std::string_view name, int32_t v) const { o.Int32(name, v); }
  void operator()(std::string_view name, int64_t v) const { o.Int64(name, v); }
  void operator()(std::string_view name, float v) const { o.Single(name, v); }
  void operator()(std::string_view name, bool v) const { o.Boolean(name, v); }
  void operator()(std::string_view name, COLORTANK v) const {
    o.Enum(name, kCOLORTANKClass, static_cast<int32_t>(v));
  }
  void operator()(std::string_view name, StageStatus v) const {
    o.Enum(name, kStageStatusClass, static_cast<int32_t>(v));
  }
};

struct RecordReader {
  nrbf::MemberReader& r;
  void operator()(std::string_view name, std::optional<std::string>& v) const { r.String(name, v); }
  void operator()(std::string_view name, int32_t& v) const { r.Int32(name, v); }
  void operator()(std::string_view name, int64_t& v) const { r.Int64(name, v); }
  void operator()(std::string_view name, float& v) const { r.Single(name, v); }
  void operator()(std::string_view name, bool& v) const { r.Boolean(name, v); }
  void operator()(std::string_view name, COLORTANK& v) const { r.Enum(name, kCOLORTANKClass, v); }
  void operator()(std::string_view name, StageStatus& v) const { r.Enum(name, kStageStatusClass, v); }
};

}  // namespace sl
