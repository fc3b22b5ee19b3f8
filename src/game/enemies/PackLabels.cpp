/*
 * Both hooks do nothing without a FieldLabels instance or a pack, and Add ignores a pack already
 * listed.
 */
#include "game/enemies/PackLabels.h"

#include "game/enemies/FieldLabels.h"
#include "game/enemies/PackObject.h"

namespace sl {

void PackLabels::OnEnable() {
  if (FieldLabels::instance && pack) FieldLabels::instance->Add(*pack);
}

void PackLabels::OnDisable() {
  if (FieldLabels::instance && pack) FieldLabels::instance->Remove(*pack);
}

}  // namespace sl
