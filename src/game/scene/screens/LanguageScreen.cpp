// The first start's language choice.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/localisation/LocalizationManager.h"
#include "game/presentation/UIManager.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

void BuildLanguage(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "LanguagePanel", palette::kBackdrop);
  c.ui.LanguagePanel = &panel;
  Localized(panel, "language_title", At(0.5f, 0.5f, 0, 420, 960, 160), "LANGUAGE_TITLE", 72);
  struct Choice {
    const char* name;
    const char* key;
    const char* file;
  };
  const Choice choices[] = {
      {"language_buttonEnglish", "LANG_ENGLISH", LocalizationManager::kEnglish},
      {"language_buttonPortuguese", "LANG_PORTUGUESE", LocalizationManager::kPortuguese},
      {"language_buttonSpanish", "LANG_SPANISH", LocalizationManager::kSpanish}};
  float y = 160;
  for (const Choice& choice : choices) {
    MakeButton(panel, choice.name, At(0.5f, 0.5f, 0, y, 640, 150), choice.key, palette::kSecondary,
               Call<&LocalizationManager::SetLanguage>(std::string(choice.file)));
    y -= 190;
  }
  Localized(panel, "language_loading", At(0.5f, 0, 0, 160, 600, 80), "LOADING", 44, palette::kMuted);
}

}  // namespace sl::screens
