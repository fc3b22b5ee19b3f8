// Fixture for the layer check: each include below crosses a layer, except the last two.
#include "game/core/GameManager.h"
#include <platform/sdl/FrontEnd.h>
#include "../app/AppOptions.h"
#include "engine/scene/Scene.h"
// #include "game/in/a/comment.h" is not an include
