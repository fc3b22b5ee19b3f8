/*
 * Builds the stage buttons and keeps the player's progress on them: the data on each button is the
 * live state, and stageData is only its image on the way to or from the file. CreateButtons makes
 * the buttons, brings the selection into range, then fills the records from the file or resets
 * them; only after that may a save write. The selected stage number belongs to the game manager
 * and is reached through Selection(), while Highlight moves the outline, the label and that number
 * together. Scrolling to the selection is a request that LateUpdate carries out once the list is
 * visible.
 */
#include "game/stages/StageSelectManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Storage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGroup.h"
#include "game/localisation/LocalizeInternalText.h"
#include "game/presentation/KeyControls.h"
#include "game/stages/StageButton.h"
#include "game/stages/StageProgressCodec.h"
#include "game/stages/StagesData.h"

namespace sl {
namespace {

// The status is a plain 32-bit number underneath, so a record can carry a value outside the
// enumeration; 7, say, fails all three tests and LoadStageData turns it into LOCKED.
bool KnownStatus(StageStatus s) {
  return s == StageStatus::LOCKED || s == StageStatus::AVAILABLE || s == StageStatus::COMPLETE;
}

// The selection lives on the game manager; without one there is nothing to select into.
int32_t* Selection() {
  if (GameManager::instance) return &GameManager::instance->selectedStageID;
  static bool told = false;
  if (!told) Log::Error("StageSelectManager needs the GameManager for the selected stage");
  told = true;
  return nullptr;
}

}  // namespace

void StageSelectManager::OnApplicationQuit() {
  // The game manager's quit save writes the progress with the profile, as one.
  if (!GameManager::instance) SaveStageData();
}

void StageSelectManager::Update() {
  if (KeyControls::DevKeyDown(scene(), Key::Q)) UpdateStageStatus(1, StageStatus::AVAILABLE);
  if (KeyControls::DevKeyDown(scene(), Key::E)) {
    if (StageData* r = GetStageButtonData(3)) {
      // The two-argument UpdateStageStatus sets the status alone, so the complete flag is set by
      // hand first.
      r->complete = true;
      UpdateStageStatus(3, StageStatus::COMPLETE);
    }
  }
  if (KeyControls::DevKeyDown(scene(), Key::R))
    for (int i = 1; i < recordCount(); ++i) UpdateStageStatus(i, StageStatus::LOCKED);
}

void StageSelectManager::CheckWiring(WiringProblems& p) const {
  p.Require(spacer, "spacer");
  p.Require(stageButtonPrefab, "stageButtonPrefab");
  p.Require(selectedStageDisplay, "selectedStageDisplay");
}

bool StageSelectManager::LoadStageData() {
  Storage& storage = scene().storage();
  const std::filesystem::path path = storage.DataPath(kFileName);
  if (!storage.Exists(path)) {
    Log::Warning("File not found: " + path.string());
    return false;
  }
  std::string error;
  bool unreadable = false;
  // Stays empty both when the read fails and when the bytes do not decode; the unreadable flag
  // then decides whether the file is left in place or moved aside.
  std::optional<std::vector<StageData>> loaded;
  if (std::optional<std::string> bytes =
          Storage::ReadFile(path, Storage::kSaveFileLimit, &error, &unreadable))
    loaded = StageProgressCodec::Decode(*bytes, error);
  if (!loaded && unreadable) {
    // Out of reach, not damaged: kept as it is and not written over.
    saveBlocked_ = true;
    Log::Error("Stage progress file " + path.string() + " " + error +
               ": progress reset; the progress is not saved in this run");
    storage.ReportSaveProblem(path.filename().string() + " " + error);
    stageData.clear();
    return false;
  }
  if (!loaded) {
    // Player data is never deleted: the unreadable file is kept aside, and the progress starts anew.
    // When it cannot be moved it is not overwritten either: saving the progress stops for this run.
    if (storage.MoveAside(path)) {
      Log::Error("Stage progress file " + path.string() + " is unusable (" + error + "): progress reset");
    } else {
      saveBlocked_ = true;
      Log::Error("Stage progress file " + path.string() + " is unusable (" + error +
                 ") and cannot be moved aside: progress reset without saving it");
    }
    stageData.clear();
    return false;
  }
  for (size_t i = 0; i < loaded->size(); ++i) {
    StageData& s = (*loaded)[i];
    if (KnownStatus(s.status)) continue;
    Log::Warning("Stage progress record " + std::to_string(i) + " has unknown status " +
                 std::to_string(static_cast<int32_t>(s.status)) + ": read as LOCKED");
    s.status = StageStatus::LOCKED;
  }
  stageData = std::move(*loaded);
  return true;
}

bool StageSelectManager::SaveStageData() {
  std::optional<SavePart> part = ProgressPart();
  return part && WriteSaveGroup(scene(), {std::move(*part)});
}

std::optional<SavePart> StageSelectManager::ProgressPart() {
  if (!recordsReady_) {
    Log::Info("Stage progress not loaded yet: the file is kept");
    return std::nullopt;
  }
  if (saveBlocked_) return std::nullopt;
  // Rebuilt from the buttons for every save, since changes during play go to the records there.
  // With 10 buttons and a 12-record file, the result is the 10 live records followed by stored
  // records 10 and 11.
  stageData.clear();
  for (const StageButton* b : buttons_) stageData.push_back(b->data);
  // Records past the buttons (a shorter catalogue than the file) go back as they were read.
  stageData.insert(stageData.end(), beyondCatalogue_.begin(), beyondCatalogue_.end());
  // A failed encode has logged its error already; it must not also be reported as saved.
  std::string bytes = StageProgressCodec::Encode(stageData);
  if (bytes.empty()) return std::nullopt;
  return SavePart{kFileName, std::move(bytes), "Save Stage Data"};
}

void StageSelectManager::ResetStages() {
  // A reset also gives up the stored records past the buttons, so the next save holds just the
  // records reset here.
  beyondCatalogue_.clear();
  for (int i = 0; i < recordCount(); ++i) {
    StageButton& b = *buttons_[i];
    b.data.id = i;
    b.data.status = StageStatus::LOCKED;
    b.data.destroyMeter = false;
    b.data.noDamage = false;
    b.data.complete = false;
    b.Init();
    if (i > 0) {
      buttons_[i - 1]->data.selected = false;
      buttons_[i - 1]->Stylize();
    }
    AttachClick(b, i);
  }
  Rules();
}

void StageSelectManager::Rules() {
  StageData* first = GetStageButtonData(0);
  if (!first || first->status != StageStatus::LOCKED) return;
  Log::Warning("First stage was locked!");
  UpdateStageStatus(0, StageStatus::AVAILABLE);
}

void StageSelectManager::UpdateStageStatus(int id, StageStatus status) {
  StageButton* b = CheckedButton(id, "UpdateStageStatus");
  if (!b) return;
  b->data.status = status;
  b->Stylize();
}

void StageSelectManager::UpdateStageStatus(int id, StageStatus status, int damageTaken,
                                           bool enemiesDefeated) {
  StageButton* b = CheckedButton(id, "UpdateStageStatus");
  if (!b) return;
  // All three flags are replaced, not merged with earlier runs: COMPLETE with damageTaken 5 and
  // enemiesDefeated true sets complete and destroyMeter, and clears a noDamage earned before.
  b->data.complete = status == StageStatus::COMPLETE;
  b->data.noDamage = damageTaken == 0;
  b->data.destroyMeter = enemiesDefeated;
  b->data.status = status;
  b->Stylize();
}

StageData* StageSelectManager::GetStageButtonData(int index) {
  StageButton* b = CheckedButton(index, "GetStageButtonData");
  return b ? &b->data : nullptr;
}

StageButton* StageSelectManager::ButtonAt(int index) const {
  if (index < 0 || index >= recordCount()) return nullptr;
  return buttons_[index];
}

StageButton* StageSelectManager::CheckedButton(int index, const char* caller) {
  if (StageButton* b = ButtonAt(index)) return b;
  Log::Error(std::string(caller) + ": stage index " + std::to_string(index) + " is outside the " +
             std::to_string(recordCount()) + " stage records");
  return nullptr;
}

void StageSelectManager::CreateButtons() {
  if (!buttons_.empty()) {
    Log::Warning("Stage buttons already built");
    return;
  }
  if (!spacer || !stageButtonPrefab) {
    Log::Error("StageSelectManager needs its spacer and stageButtonPrefab to build the stage buttons");
    return;
  }
  // One button per stage of the catalogue: a record without its stage could be selected but not played.
  int count = stagesQty;
  if (const StagesData* catalogue = StagesData::instance) {
    const int stages = static_cast<int>(catalogue->stages.size());
    // stagesQty is the upper bound: 100 with a catalogue of 40 gives 40 buttons, with one of 120
    // it gives 100. Without a catalogue stagesQty stands.
    if (stages < count) {
      Log::Warning("The stage catalogue holds " + std::to_string(stages) + " stages for " +
                   std::to_string(count) + " stage buttons: " + std::to_string(stages) + " buttons made");
      count = stages;
    }
  }
  for (int i = 0; i < count; ++i) {
    SceneObject& o =
        scene().Instantiate(*stageButtonPrefab, spacer->transform().position(), Quat::Identity(), spacer);
    o.SetName("stageButton_" + std::to_string(i + 1));
    StageButton* b = o.GetComponent<StageButton>();
    // A copy without the component is dropped from both lists, which keeps them in step and free
    // of null entries: the position in buttons_ serves as the stage index.
    if (!b) {
      Log::Error("The stage button template has no StageButton");
      scene().Destroy(o);
      continue;
    }
    stageButtonsList.push_back(&o);
    buttons_.push_back(b);
  }
  // Leaving here keeps recordsReady_ false, so a later save does not replace the progress file
  // with an empty list.
  if (buttons_.empty()) return;

  // The profile may name a stage past the records (the last stage was completed, or the catalogue
  // shrank): bring it inside before anything reads the records with it.
  if (int32_t* selected = Selection(); selected && (*selected < 0 || *selected >= recordCount())) {
    Log::Warning("Selected stage " + std::to_string(*selected) + " is outside the " +
                 std::to_string(recordCount()) + " stages");
    *selected = *selected < 0 ? 0 : recordCount() - 1;
  }

  if (LoadStageData())
    LoadInfo();
  else
    ResetStages();
  recordsReady_ = true;
  // A loaded file may hold stage 0 as LOCKED, so the rule runs here too; after ResetStages it
  // finds nothing to do. It comes before SelectStartStage, which can then pick stage 0 as
  // available.
  Rules();
  SelectStartStage();
  // LoadInfo clears the outline of each button it has passed, so the final selection is
  // highlighted again here.
  if (int32_t* selected = Selection()) Highlight(*selected);
}

void StageSelectManager::LoadInfo() {
  const int count = recordCount();
  if (static_cast<int>(stageData.size()) < count)
    Log::Warning("Stage progress file holds " + std::to_string(stageData.size()) + " records for " +
                 std::to_string(count) + " stages: the others start locked");
  for (int i = 0; i < count; ++i) {
    StageButton& b = *buttons_[i];
    const StageData stored = i < static_cast<int>(stageData.size()) ? stageData[i] : StageData{};
    b.data.status = stored.status;
    b.data.destroyMeter = stored.destroyMeter;
    b.data.noDamage = stored.noDamage;
    b.data.complete = stored.complete;
    b.data.id = i;
    // Each completed stage moves the selection to its successor, so the last one found decides:
    // COMPLETE, COMPLETE, AVAILABLE ends on index 2, whatever the profile named. The last stage
    // has no successor and leaves the selection as it is.
    if (b.data.status == StageStatus::COMPLETE && i < count - 1) {
      if (int32_t* selected = Selection()) *selected = i + 1;
      Highlight(i + 1);
    }
    b.Init();
    if (i > 0) {
      buttons_[i - 1]->data.selected = false;
      buttons_[i - 1]->Stylize();
    }
    AttachClick(b, i);
  }
  // The min keeps the start iterator inside the vector: 8 stored records for 10 buttons start at
  // 8, the end, and keep nothing; 12 records start at 10 and keep two.
  beyondCatalogue_.assign(stageData.begin() + std::min<std::ptrdiff_t>(count, std::ssize(stageData)),
                          stageData.end());
  if (!beyondCatalogue_.empty())
    Log::Warning("Stage progress file holds " + std::to_string(stageData.size()) + " records for " +
                 std::to_string(count) + " stages: records " + std::to_string(count) + " to " +
                 std::to_string(stageData.size() - 1) + " are kept as they are");
}

// A selection on a locked stage (the progress file was lost but the profile kept) cannot be played:
// the first available stage is selected instead.
void StageSelectManager::SelectStartStage() {
  int32_t* selected = Selection();
  if (!selected) return;
  const StageData* current = GetStageButtonData(*selected);
  if (!current || current->status != StageStatus::LOCKED) return;
  // Stays 0 when no stage is AVAILABLE. If stage 5 is selected but locked and the list begins
  // COMPLETE, AVAILABLE, LOCKED, the pick is 1. Only the number changes here; CreateButtons
  // highlights the button afterwards.
  int pick = 0;
  for (int i = 0; i < recordCount(); ++i) {
    if (buttons_[i]->data.status == StageStatus::AVAILABLE) {
      pick = i;
      break;
    }
  }
  Log::Warning("Selected stage " + std::to_string(*selected) + " is locked: stage " + std::to_string(pick) +
               " selected");
  *selected = pick;
}

void StageSelectManager::Highlight(int id) {
  StageButton* next = CheckedButton(id, "Highlight");
  if (!next) return;
  int32_t* selected = Selection();
  if (selected) {
    // The old button is cleared before the new one is marked, so highlighting the stage already
    // selected leaves it selected. ButtonAt is used because an old number out of range is no error
    // here.
    if (StageButton* current = ButtonAt(*selected)) {
      current->data.selected = false;
      current->Stylize();
    }
  }
  next->data.selected = true;
  next->Stylize();
  if (selectedStageDisplay)
    selectedStageDisplay->text =
        LocalizeInternalText::GetLocalizedText("STAGE") + " " + std::to_string(id + 1);
  // Must hold the new id before LateUpdate runs, which looks the button up by this number. The
  // direct call scrolls a visible list at once instead of waiting for the next frame hook.
  if (selected) *selected = id;
  scrollPending_ = true;
  LateUpdate();
}

// The list is laid out only while it is shown: a selection made behind a hidden panel is scrolled
// into view at the first frame the panel shows.
void StageSelectManager::LateUpdate() {
  if (!scrollPending_ || !scrollView) return;
  int32_t* selected = Selection();
  StageButton* b = selected ? ButtonAt(*selected) : nullptr;
  if (!b) {
    scrollPending_ = false;
    return;
  }
  if (!b->gameObject().activeInHierarchy() || !scrollView->isActiveAndEnabled()) return;
  if (const UiRect* rect = b->gameObject().GetComponent<UiRect>())
    scrollView->ScrollTo(*rect, selectedMargin);
  scrollPending_ = false;
}

// The callback holds this manager and a fixed index, so the manager must live as long as the
// callback can fire, and the order of buttons_ must not change afterwards.
void StageSelectManager::AttachClick(StageButton& button, int id) {
  button.AttachClick([this, id] { Highlight(id); });
}

}  // namespace sl
