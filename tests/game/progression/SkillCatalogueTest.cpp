/*
 * Feeds skill tables to SkillCatalogue and checks both results: the entries it returns and the
 * errors it logs. The parsing tests assemble small JSON texts from Entry, spoil one thing in them
 * and count the errors in a LogCapture, which has to exist before the parse to see them. The last
 * test loads the content directory through a Storage instead and follows the links of each tree
 * from its first skills.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/progression/SkillCatalogue.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

// A valid entry with one field replaced (or removed when `value` is empty).
std::string Entry(int id, const std::string& field = "", const std::string& value = "") {
  // Values are raw JSON text: strings bring their own escaped quotes and numbers stay bare. A
  // replacement passed in `value` has to follow the same rule.
  std::map<std::string, std::string> f{{"skillID", std::to_string(id)}, {"tree", "\"ATTACK\""},
                                       {"effect", "\"DAMAGE\""},        {"qty", "1"},
                                       {"skillName", "\"N\""},          {"skillDescription", "\"D\""},
                                       {"skillNamePT_BR", "\"N\""},     {"skillDescriptionPT_BR", "\"D\""},
                                       {"skillNameESP", "\"N\""},       {"skillDescriptionESP", "\"D\""}};
  if (!field.empty()) {
    if (value.empty())
      f.erase(field);
    else
      f[field] = value;
  }
  std::string s = "{";
  // While s is still just "{" its size is 1 and no comma is written; each later member gets one in
  // front.
  for (const auto& [k, v] : f) s += (s.size() > 1 ? "," : "") + ("\"" + k + "\":" + v);
  return s + "}";
}

TEST(SkillCatalogue, ABadEntryIsNamedWithItsFieldAndLeftOut) {
  struct Case {
    const char* field;
    const char* value;  // empty: the field is missing
    const char* expected;
  };
  // The bad entry sits between two good ones, hence skills[1] in each path. In the last row the
  // damage levels would come to 1 + 20 = 21. Entry 3 still loads there, so the levels of a refused
  // entry are not counted.
  const Case cases[] = {
      {"skillID", "", "skills[1].skillID"},
      {"tree", "\"MIDDLE\"", "skills[1].tree"},
      {"effect", "\"LASERS\"", "skills[1].effect"},
      {"qty", "0", "skills[1].qty"},    // a skill has at least one level
      {"qty", "2.5", "skills[1].qty"},  // whole numbers only
      {"skillNameESP", "\"\"", "skills[1].skillNameESP"},
      {"to", "[\"x\"]", "skills[1].to[0]"},
      {"skillID", "1", "skills[1].skillID"},  // taken by the first entry
      {"qty", "20", "skills[1].qty"},         // with the first entry, past the 20 damage levels
  };
  for (const Case& c : cases) {
    LogCapture log;
    const std::string text =
        "{\"skills\":[" + Entry(1) + "," + Entry(2, c.field, c.value) + "," + Entry(3) + "]}";
    std::vector<SkillEntry> got = SkillCatalogue::Parse(text, "skills.json");
    ASSERT_EQ(got.size(), 2u) << c.field << " " << c.value;
    EXPECT_EQ(got[0].skill.skillID, 1);
    EXPECT_EQ(got[1].skill.skillID, 3);
    // Exactly one error per bad entry: the parser must not report follow-on problems of the same
    // entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.field << " " << c.value;
    EXPECT_TRUE(log.ContainsFragment(std::string("skills.json: ") + c.expected)) << log.Entries()[0].text;
  }
}

TEST(SkillCatalogue, LinksToMissingOrForeignSkillsAreDropped) {
  LogCapture log;
  // Skill 1 links to 2, which comes later in the text, so links can only be judged once all
  // entries are known. The indexes in the errors are positions in the list as written, not in the
  // shortened one.
  const std::string text = "{\"skills\":[" + Entry(1, "to", "[2,3,1,9]") + "," + Entry(2) + "," +
                           Entry(3, "tree", "\"DEFENSE\"") + "]}";
  std::vector<SkillEntry> got = SkillCatalogue::Parse(text, "skills.json");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].to, std::vector<int32_t>{2});
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.ContainsFragment("skills[0].to[1]: skill 3 is in the other tree"));
  EXPECT_TRUE(log.ContainsFragment("skills[0].to[2]: a skill cannot lead to itself"));
  EXPECT_TRUE(log.ContainsFragment("skills[0].to[3]: no skill with id 9"));
}

TEST(SkillCatalogue, ABrokenFileGivesNoSkillsAndOneError) {
  LogCapture log;
  EXPECT_TRUE(SkillCatalogue::Parse("{\"skills\": [", "skills.json").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The shipped trees: the ids are the keys of every player's skills file, so they never change.
TEST(SkillCatalogue, TheShippedTreesLoadCleanlyWithTheirIds) {
  LogCapture log;
  testkit::TempDir data;
  Storage storage(data.path(), SIXLANES_CONTENT_DIR);
  std::vector<SkillEntry> skills = SkillCatalogue::Load(storage);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  std::map<int32_t, SkillType> ids;
  // A repeated id would vanish in this map, but Parse reports it as an error, and the check for
  // zero errors has already covered that.
  for (const SkillEntry& e : skills) ids[e.skill.skillID] = e.tree;
  const std::map<int32_t, SkillType> expected{
      {100, SkillType::ATTACK},  {101, SkillType::ATTACK},  {102, SkillType::ATTACK},
      {103, SkillType::ATTACK},  {104, SkillType::ATTACK},  {105, SkillType::ATTACK},
      {106, SkillType::ATTACK},  {200, SkillType::DEFENSE}, {201, SkillType::DEFENSE},
      {202, SkillType::DEFENSE}, {203, SkillType::DEFENSE}, {204, SkillType::DEFENSE}};
  EXPECT_EQ(ids, expected);
  // Each tree has a first skill, and every skill of it can be reached from one.
  for (SkillType tree : {SkillType::ATTACK, SkillType::DEFENSE}) {
    // Walks the links with `open` as a stack of ids still to visit and `reached` as those already
    // seen. A skill with two predecessors is expanded once, and a loop in the links could not keep
    // the walk running.
    std::set<int32_t> reached;
    std::vector<int32_t> open;
    for (const SkillEntry& e : skills)
      if (e.tree == tree && e.treeFirst) open.push_back(e.skill.skillID);
    EXPECT_FALSE(open.empty());
    while (!open.empty()) {
      int32_t id = open.back();
      open.pop_back();
      if (!reached.insert(id).second) continue;
      for (const SkillEntry& e : skills)
        if (e.skill.skillID == id) open.insert(open.end(), e.to.begin(), e.to.end());
    }
    for (const SkillEntry& e : skills) {
      if (e.tree == tree) {
        EXPECT_TRUE(reached.count(e.skill.skillID)) << e.skill.skillID;
      }
    }
  }
}

}  // namespace
}  // namespace sl
