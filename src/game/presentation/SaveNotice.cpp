/*
 * Polls the storage each frame until it reports a save problem, then shows the card once and hides
 * it when its time is up. shown_ is never reset, so later problems bring up no second notice.
 */
#include "game/presentation/SaveNotice.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizeInternalText.h"
#include "game/scene/InterfaceBuilderWidgets.h"

namespace sl {

void SaveNotice::Update() {
  // Real time keeps running while game time is paused, so the card still goes away then.
  const double now = time().realtimeSinceStartup();
  if (shown_) {
    if (card && card->activeSelf() && now >= hideAt_) card->SetActive(false);
    return;
  }
  const std::optional<std::string> problem = scene().storage().saveProblem();
  if (!problem) return;
  shown_ = true;
  hideAt_ = now + kSeconds;
  if (text) text->text = LocalizeInternalText::GetLocalizedText(kKey) + ": " + *problem;
  if (card) card->SetActive(true);
}

void SaveNotice::CheckWiring(WiringProblems& p) const {
  p.Require(card, "card");
  p.Require(text, "text");
}

SaveNotice& BuildSaveNotice(SceneObject& canvas) {
  using namespace widgets;
  SceneObject& holder = Node(canvas, "saveNoticeHolder", Fill());
  SaveNotice& notice = holder.AddComponent<SaveNotice>();
  notice.card = &Card(holder, "saveNotice", At(0.5f, 1, 0, -150, 1000, 170), palette::kDanger);
  notice.text = &Text(*notice.card, "saveNotice_text", At(0.5f, 0.5f, 0, 0, 940, 140), "", 36);
  // Update sits on the holder, which stays active; only the card is switched off.
  notice.card->SetActive(false);
  return notice;
}

}  // namespace sl
