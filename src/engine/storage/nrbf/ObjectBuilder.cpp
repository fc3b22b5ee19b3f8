/*
 * Gathers one object's members as a flat list of values and, at End, copies them into the slots of
 * a new graph object. While class_ is negative, Add also records each name and type; the first End
 * registers that layout, and later Adds only compare against it by position. Begin must come
 * before each object's members, because End leaves the gathered values in place.
 */
#include "engine/storage/nrbf/ObjectBuilder.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace sl::nrbf {

ObjectBuilder::ObjectBuilder(Graph& graph, std::string className, int32_t library)
    : g_(graph), className_(std::move(className)), library_(library) {
  layout_.name = className_;
  layout_.library = library;
}

void ObjectBuilder::Begin() {
  values_.clear();
  mismatch_ = false;
}

void ObjectBuilder::Add(std::string_view name, MemberType type, Value value) {
  size_t k = values_.size();
  if (class_ < 0) {
    layout_.memberNames.emplace_back(name);
    layout_.memberTypes.push_back(std::move(type));
  } else {
    const ClassInfo& c = g_.classes[class_];
    if (k >= c.memberNames.size() || c.memberNames[k] != name || !(c.memberTypes[k] == type))
      mismatch_ = true;
  }
  values_.push_back(value);
}

void ObjectBuilder::String(std::string_view name, const std::string* text) {
  Add(name, MemberType::String(), text ? g_.AddString(*text) : Value::Null());
}

void ObjectBuilder::Enum(std::string_view name, std::string_view enumClass, int32_t value) {
  // Looked up in the graph first, so repeated members of one enumeration share a class.
  int32_t cls = g_.FindClass(enumClass, library_);
  if (cls < 0) {
    ClassInfo info;
    info.name = enumClass;
    info.library = library_;
    info.memberNames = {"value__"};
    info.memberTypes = {MemberType::Primitive(PrimitiveType::Int32)};
    cls = g_.AddClass(std::move(info));
  }
  int32_t obj = g_.AddObject(cls, /*inPlace=*/true);
  g_.Slots(obj)[0] = Value::Int32(value);
  Add(name, MemberType::Class(std::string(enumClass), library_), Value::ObjectAt(obj));
}

int32_t ObjectBuilder::End() {
  if (class_ < 0) {
    // The count test catches an object that stops early: two matching members of three set no
    // mismatch.
    class_ = g_.AddClass(layout_);
  } else if (mismatch_ || values_.size() != g_.classes[class_].memberNames.size()) {
    Log::Error("nrbf: an object of " + className_ + " has other members than the first");
    return -1;
  }
  int32_t obj = g_.AddObject(class_);
  std::copy(values_.begin(), values_.end(), g_.Slots(obj).begin());
  return obj;
}

}  // namespace sl::nrbf
