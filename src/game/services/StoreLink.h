#pragma once
// The store rating link. The platform's open-address facility comes with the front end and the
// outside-services work; until then Open only logs the address it was asked to open.
#include <string>
#include <string_view>

namespace sl {

class StoreLink {
 public:
  /// The application's store package identifier (a build setting).
  static constexpr std::string_view kPackageId = "com.sixlanes.game";

  /// "market://details?id=" followed by the package identifier.
  static std::string RatingAddress();
  /// Hands `address` to the platform. Not built yet: logs "Open address: " and the address.
  static void Open(const std::string& address);
};

}  // namespace sl
