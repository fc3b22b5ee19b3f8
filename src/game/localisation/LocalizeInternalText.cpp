#include "game/localisation/LocalizeInternalText.h"

#include "game/localisation/LocalizationManager.h"

namespace sl {

std::string LocalizeInternalText::GetLocalizedText(const std::string& key) {
  // Asked before the languages are loaded (or in a scene without them): the not-found text, as for
  // a missing key.
  if (!LocalizationManager::instance) return kNotFound;
  // A key missing from a loaded table yields the manager's missingTextString, not kNotFound.
  return LocalizationManager::instance->GetLocalizedValue(key).value_or(kNotFound);
}

}  // namespace sl
