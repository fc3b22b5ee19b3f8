#pragma once
// enemies/PackLabels.h: puts a pack on the field's list of numbers while it is out, so that
// FieldLabels lays out its blocks' numbers with every other pack's. Built with the pack template by
// scene/EnemiesBuilder.cpp. Hooks: OnEnable, OnDisable.
#include "engine/scene/Component.h"

namespace sl {

class PackObject;

class PackLabels : public Component {
 public:
  PackObject* pack = nullptr;  // editor

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sl
