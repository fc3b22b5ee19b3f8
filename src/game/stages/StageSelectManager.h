#pragma once
// stages/StageSelectManager.h: the stage select list and the stage progress file. Lives on the game
// manager's object (scene/InterfaceBuilder.cpp adds it; scene/screens/StageSelectScreen.cpp fills its
// template). Start-up calls CreateButtons once the language tables are ready; the buttons hold the
// live records, which this manager loads, resets, changes and saves. Hooks: OnApplicationQuit (the
// save), Update (the developer keys), LateUpdate (scrolls the selection into view).
//
// Every lookup by stage index goes through GetStageButtonData: an index outside the records logs
// one error and the caller skips its work. The file is written only once the records have been
// loaded or built, so a quit during start-up never writes an empty list over the player's progress.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SaveGroup.h"
#include "game/stages/StageData.h"

namespace sl {

class SceneObject;
class ScrollView;
class StageButton;
class TextLabel;
struct Prefab;

class StageSelectManager : public Component {
 public:
  /// The progress file inside the persistent data folder.
  static constexpr const char* kFileName = "player_stages_save.dat";

  /// The stage buttons' objects, in stage order; named "stageButton_<n>", n from 1.
  std::vector<SceneObject*> stageButtonsList;
  /// The list container the buttons are created in (editor).
  SceneObject* spacer = nullptr;
  /// The stage button template (editor); its copies carry a StageButton.
  const Prefab* stageButtonPrefab = nullptr;
  /// Number of stage buttons and records.
  int32_t stagesQty = 100;
  /// Shows the selected stage (editor).
  TextLabel* selectedStageDisplay = nullptr;
  /// The image of the file when loading and saving; the live records are on the buttons.
  std::vector<StageData> stageData;
  /// Scrolls the list so that the selected button is in view (editor; none: no scrolling).
  ScrollView* scrollView = nullptr;
  /// Canvas units kept free around the selected button when it is scrolled into view.
  float selectedMargin = 0;

  /// The developer keys (only behind the --dev switch): Q opens stage index 1, E completes
  /// stage index 3, R locks every stage after the first (saved at quit like any change).
  void Update() override;
  /// Scrolls the selected button into view once the list is shown.
  void LateUpdate() override;
  void OnApplicationQuit() override;
  void CheckWiring(WiringProblems& problems) const override;

  // Records and the progress file.
  /// Reads the file into stageData. False when there is none ("File not found"), and when it cannot
  /// be read: that file is moved aside as ".corrupt" with an error, and the progress starts anew.
  bool LoadStageData();
  /// Writes every live record to the file (atomic replace); false when nothing was written. Before
  /// the records are loaded or built the file is kept as it is.
  bool SaveStageData();
  /// The progress file's part of a save group: every live record, then the records the file held
  /// beyond the stage buttons, unchanged; nothing before the records are ready or when the file
  /// must be kept.
  std::optional<SavePart> ProgressPart();
  /// Every record locked and without stars, then the rules.
  void ResetStages();
  /// The first stage is never locked.
  void Rules();
  /// Sets one record's status and restyles its button.
  void UpdateStageStatus(int id, StageStatus status);
  /// Records a finished run of stage `id`: its status and the three star flags of this run.
  void UpdateStageStatus(int id, StageStatus status, int damageTaken, bool enemiesDefeated);
  /// The live record of stage `index`; null, with one error, outside the records.
  StageData* GetStageButtonData(int index);
  /// The number of live records (0 before the buttons are built).
  int recordCount() const { return static_cast<int>(buttons_.size()); }
  /// The records were loaded or built: a save writes them.
  bool recordsReady() const { return recordsReady_; }

  // Screen.
  /// Builds the buttons under `spacer` and fills their records from the file, or resets them.
  void CreateButtons();
  /// Selects stage `id`: moves the outline and the display, sets GameManager.selectedStageID.
  void Highlight(int id);
  /// The button of stage `index`, or null (no error: for reports and tests).
  StageButton* ButtonAt(int index) const;

 private:
  void LoadInfo();
  StageButton* CheckedButton(int index, const char* caller);
  void AttachClick(StageButton& button, int id);
  void SelectStartStage();

  std::vector<StageButton*> buttons_;
  bool recordsReady_ = false;
  bool saveBlocked_ = false;  // an unreadable file could not be moved aside
  // Stored records past the stage buttons (a damaged or shorter catalogue): kept for the next save.
  std::vector<StageData> beyondCatalogue_;
  bool scrollPending_ = false;
};

}  // namespace sl
