#pragma once
// The store rating link: "market://details?id=" followed by the app's store package identifier,
// opened with the platform's address opener (the front end's; recorded only when headless).
#include <string>
#include <string_view>

namespace sl {

class Scene;

class StoreLink {
 public:
  /// The application's store package identifier, a build setting (SIXLANES_STORE_PACKAGE_ID).
  static constexpr std::string_view kPackageId = SIXLANES_STORE_PACKAGE_ID;

  /// "market://details?id=" followed by the package identifier.
  static std::string RatingAddress();
  /// Hands `address` to the platform; false when it could not be opened.
  static bool Open(Scene& scene, const std::string& address);
};

}  // namespace sl
