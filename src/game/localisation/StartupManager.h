#pragma once
// Holds back the first screen until the language tables are ready, then opens the main menu and
// builds the stage buttons.
#include "engine/scene/Component.h"

namespace sl {

class StartupManager : public Component {
 public:
  void Start() override;

 private:
  Routine StartupRoutine();
};

}  // namespace sl
