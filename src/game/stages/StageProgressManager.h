#pragma once
// stages/StageProgressManager.h: the run of one stage: its whole-second clock, which fills the
// progress bar and, when the stage's duration is over, lets the spawner place the finish flag; the
// counts of hits taken and blocks destroyed; the get-ready set-up of each attempt; and the stage's
// completion: its scoring into stars, the records, and the stage-complete screen's presentation.
// One per game (keeps the first instance); built by scene/InterfaceBuilder.cpp, its bar and title
// by the HUD and get-ready screens (scene/screens/), its win panel by scene/screens/WinScreen.cpp
// and its rain by scene/StageRunBuilder.cpp. Hooks: Awake, Start, Update,
// OnDestroy. Reports: stages/StageRunReport.cpp ("stageRun"), stages/WinReport.cpp ("win").
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

class Button;
class Image;
class SceneObject;
class StageSelectManager;
class TextLabel;
struct StageObject;

class StageProgressManager : public Component {
 public:
  /// The one stage run; a later copy destroys its own scene object at creation.
  static StageProgressManager* instance;

  /// Seconds since the last whole-second tick.
  float timer = 0;
  /// Whole seconds of the stage elapsed.
  int32_t currentTimeProgress = 0;
  /// HUD bar: elapsed seconds / duration.
  Image* progressBar = nullptr;
  /// The stage being played.
  StageObject* currentStage = nullptr;
  /// The clock is running.
  bool beginToCount = false;
  /// Owner of the stage records (found before the first frame).
  StageSelectManager* stageManager = nullptr;
  /// The get-ready screen's title.
  TextLabel* titleTextEnterStage = nullptr;
  /// Hits taken by the tank in the run.
  int32_t myDamage = 0;
  /// Enemy blocks destroyed in the run.
  int32_t myDestruction = 0;
  /// The background whose material takes the stage colours (editor).
  SceneObject* bg = nullptr;
  /// The rain effect (editor).
  SceneObject* rain = nullptr;

  // Completion side: the stage-complete screen.
  /// Colour of an earned star.
  Color completedColor = Color::White();
  TextLabel* titleText = nullptr;
  SceneObject* enemiesDefeatedTextLabel = nullptr;
  TextLabel* enemiesDefeatedText = nullptr;
  SceneObject* damageTakeTextLabel = nullptr;
  TextLabel* damageTakenText = nullptr;
  SceneObject* bonusExpLabel = nullptr;
  TextLabel* bonusExp = nullptr;
  std::vector<Image*> stars;
  /// Offers the double-experience video.
  SceneObject* doubleExpButton = nullptr;
  /// The screen's bottom button row.
  SceneObject* bottomButtons = nullptr;
  /// The button towards the skill trees.
  SceneObject* upgradeButton = nullptr;
  /// Seconds between the presentation's steps (game time).
  float interval = 0.5f;
  /// Stars earned in this completion.
  int32_t stars_counter = 1;
  /// The Next button of the bottom row: hidden after the last stage, which has no next one.
  SceneObject* nextButton = nullptr;
  /// The HUD's pause control: not interactable from the crossing of the flag until the next
  /// get-ready, so a pause cannot put a won stage back in play.
  Button* pauseButton = nullptr;

  void Awake() override;
  void Start() override;
  /// The clock: whole seconds of play, counted in play only (not on the game-over, get-ready or
  /// pause screens).
  void Update() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Keeps the clock running for `stage` and refreshes the bar. Called by the spawner at every step.
  void StartToCount(StageObject* stage);
  /// Prepares an attempt when the get-ready screen is shown: power-ups and bullets cleared, the
  /// tank shown alive at its start, and, unless it is a continue, the clock and the stage's
  /// experience tally from 0.
  void SetGetReady();

  /// Stops the clock and runs the completion. Called by the flag 1 second after its crossing.
  void EndStage();
  /// Scores the run, records it, opens the next stage, selects it when there is one, and starts
  /// the stage-complete screen's presentation.
  void HandleStageComplete();
  /// Shows or hides the bottom buttons at once.
  void ToggleWinButtons(bool visible);
  /// After `delay` seconds of game time: the click and then the bottom buttons shown or hidden.
  void ToggleWinButtons(bool visible, float delay);
  /// A tap on the stage-complete screen while its presentation runs: everything it would show
  /// (the rows, the stars, double experience, skills and the bottom buttons) shows at once.
  /// Nothing happens once the presentation is done.
  void SkipPresentation();
  /// Starts the next stage (the selection was advanced by the completion).
  void NextStage();
  /// The double-experience reward: the stage's experience once more, shown doubled. Pays once per
  /// completion, and only on the win screen.
  void DoubleExp();
  /// Whether `number` is prime (rain falls on prime stage indexes).
  static bool CalcIsPrime(int number);
  /// The background takes the selected stage's colour, and the next stage's as second colour.
  void SetBackgroundColor();
  /// Locks or frees the pause control (the flag's crossing locks it until the next get-ready).
  void SetPauseInteractable(bool interactable);

  /// Elapsed seconds / duration; 0 without a stage.
  float Progress() const;
  /// Whether the presentation has run to its end since the last completion.
  bool presentationDone() const { return presentationDone_; }
  bool doubleExpPaid() const { return doubleExpPaid_; }

 private:
  void RefreshBar();
  /// In play: the clock runs only then.
  bool InPlay() const;
  Routine Presentation();
  /// Star `i`, earned or not.
  void ShowStar(size_t i);
  Routine DelayedWinButtons(bool visible, float delay);
  void Click();

  RoutineHandle presentation_;
  bool presentationDone_ = false;
  bool doubleExpPaid_ = true;  // nothing to pay before a completion
};

}  // namespace sl
