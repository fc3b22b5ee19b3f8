#pragma once
// progression/ShopUIManager.h: the shop's bottom bar, beside the ShopManager; built by
// scene/screens/ShopScreen.cpp. Swaps the experience bar and the buy panel (fade-out, then 0.4 s
// of real time) and fills the buy panel with the chosen item.
#include "engine/scene/Component.h"

namespace sl {

class SceneObject;
class TextLabel;
struct Item;

class ShopUIManager : public Component {
 public:
  /// Seconds of real time between a fade-out and the swap of the bottom panels.
  static constexpr float kChangeSeconds = 0.4f;

  SceneObject* expBar = nullptr;
  SceneObject* buyInterface = nullptr;
  TextLabel* itemNameDisplay = nullptr;
  /// "x" and the amount one confirmation gives.
  TextLabel* itemQtyDisplay = nullptr;
  TextLabel* yesText = nullptr;
  const Item* currentItem = nullptr;

  void OnDisable() override { changesAway_ = 0; }
  void CheckWiring(WiringProblems& problems) const override;

  /// Back to the experience bar, when the buy panel is shown.
  void ShowExpBar();
  /// Brings up the buy panel for `item`, or refills it at once when it is up.
  void ShowBuyInterface(const Item* item);
  /// Fades out whichever of the two bottom panels is shown.
  void FadeOutBottomItemsHandler();
  /// The buy panel is shown and no change away from it is under way.
  bool BuyPanelReady() const;

 private:
  Routine ChangePanelCo(SceneObject* panel1, SceneObject* panel2, bool isBuy);
  void FillBuyPanel();
  static void FadeOut(SceneObject* o);
  /// Changes from the buy panel back to the bar that have not finished yet.
  int changesAway_ = 0;
};

}  // namespace sl
