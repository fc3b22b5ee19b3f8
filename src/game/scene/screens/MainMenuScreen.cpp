// The main menu: the title, play, the turret upgrade, the bottom row of side screens, the level
// line and the no-ads mark.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/endless/EndlessRun.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Item.h"
#include "game/progression/NoAds.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {
/// Caption size of the bottom row, in canvas units: sized for the longest caption of the three
/// languages ("Avalie-nos").
constexpr float kBottomRowCaption = 34;
// The portrait menu: the title and the level line under the top, a column of Endless, Play and
// Upgrade at the centre.
const Place kMenuTitle = At(0.5f, 1, 0, -360, 1000, 240);
const Place kMenuLevelArea = At(0.5f, 1, 0, -620, 900, 170);
const Place kMenuEndless = At(0.5f, 0.5f, 0, 180, 680, 120);
const Place kMenuPlay = At(0.5f, 0.5f, 0, 0, 680, 190);
const Place kMenuUpgrade = At(0.5f, 0.5f, 0, -220, 680, 160);
/// The landscape row's centre, under the top.
constexpr float kMenuRowWideY = -480;
}  // namespace

MainMenuSlots BuildMainMenu(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "MainMenu", Color::Clear());
  c.ui.MainMenu = &panel;
  MainMenuSlots slots;

  auto& title = Localized(panel, "title", kMenuTitle, "GAME_TITLE", 130, palette::kPrimary);
  c.ui.title = &Animated(title.gameObject());
  slots.levelArea = &Node(panel, "menuLevelArea", kMenuLevelArea);

  Button& play = MakeButton(panel, "buttonPlay", kMenuPlay, "PLAY", palette::kPrimary,
                            Call<&FlowManager::GoToStageSelect>());
  Button& endless = MakeButton(panel, "buttonEndless", kMenuEndless, "ENDLESS", palette::kSecondary,
                               Call<&EndlessRun::StartEndless>());
  Animated(endless.gameObject());
  c.ui.buttonPlay = &Animated(play.gameObject());
  // Kept above the tank's turret, which shows below the menu.
  Button& upgrade = MakeButton(panel, "buttonUpgrade", kMenuUpgrade, "UPGRADE", palette::kSecondary,
                               Call<&FlowManager::UpgradeTurret>());
  c.ui.buttonUpgrade = &Animated(upgrade.gameObject());
  c.ui.spDisplayText.push_back(&SkillPointBadge(upgrade.gameObject(), "buttonUpgrade_sp"));

  SceneObject& bottom = Node(panel, "bottomItems", kMenuBottomRow);
  c.ui.bottomItems = &Animated(bottom);
  struct Item {
    const char* name;
    const char* key;
    std::function<void()> onClick;
  };
  const Item items[] = {
      {"buttonShop", "SHOP", Call<&FlowManager::OpenShop>()},
      {"buttonInventory", "BAG", Call<&UIManager::ToggleInventoryPanel>()},
      {"buttonColor", "PAINT", Call<&UIManager::ToggleColorMiniPanel>()},
      {"buttonOptions", "OPTIONS", Call<&UIManager::ToggleOptionsPanel>()},
      {"buttonRateUs", "RATE_US", Call<&GameManager::RateUs>()},
  };
  float x = -420;
  std::vector<Button*> row;
  for (const Item& item : items) {
    row.push_back(&MakeButton(bottom, item.name, At(0.5f, 0.5f, x, 0, 196, 180), item.key, palette::kCard,
                              item.onClick));
    x += 210;
  }
  OneCaptionSize({row[0], row[1], row[2], row[3], row[4]}, kBottomRowCaption);

  // In landscape the menu is sized by the screen's height: the title and the level line keep to
  // the top, and Endless, Play and Upgrade stand in a row between them and the bottom row.
  const float rowY = kMenuRowWideY;
  Turns(panel, &title.gameObject(), kMenuTitle, At(0.5f, 1, 0, -100, 1000, 170));
  Turns(panel, slots.levelArea, kMenuLevelArea, At(0.5f, 1, 0, -262, 900, 110));
  Turns(panel, &endless.gameObject(), kMenuEndless, At(0.5f, 1, -600, rowY, 540, 120));
  Turns(panel, &play.gameObject(), kMenuPlay, At(0.5f, 1, 0, rowY, 540, 190));
  Turns(panel, &upgrade.gameObject(), kMenuUpgrade, At(0.5f, 1, 600, rowY, 540, 160));
  // The bottom row parts in two, to the corners, so that the tank between them shows.
  const float wideX[] = {-860, -650, -440, 650, 860};
  for (size_t i = 0; i < row.size(); ++i)
    Turns(panel, &row[i]->gameObject(), At(0.5f, 0.5f, -420 + 210 * static_cast<float>(i), 0, 196, 180),
          At(0.5f, 0.5f, wideX[i], 0, 196, 180));
  return slots;
}

void FillMainMenuLevel(SceneParts& p) {
  if (p.ui.menu.levelArea) LevelLine(*p.ui.menu.levelArea, "menu_", 480);
}

void FillNoAdsMark(SceneParts& p) {
  SceneObject* menu = p.ui.uiManager ? p.ui.uiManager->MainMenu : nullptr;
  if (!menu || !p.gameManager) return;
  Item* noAds = nullptr;
  for (Item* item : p.gameManager->items)
    if (item && item->effect == ItemEffect::REMOVE_ADS) noAds = item;
  if (!noAds) return;  // the catalogue sells no such item: nothing to mark
  SceneObject& holder = Node(*menu, "noAdsMark", At(1, 1, -150, -90, 220, 120));
  auto& mark = holder.AddComponent<NoAds>();
  mark.noAdsItem = noAds;
  Button& button = MakeButton(holder, "noAdsButton", Fill(), "", palette::kCard, nullptr);
  button.gameObject().AddComponent<Outline>();
  Text(button.gameObject(), "noAdsButton_label", Fill(), "NO ADS", 36, palette::kPrimary);
  mark.noAdsButton = &button.gameObject();
  SceneObject& line = Node(holder, "noAdsLine", At(0.5f, 0.5f, 0, 0, 200, 8));
  line.AddComponent<Image>().color = palette::kPrimary;
  mark.line = &line;
}

}  // namespace sl::screens
