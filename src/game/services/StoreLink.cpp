/*
 * Builds the store's rating address from the package identifier and passes addresses to the
 * scene's device to open.
 */
#include "game/services/StoreLink.h"

#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"

namespace sl {

std::string StoreLink::RatingAddress() { return "market://details?id=" + std::string(kPackageId); }

bool StoreLink::Open(Scene& scene, const std::string& address) { return scene.device().OpenUrl(address); }

}  // namespace sl
