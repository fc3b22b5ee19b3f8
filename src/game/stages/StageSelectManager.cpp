#include "game/stages/StageSelectManager.h"

namespace sl {

// Placeholder: the stage buttons and their records come with the stage select work.
void StageSelectManager::CreateButtons() {}

// Placeholder: selection and its display come with the stage select work.
void StageSelectManager::Highlight(int /*id*/) {}

}  // namespace sl
