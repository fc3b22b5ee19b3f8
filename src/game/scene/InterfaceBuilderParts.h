#pragma once
// The interface builder's own pieces: one function per group of panels, sharing the objects built
// so far. Internal to the scene builder.
#include <functional>

#include "engine/scene/Needs.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilder.h"

namespace sl::interface_parts {

/// Everything the panel builders fill, in the order BuildInterface needs it.
struct Context {
  Scene& scene;
  SceneObject& canvas;
  UIManager& ui;
  InterfaceObjects& out;
};

void BuildLanguagePanel(Context& c);
void BuildMainMenu(Context& c);
void BuildStageSelect(Context& c);
void BuildHud(Context& c);
void BuildGameOver(Context& c);
void BuildWin(Context& c);
void BuildShop(Context& c);
void BuildSkillTrees(Context& c);
void BuildGetReady(Context& c);
void BuildOverlays(Context& c);
void BuildTutorial(Context& c);

}  // namespace sl::interface_parts
