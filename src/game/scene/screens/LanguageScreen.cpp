// The first start's language choice.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

void BuildLanguage(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "LanguagePanel", palette::kBackdrop);
  c.ui.LanguagePanel = &panel;
  const Place titlePlace = At(0.5f, 0.5f, 0, 420, 960, 160);
  auto& title = Localized(panel, "language_title", titlePlace, "LANGUAGE_TITLE", 72);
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
  const Place loadingPlace = At(0.5f, 0, 0, 160, 600, 80);
  auto& loading = Localized(panel, "language_loading", loadingPlace, "LOADING", 44, palette::kMuted);
  // In landscape, sized by the screen's height: the column is short enough to stand as it is, the
  // title and the loading notice drawn in to its ends.
  Turns(panel, &title.gameObject(), titlePlace, At(0.5f, 0.5f, 0, 390, 960, 140));
  Turns(panel, &loading.gameObject(), loadingPlace, At(0.5f, 0, 0, 90, 600, 80));
}

}  // namespace sl::screens
