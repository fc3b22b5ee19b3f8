#include "game/progression/ShopManager.h"

#include "engine/scene/Singleton.h"

namespace sl {

ShopManager* ShopManager::instance = nullptr;

void ShopManager::Awake() { ClaimFirstInstance(instance, *this); }

void ShopManager::OnDestroy() { ReleaseInstance(instance, *this); }

// Placeholder: the bottom item row (experience bar, buy interface) comes with the shop work.
void ShopManager::FadeOutBottomItems() {}

}  // namespace sl
