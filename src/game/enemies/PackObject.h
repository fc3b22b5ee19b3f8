#pragma once
// enemies/PackObject.h: a pack of 36 enemy blocks on a six-by-six grid that slides down the track
// towards the tank. Pooled: the spawner takes one, sets it up from a layout and lets it run; the
// template (tag "pack", a kinematic body so the vulnerability zone sees its blocks) is built by
// scene/EnemiesBuilder.cpp. Hooks: Update. Report: enemies/FieldReport.cpp.
#include <array>

#include "engine/scene/Component.h"

namespace sl {

class Random;

class EnemyBlock;
class PackLayout;

/// One cell's block of a pack.
struct Columns {
  EnemyBlock* block = nullptr;
};

struct Row {
  std::array<Columns, 6> column{};
};

class PackObject : public Component {
 public:
  /// Seconds after the last pushback hit that the pack goes back to full speed.
  static constexpr float kPushbackSeconds = 0.35f;

  /// Base speed along the track, units per second.
  float packSpeed = 10;
  /// row[r].column[c] is the block of layout cell (r, c).
  std::array<Row, 6> row{};
  /// While set the pack stands still (no game code sets it).
  bool stop = false;
  /// Set up by the endless mode: travels at packSpeed + endlessSpeed.
  bool endless = false;
  float endlessSpeed = 0;
  /// Current slow-down in percent of the speed; set by a hit on one of its blocks.
  float pushback = 0;

  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Hides every block, then shows and sets up the blocks of the layout's active cells with their
  /// life from the stage and the damage per hit.
  void SetupLayout(PackLayout& layout);
  /// The endless mode's set-up of `layout`: `lifeBonus` added to every block's life, each still
  /// block moving with chance `moveChance`, each block shooting with chance `shootChance`, and the
  /// pack travelling `speedBonus` faster (in place of the stage level's).
  void SetupEndless(PackLayout& layout, float lifeBonus, float speedBonus, float moveChance,
                    float shootChance, Random& random);
  /// Hides all 36 blocks without an explosion and gives each a neutral set-up.
  void ResetLayout();
  /// Sets the `vulnerable` flag of all 36 blocks.
  void SetBlocksVulnerable(bool flag);
  void ResetPushback() { pushback = 0; }

  /// A block's life for a cell of base life `cellLife`: B + cellLife + M + 1, with M the stage level
  /// modifier and B = baseClick above 1.2, else baseClick / 2.
  static float BlockLife(int cellLife, int stageModifier, float baseClick);
};

}  // namespace sl
