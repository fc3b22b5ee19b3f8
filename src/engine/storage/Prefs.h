#pragma once
namespace sl {
class Storage;
class Prefs {
 public:
  explicit Prefs(Storage& storage) : storage_(storage) {}
 private:
  Storage& storage_;
};
}  // namespace sl
