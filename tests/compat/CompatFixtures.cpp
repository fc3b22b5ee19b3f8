/*
 * Builds in memory the records that the compatibility driver encodes, decodes and compares member
 * by member. Each call makes fresh values from constants and index arithmetic, with no shared
 * state, so both the write and the check run see identical data. Any changed value changes the
 * expected bytes, so the C# side must change with it.
 */
#include "CompatFixtures.h"

namespace sl::compat {

namespace {

PlayerSaveData FullProfile() {
  PlayerSaveData p;
  // The characters take two, three and four bytes in UTF-8, so byte length and character count
  // differ.
  p.p_Name = "Jogadora \u00d1and\u00fa \u2014 \u661f \U0001F680";
  p.p_level = 42;
  p.p_currentXP = 1234;
  p.p_totalXP = 987654;
  p.p_currentSP = 3;
  p.p_totalSP = 41;
  p.p_maxScore = INT64_MAX;
  p.p_lastScore = INT64_MIN;
  p.p_deaths = -1;
  p.damage = 4;
  p.critical = 2.5f;
  p.cureshield = 1;
  p.dps = 0.1f;
  p.firerate = 3;
  p.expqty = true;
  p.movespeed = 1;
  p.pierce = 2;
  p.powerup = 0;
  p.pushback = 5;
  p.shield = true;
  p.selection = 7;
  p.currentColor = COLORTANK::DIAG2_PURPLE;
  p.playerItems = {{0, 2}, {1, 0}, {3, 1}};
  return p;
}

PlayerSaveData NoNameProfile() {
  PlayerSaveData p;
  // Leaves the name absent, which is distinct from an empty string.
  p.p_Name.reset();
  p.currentColor = COLORTANK::RED;
  for (int k = 0; k < 5; ++k) p.playerItems.push_back({k, k * 10});
  return p;
}

std::vector<StageData> Stages(int count) {
  std::vector<StageData> list;
  for (int i = 0; i < count; ++i) {
    StageData s;
    s.id = i;
    // Both flags vary among the ten complete entries: 0 has both, 2 only noDamage, 3 only
    // destroyMeter, 1 neither.
    s.status = i < 10 ? StageStatus::COMPLETE : i == 10 ? StageStatus::AVAILABLE : StageStatus::LOCKED;
    s.destroyMeter = i < 10 && i % 3 == 0;
    s.noDamage = i < 10 && i % 2 == 0;
    s.complete = i < 10;
    s.selected = i == 10;
    list.push_back(s);
  }
  return list;
}

// The game's own file after a first completion of stage 1 with a hit and the milestone (the stage
// progress tests check that the game writes exactly these bytes).
std::vector<StageData> FirstCompletion() { return FirstCompletionRecords(); }

PlayerSkills Skills(int count) {
  PlayerSkills s;
  // Quantities cycle 1, 2, 3; with count 20 the last entry is {119, 2}.
  for (int k = 0; k < count; ++k) s.ownedSkills.push_back({100 + k, 1 + k % 3});
  return s;
}

}  // namespace

std::vector<StageData> FirstCompletionRecords() {
  std::vector<StageData> list(100);
  for (int i = 0; i < 100; ++i) {
    StageData& s = list[i];
    s.id = i;
    s.status = i == 0 ? StageStatus::COMPLETE : i == 1 ? StageStatus::AVAILABLE : StageStatus::LOCKED;
    s.destroyMeter = i == 0;
    // noDamage is left at its default, since the stage was finished with a hit.
    s.complete = i == 0;
    s.selected = i == 1;
  }
  return list;
}

// The driver's purchase list and its expected totals (3 + 1 attack, 1 defense) must agree with
// these entries.
PlayerSkills GameSkillsRecord() { return PlayerSkills{{{100, 3}, {102, 1}, {200, 1}}}; }

std::vector<Fixture> Fixtures() {
  return {
      {"profile_full.dat", FullProfile()},
      {"profile_base.dat", PlayerSaveData()},
      {"profile_noname.dat", NoNameProfile()},
      {"stages_100.dat", Stages(100)},
      {"stages_empty.dat", Stages(0)},
      {"player_stages_save.dat", FirstCompletion()},
      {"skills_20.dat", Skills(20)},
      {"skills_empty.dat", Skills(0)},
      {"player_skills_save.dat", GameSkillsRecord()},
  };
}

}  // namespace sl::compat
