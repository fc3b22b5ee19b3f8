// Game over: the continue-by-video offer, the bag, restart and the menu.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/core/FlowManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {
/// The landscape columns' centres from the screen's centre.
constexpr float kColumnX = 450;
}  // namespace

void BuildGameOver(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "GameOverPanel", palette::kOverlay);
  c.ui.GameOverPanel = &panel;
  SceneObject& stuff = Node(panel, "gameOverStuff", Fill());
  c.ui.gameOverStuff = &Animated(stuff);

  Localized(stuff, "go_title", At(0.5f, 1, 0, -380, 960, 200), "GAME_OVER", 120, palette::kDangerText);

  // The continue-by-video offer: a caption, the button with its icon, and the bar that empties.
  auto& videoText = Localized(stuff, "videoText", At(0.5f, 0.5f, 0, 330, 900, 100), "WATCH_TO_CONTINUE", 46);
  c.ui.videoText = &videoText.gameObject();
  // The button shows the rewarded video; the video service hooks its click when it is built.
  Button& video = MakeButton(stuff, "videoContinueButton", At(0.5f, 0.5f, 0, 170, 620, 180), "CONTINUE",
                             palette::kPrimary, nullptr);
  c.ui.videoContinueButton = &video;
  SceneObject& icon =
      Card(video.gameObject(), "videoContinueIcon", At(0, 0.5f, 80, 0, 100, 100), palette::kInk);
  Icon(icon, "videoContinueIconGlyph", At(0.5f, 0.5f, 0, 0, 64, 64), "play", palette::kPrimary);
  c.ui.videoContinueIcon = &icon;
  c.ui.videoFillBar =
      &Bar(stuff, "videoFillBar", At(0.5f, 0.5f, 0, 40, 620, 36), palette::kBarBack, palette::kPrimary);

  Button& bag = MakeButton(stuff, "go_buttonInventory", At(0.5f, 0.5f, 0, -170, 620, 150), "BAG",
                           palette::kSecondary, Call<&UIManager::ToggleInventoryPanel>());
  Button& restart = MakeButton(stuff, "go_buttonRestart", At(0.5f, 0.5f, 0, -350, 620, 150), "RESTART",
                               palette::kSecondary, Call<&FlowManager::Reload>());
  Button& menu = MakeButton(stuff, "go_buttonMenu", At(0.5f, 0.5f, 0, -530, 620, 150), "MENU", palette::kCard,
                            Call<&FlowManager::GiveUp>());

  // In landscape, sized by the screen's height: the title on top, the video's offer on the left
  // and the other ways on on the right.
  for (SceneObject* o : stuff.children()) {
    const UiRect* r = o->GetComponent<UiRect>();
    if (!r) continue;
    Place portrait = At(r->anchorMin.x, r->anchorMin.y, r->anchoredPosition.x, r->anchoredPosition.y,
                        r->sizeDelta.x, r->sizeDelta.y);
    Place wide = portrait;
    if (o == &bag.gameObject() || o == &restart.gameObject() || o == &menu.gameObject()) {
      wide.position = {kColumnX, portrait.position.y + 290};
    } else if (o->name() == "go_title") {
      wide.position.y = -140;
      wide.size.y = 170;
    } else {
      wide.position = {-kColumnX, portrait.position.y - 180};
    }
    Turns(panel, o, portrait, wide);
  }
}

}  // namespace sl::screens
