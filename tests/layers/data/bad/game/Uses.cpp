// Fixture for the layer check: the first include crosses a layer, the second does not.
#include "app/HeadlessRunner.h"
#include "engine/scene/Scene.h"
