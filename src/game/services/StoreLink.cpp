#include "game/services/StoreLink.h"

#include "engine/util/Log.h"

namespace sl {

std::string StoreLink::RatingAddress() { return "market://details?id=" + std::string(kPackageId); }

// Placeholder: the front end's open-address facility replaces this log line.
void StoreLink::Open(const std::string& address) { Log::Info("Open address: " + address); }

}  // namespace sl
