#pragma once
// The stage select list: the stage button template with its looks, handed to the stage select
// manager, which makes the copies once start-up has the language tables.
#include "engine/scene/Prefab.h"

namespace sl {

struct SceneParts;

/// The stage button template (lives for the program, as a template must).
const Prefab& StageButtonPrefab();

/// Gives the stage select manager its template; needs the interface built first.
void BuildStageSelectList(SceneParts& parts);

}  // namespace sl
