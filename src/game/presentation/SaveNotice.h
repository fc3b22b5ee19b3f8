#pragma once
// presentation/SaveNotice.h: tells the player, once per run, that progress cannot be saved (a full
// disk, a read-only folder, a save file the system refuses to read), besides the log line. Watches
// the storage's first save problem; shows "Progress can't be saved: <reason>" in the player's
// language at the top of the screen for a few seconds. BuildSaveNotice puts it on the canvas.
#include "engine/scene/Component.h"

namespace sl {

class SceneObject;
class TextLabel;

class SaveNotice : public Component {
 public:
  /// Seconds of real time the notice stays up (it shows over a paused game too).
  static constexpr double kSeconds = 6;
  /// The language key of the notice's words before the reason.
  static constexpr const char* kKey = "PROGRESS_NOT_SAVED";

  /// The notice's card, shown while the notice is up (named "saveNotice"); its label is
  /// "saveNotice_text".
  SceneObject* card = nullptr;
  TextLabel* text = nullptr;

  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

 private:
  bool shown_ = false;
  double hideAt_ = 0;
};

/// The notice over every screen, as the last child of `canvas`; hidden until a save fails.
SaveNotice& BuildSaveNotice(SceneObject& canvas);

}  // namespace sl
