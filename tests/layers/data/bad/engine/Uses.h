// Fixture for the layer check: the first three includes cross a layer, the rest do not.
// clang-format off
#include "game/core/GameManager.h"
#include <platform/sdl/FrontEnd.h>
#include "../app/AppOptions.h"
#include "engine/scene/Scene.h"
// #include "game/in/a/comment.h" is not an include
// clang-format on
