#pragma once
// The power-up controller. Declared here with the operation the clean-up calls; the power-ups issue
// builds the drops and completes RemoveAll.
#include "engine/scene/Component.h"

namespace sl {

class PowerUpController : public Component {
 public:
  /// Ends every power-up in force and removes the ones on the track. Not yet built.
  void RemoveAll();
};

}  // namespace sl
