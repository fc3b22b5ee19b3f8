/*
 * Copies the key state into the report; without a KeyControls instance "keys" is left out, not set
 * to null.
 */
#include "game/presentation/KeysReport.h"

#include "game/presentation/KeyControls.h"

namespace sl {

void ReportKeys(Scene& /*scene*/, nlohmann::json& out) {
  const KeyControls* keys = KeyControls::instance;
  if (!keys) return;
  out["keys"] = {{"devKeys", keys->devKeys}, {"lastAction", keys->lastAction()}};
}

}  // namespace sl
