#pragma once
// stages/EndFlag.h: the finish flag the spawner places on the track once the stage's time is up; it
// travels towards the tank at 15 units a second in every game state, and its crossing wins the
// stage. Not pooled: a new copy of its template (scene/EnemiesBuilder.cpp) each time; one flag at a
// time (a second copy removes itself at creation). The clean-up before a stage and the get-ready
// set-up remove a leftover one. Hooks: Awake, Start, Update, OnTriggerEnter, OnDestroy.
//
// The flag wins only on its first contact, only in play and while the tank is alive: a flag that
// reaches a dead tank, or a second contact, must not complete a stage. A flag that has passed the
// tank without winning removes itself, so that the spawner can place another after a continue.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace sl {

class PlayerMovement;
class StageProgressManager;

class EndFlag : public Component {
 public:
  static constexpr float kSpeed = 15;
  /// Seconds from the crossing to the stage's end.
  static constexpr float kEndDelay = 1;
  /// How far behind the tank a flag that was not crossed goes before it removes itself.
  static constexpr float kPassedDistance = 10;

  /// The flag in play.
  static EndFlag* instance;

  StageProgressManager* stageProgressManager = nullptr;
  /// The tank (tag "Player").
  PlayerMovement* player = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;

  /// The tank has crossed this flag: the stage is won.
  bool crossed() const { return crossed_; }

 private:
  Routine EndTransition();
  bool crossed_ = false;
};

}  // namespace sl
