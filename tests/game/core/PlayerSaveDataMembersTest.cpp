// The record's member list is named once (Members); these checks keep that list whole and in file
// order, so the writer, the reader and the state report cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/PlayerSaveData.h"
#include "game/progression/PlayerSkills.h"
#include "game/stages/StageData.h"

namespace sl {
namespace {

// Counts an aggregate's fields: the longest brace list of "anything" that initialises it.
struct Anything {
  template <class T>
  operator T() const;  // NOLINT: converts to any member type, never called
};
template <class T, class... A>
constexpr size_t FieldCount() {
  if constexpr (requires { T{A{}..., Anything{}}; })
    return FieldCount<T, A..., Anything>();
  else
    return sizeof...(A);
}

// The member names the graph gives class `name`.
std::vector<std::string> MemberNamesOf(const nrbf::Graph& g, const std::string& name) {
  for (const auto& c : g.classes)
    if (c.name == name) return c.memberNames;
  ADD_FAILURE() << "no class " << name;
  return {};
}

template <class R>
std::vector<std::string> VisitedNames(R& record) {
  std::vector<std::string> names;
  Members([&](const char* name, const auto&) { names.push_back(name); }, record);
  return names;
}

TEST(PlayerSaveDataMembers, EveryFieldIsVisitedOnceInTheOrderTheFileStoresThem) {
  PlayerSaveData p;
  p.playerItems = {{1, 2}};
  const std::vector<std::string> names = VisitedNames(p);
  EXPECT_EQ(names.size(), FieldCount<PlayerSaveData>()) << "a member is declared but not in Members()";
  std::vector<std::string> unique = names;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end()) << "a name twice";

  const nrbf::Graph g = ToGraph(p);
  EXPECT_EQ(g.ClassOf(g.root.index).memberNames, names);

  ItemSave item;
  EXPECT_EQ(VisitedNames(item).size(), FieldCount<ItemSave>());
}

// The stage and skill records likewise: named once, every field, in the order of their files.
TEST(PlayerSaveDataMembers, StageAndSkillRecordsNameEveryFieldOnceInFileOrder) {
  StageData stage;
  const std::vector<std::string> stageNames = VisitedNames(stage);
  EXPECT_EQ(stageNames.size(), FieldCount<StageData>());
  const nrbf::Graph stages = ToGraph(std::vector<StageData>{stage});
  EXPECT_EQ(MemberNamesOf(stages, "StageData"), stageNames);

  OwnedSkill skill{7, 2};
  const std::vector<std::string> skillNames = VisitedNames(skill);
  EXPECT_EQ(skillNames.size(), FieldCount<OwnedSkill>());
  const nrbf::Graph skills = ToGraph(PlayerSkills{{skill}});
  EXPECT_EQ(MemberNamesOf(skills, "OwnedSkill"), skillNames);
}

TEST(PlayerSaveDataMembers, BaseValuesAreTheDefaultsAndKeepTheSelection) {
  PlayerSaveData d;
  d.p_Name.reset();
  d.p_level = 9;
  d.damage = 3;
  d.currentColor = COLORTANK::RED;
  d.playerItems = {{1, 5}};
  d.selection = 4;
  SetBaseValues(d);
  PlayerSaveData expected;
  expected.selection = 4;
  EXPECT_EQ(d, expected);
}

}  // namespace
}  // namespace sl
