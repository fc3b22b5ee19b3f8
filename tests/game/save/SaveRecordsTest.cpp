/*
 * Checks how the save records (profile, stage list, skills) turn into .NET binary-format bytes and
 * back. Encode takes a record through ToGraph and nrbf::Write; Decode goes the other way through
 * nrbf::Read and FromGraph. Round trips alone would miss a mistake that both directions share, so
 * other tests build a graph by hand with CustomProfile or read files that .NET wrote. The targets
 * of a Decode are often filled beforehand, which shows whether a read replaces, keeps or leaves
 * alone what was there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "game/core/PlayerSaveData.h"
#include "game/core/SaveLibrary.h"
#include "game/progression/PlayerSkills.h"
#include "game/stages/StageData.h"

namespace sl {
namespace {

// A failed write is only recorded as a test failure; the caller still gets whatever bytes were
// produced and goes on.
template <class R>
std::vector<uint8_t> Encode(const R& record) {
  std::vector<uint8_t> bytes;
  nrbf::Error e;
  EXPECT_TRUE(nrbf::Write(ToGraph(record), bytes, e)) << e.Message();
  return bytes;
}

// FromGraph runs only if the bytes parsed, so one error object serves both stages and a false
// result may come from either.
template <class R>
bool Decode(const std::vector<uint8_t>& bytes, R& out, nrbf::Error& e) {
  nrbf::Graph g;
  return nrbf::Read(bytes, g, e) && FromGraph(g, out, e);
}

// Comparing bit patterns tells apart what float comparison cannot: a NaN is unequal even to
// itself, and -0 equals 0.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// One row of the round-trip table: set edits a default profile, and name labels the failures of
// that row.
struct ProfileCase {
  const char* name;
  std::function<void(PlayerSaveData&)> set;
};

TEST(SaveRecords, ProfileRoundTripsForATableOfValues) {
  const ProfileCase cases[] = {
      {"base values", [](PlayerSaveData&) {}},
      {"Int32 extremes",
       [](PlayerSaveData& p) {
         p.p_level = INT32_MIN, p.p_currentXP = INT32_MAX, p.p_deaths = INT32_MIN, p.selection = INT32_MAX;
       }},
      {"Int64 extremes", [](PlayerSaveData& p) { p.p_maxScore = INT64_MIN, p.p_lastScore = INT64_MAX; }},
      {"NaN, infinities, -0, denormal, max",
       [](PlayerSaveData& p) {
         p.damage = std::numeric_limits<float>::quiet_NaN(), p.critical = kInf, p.cureshield = -kInf;
         p.dps = -0.0f, p.firerate = std::numeric_limits<float>::denorm_min();
         p.movespeed = std::numeric_limits<float>::max();
       }},
      {"a NaN with a payload",
       [](PlayerSaveData& p) {
         // The bits are copied in because quiet_NaN() would not carry this payload; the bitwise
         // check on pierce then shows whether it survived.
         uint32_t bits = 0x7FC12345;
         std::memcpy(&p.pierce, &bits, sizeof bits);
       }},
      {"empty name", [](PlayerSaveData& p) { p.p_Name = ""; }},
      {"absent name", [](PlayerSaveData& p) { p.p_Name.reset(); }},
      {"long name (3-byte length prefix)", [](PlayerSaveData& p) { p.p_Name = std::string(100000, 'n'); }},
      {"non-ASCII name",
       [](PlayerSaveData& p) { p.p_Name = "\u00c7a\u00e7\u00e3o \u65e5\u672c \U0001F3AE"; }},
      {"both flags", [](PlayerSaveData& p) { p.expqty = true, p.shield = true; }},
      {"last paint scheme", [](PlayerSaveData& p) { p.currentColor = COLORTANK::DIAG2_PURPLE; }},
      {"paint scheme number no scheme has",
       [](PlayerSaveData& p) { p.currentColor = static_cast<COLORTANK>(1234); }},
      {"100 items",
       [](PlayerSaveData& p) {
         for (int k = 0; k < 100; ++k) p.playerItems.push_back({k, -k});
       }},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerSaveData p;
    c.set(p);
    std::vector<uint8_t> bytes = Encode(p);
    PlayerSaveData back;
    back.p_level = 77;  // must be overwritten
    nrbf::Error e;
    ASSERT_TRUE(Decode(bytes, back, e)) << e.Message();
    // Comparing bytes covers every row, including those with a NaN, where comparing the records
    // would say nothing.
    EXPECT_EQ(Encode(back), bytes) << "re-encoding what was read gives the same file";
    for (auto field : {&PlayerSaveData::damage, &PlayerSaveData::critical, &PlayerSaveData::cureshield,
                       &PlayerSaveData::dps, &PlayerSaveData::firerate, &PlayerSaveData::movespeed,
                       &PlayerSaveData::pierce})
      EXPECT_EQ(Bits(back.*field), Bits(p.*field)) << "floats survive bit for bit";
    // A NaN makes a record unequal to its own copy, so those rows rest on the checks above. Only
    // damage and pierce are tested because only they get a NaN in the table; a row that puts one
    // in another float must extend this condition.
    if (!std::isnan(p.damage) && !std::isnan(p.pierce)) {
      EXPECT_EQ(back, p);
    }
  }
}

TEST(SaveRecords, StageListsAndSkillsRoundTrip) {
  // The counts cover an empty list, a single entry, a full stage list and 129, one past a capacity
  // of 128.
  for (int count : {0, 1, 100, 129}) {
    SCOPED_TRACE(count);
    std::vector<StageData> stages(count);
    for (int i = 0; i < count; ++i) {
      stages[i].id = i;
      stages[i].status = static_cast<StageStatus>(i % 3);
      stages[i].destroyMeter = i % 2, stages[i].noDamage = i % 5 == 0, stages[i].complete = i % 3 == 2;
      stages[i].selected = i == count - 1;
    }
    // Starting with one entry makes the count of 0 meaningful: the read has to empty the list, not
    // append to it or leave it. The skills below start with {1, 1} for the same reason.
    std::vector<StageData> back{StageData{}};
    nrbf::Error e;
    ASSERT_TRUE(Decode(Encode(stages), back, e)) << e.Message();
    EXPECT_EQ(back, stages);

    PlayerSkills skills;
    for (int k = 0; k < count; ++k) skills.ownedSkills.push_back({k * 7, k + 1});
    PlayerSkills skillsBack;
    skillsBack.ownedSkills = {{1, 1}};
    ASSERT_TRUE(Decode(Encode(skills), skillsBack, e)) << e.Message();
    EXPECT_EQ(skillsBack, skills);
  }
}

TEST(SaveRecords, ListsKeepDotNetCapacityAndVersion) {
  // A list that Add filled from empty: capacity 0, 4, 8, ... and one change per Add.
  const std::pair<int32_t, int32_t> table[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {100, 128}, {129, 256}};
  // The rows sit on both sides of a doubling: 4 adds fit a capacity of 4 while the 5th needs 8,
  // and 129 adds go past 128 to 256. The version is simply the number of adds, so 129 there.
  for (auto [count, capacity] : table) {
    nrbf::ListShape s = nrbf::ListShapeAfterAdds(count);
    EXPECT_EQ(s.capacity, capacity) << count;
    EXPECT_EQ(s.version, count);
  }
}

// A PlayerSaveData written with other members than ours: a test builds it member by member.
std::vector<uint8_t> CustomProfile(const std::function<void(nrbf::Graph&, nrbf::ObjectBuilder&)>& members,
                                   const char* rootClass = "PlayerSaveData") {
  nrbf::Graph g;
  nrbf::ObjectBuilder b(g, rootClass, g.Library(kSaveLibrary));
  b.Begin();
  members(g, b);
  // Members go in between Begin and End, and what End returns becomes the root, the object from
  // which FromGraph starts.
  g.root = nrbf::Value::ObjectAt(b.End());
  std::vector<uint8_t> bytes;
  nrbf::Error e;
  EXPECT_TRUE(nrbf::Write(g, bytes, e)) << e.Message();
  return bytes;
}

TEST(SaveRecords, ProfileFillsByNameSkipsUnknownAndKeepsMissing) {
  // The members are out of the usual order and mixed with two unknown ones, a primitive and a
  // string, so the read can't rely on position and must step over both kinds.
  std::vector<uint8_t> bytes = CustomProfile([](nrbf::Graph& g, nrbf::ObjectBuilder& b) {
    b.Add("p_oldField", nrbf::MemberType::Primitive(nrbf::PrimitiveType::Double), nrbf::Value::Double(2.5));
    b.Single("damage", 6);
    b.Enum("currentColor", "COLORTANK", 3);
    b.Add("p_gone", nrbf::MemberType::String(), g.AddString("unused"));
    b.Int32("p_level", 9);
  });
  PlayerSaveData p;
  // Values a fresh profile would not have, so that a member kept and a member reset to its default
  // look different.
  p.p_totalXP = 555;
  p.playerItems = {{4, 4}};
  nrbf::Error e;
  ASSERT_TRUE(Decode(bytes, p, e)) << e.Message();
  EXPECT_EQ(p.p_level, 9);
  EXPECT_EQ(p.damage, 6);
  EXPECT_EQ(p.currentColor, COLORTANK::YELLOW);
  EXPECT_EQ(p.p_totalXP, 555) << "a member the file lacks keeps its value";
  EXPECT_EQ(p.p_Name, "Player");
  EXPECT_EQ(p.playerItems, (std::vector<ItemSave>{{4, 4}})) << "no list in the file: the items stay";
}

// One profile that must be refused: members builds its content, rootClass names its root, and
// fragment is a part of the expected error text.
struct WrongCase {
  const char* name;
  std::function<void(nrbf::Graph&, nrbf::ObjectBuilder&)> members;
  const char* rootClass;
  const char* member;  // the member whose value the error must point at; nullptr: the root object
  const char* fragment;
};

TEST(SaveRecords, ProfileMembersOfAnotherTypeAreErrorsAtTheirOffset) {
  // The first three rows fail on the value, not on the pair of types: 1 << 40 is past the Int32
  // maximum of 2147483647, 2.5 has a fraction, and 16777217 is 2^24 + 1, which a float would round
  // to a neighbour. Values that fit are accepted in the lossless conversion test below.
  const WrongCase cases[] = {
      {"an Int64 beyond Int32",
       [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int64("p_level", int64_t{1} << 40); }, "PlayerSaveData",
       "p_level", "member p_level of PlayerSaveData is Int64, expected Int32"},
      {"a Single with a fraction for an Int32",
       [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Single("p_level", 2.5f); }, "PlayerSaveData", "p_level",
       "is Single, expected Int32"},
      {"an Int32 no Single holds", [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("damage", 16777217); },
       "PlayerSaveData", "damage", "is Int32, expected Single"},
      {"an Int32 for a bool", [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("shield", 1); },
       "PlayerSaveData", "shield", "is Int32, expected Boolean"},
      {"string for a bool",
       [](nrbf::Graph& g, nrbf::ObjectBuilder& b) {
         b.Add("shield", nrbf::MemberType::String(), g.AddString("yes"));
       },
       "PlayerSaveData", "shield", "is string, expected Boolean"},
      {"Int32 for a string", [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("p_Name", 1); },
       "PlayerSaveData", "p_Name", "expected a string"},
      {"another enumeration",
       [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Enum("currentColor", "StageStatus", 1); },
       "PlayerSaveData", "currentColor", "is StageStatus, expected the enumeration COLORTANK"},
      {"a plain Int32 for an enumeration",
       [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("currentColor", 1); }, "PlayerSaveData",
       "currentColor", "expected the enumeration COLORTANK"},
      {"a string for the list",
       [](nrbf::Graph& g, nrbf::ObjectBuilder& b) {
         b.Add("playerItems", nrbf::MemberType::String(), g.AddString("[]"));
       },
       "PlayerSaveData", "playerItems", "member playerItems: expected a list object"},
      {"a list of another class",
       [](nrbf::Graph& g, nrbf::ObjectBuilder& b) {
         // A well-formed list with one OwnedSkill in it. Only the class is wrong, so the refusal
         // has to come from checking the class and not from a broken list.
         nrbf::ListObjects l = nrbf::AddList(g, "OwnedSkill", b.library(), 1, nrbf::ListShapeAfterAdds(1));
         nrbf::ObjectBuilder skill(g, "OwnedSkill", b.library());
         skill.Begin();
         skill.Int32("id", 1);
         g.Slots(l.items)[0] = nrbf::Value::ObjectAt(skill.End());
         b.Add("playerItems", nrbf::MemberType::SystemClass(g.ClassOf(l.list).name),
               nrbf::Value::ObjectAt(l.list));
       },
       "PlayerSaveData", nullptr, "expected ItemSave, found OwnedSkill"},
      {"a list whose size is past its capacity",
       [](nrbf::Graph& g, nrbf::ObjectBuilder& b) {
         nrbf::ListObjects l = nrbf::AddList(g, "ItemSave", b.library(), 0, nrbf::ListShape{2, 0});
         // Slot 1 of the list object is its _size. The list was made with room for 2 items, so
         // claiming 3 would send a reader past the end of the array.
         g.Slots(l.list)[1] = nrbf::Value::Int32(3);
         b.Add("playerItems", nrbf::MemberType::SystemClass(g.ClassOf(l.list).name),
               nrbf::Value::ObjectAt(l.list));
       },
       "PlayerSaveData", nullptr, "list _size 3 does not fit its 2 items"},
      {"a root of another class", [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("p_level", 3); },
       "PlayerSkills", nullptr, "expected PlayerSaveData, found PlayerSkills"},
  };
  for (const WrongCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = CustomProfile(c.members, c.rootClass);
    PlayerSaveData p;
    // No row writes 31, so finding it afterwards proves that the failed read stored nothing in
    // p_level.
    p.p_level = 31;
    nrbf::Error e;
    ASSERT_FALSE(Decode(bytes, p, e));
    EXPECT_NE(e.what.find(c.fragment), std::string::npos) << e.what;
    // Rows without a member get only the range checks on the offset below.
    if (c.member) {
      // Reading the same bytes again must succeed, which shows that the file itself parses and
      // that the refusal came from FromGraph. The new graph also supplies the offset at which the
      // member's value was found.
      nrbf::Graph g;
      nrbf::Error readError;
      ASSERT_TRUE(nrbf::Read(bytes, g, readError));
      EXPECT_EQ(e.offset, g.Member(g.root.index, c.member)->offset) << "the offset of the member's value";
    }
    EXPECT_GT(e.offset, 16u) << "the offset points into the records, past the header";
    EXPECT_LT(e.offset, bytes.size());
    EXPECT_EQ(p.p_level, 31) << "a failed read leaves the record untouched";
  }
}

// Another build may store a member with another numeric type: read when nothing is lost.
TEST(SaveRecords, ProfileMembersOfAnotherNumericTypeAreReadByLosslessConversion) {
  // Each value fits its target exactly: 7 and 120 are whole and within Int32, 3 and 0.5 are exact
  // as floats, and -4 must keep its sign when widened to Int64.
  std::vector<uint8_t> bytes = CustomProfile(
      [](nrbf::Graph&, nrbf::ObjectBuilder& b) {
        b.Int64("p_level", 7);
        b.Single("p_currentXP", 120.f);
        b.Int32("damage", 3);
        b.Add("critical", nrbf::MemberType::Primitive(nrbf::PrimitiveType::Double), nrbf::Value::Double(0.5));
        b.Int32("p_maxScore", -4);
      },
      "PlayerSaveData");
  PlayerSaveData p;
  nrbf::Error e;
  ASSERT_TRUE(Decode(bytes, p, e)) << e.Message();
  EXPECT_EQ(p.p_level, 7);
  EXPECT_EQ(p.p_currentXP, 120);
  EXPECT_EQ(p.damage, 3.f);
  EXPECT_EQ(p.critical, 0.5f);
  EXPECT_EQ(p.p_maxScore, -4);
}

TEST(SaveRecords, StageListAndSkillsRefuseOtherRoots) {
  std::vector<uint8_t> profile = Encode(PlayerSaveData());
  // One entry beforehand, so the size check shows that a refused read does not clear the list.
  std::vector<StageData> stages{StageData{7}};
  nrbf::Error e;
  EXPECT_FALSE(Decode(profile, stages, e));
  EXPECT_NE(e.what.find("lacks _items"), std::string::npos) << e.what;
  EXPECT_EQ(stages.size(), 1u);
  PlayerSkills skills;
  // The same error object is used again, so the check that follows relies on this failure
  // replacing the earlier message.
  EXPECT_FALSE(Decode(Encode(std::vector<StageData>(3)), skills, e));
  EXPECT_NE(e.what.find("expected PlayerSkills"), std::string::npos) << e.what;
}

// Files that BinaryFormatter wrote (committed as fuzz seeds), read without Mono at hand.
std::vector<uint8_t> DotNetFile(const char* name) {
  // Climbs two levels from the test data folder: /a/tests/data leads to /a/fuzz/seeds. A trailing
  // slash on the macro would use up one of the two steps.
  auto path = std::filesystem::path(SIXLANES_TEST_DATA_DIR).parent_path().parent_path() / "fuzz/seeds" / name;
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives an empty vector and no error here, so a wrong path shows up
  // only when the caller decodes it.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveRecords, ReadsFilesThatDotNetWrote) {
  nrbf::Error e;
  std::vector<StageData> stages;
  ASSERT_TRUE(Decode(DotNetFile("dotnet_stages_100.dat"), stages, e)) << e.Message();
  // An assertion, because the lines below index up to entry 99.
  ASSERT_EQ(stages.size(), 100u);
  EXPECT_EQ(stages[3], (StageData{3, StageStatus::COMPLETE, true, false, true, false}));
  EXPECT_EQ(stages[10], (StageData{10, StageStatus::AVAILABLE, false, false, false, true}));
  EXPECT_EQ(stages[99].status, StageStatus::LOCKED);

  PlayerSaveData p;
  ASSERT_TRUE(Decode(DotNetFile("dotnet_profile_noname.dat"), p, e)) << e.Message();
  // A fresh profile is named "Player", so the null name in the file has to clear it. A member
  // missing from the file would have left the name in place.
  EXPECT_FALSE(p.p_Name.has_value());
  EXPECT_EQ(p.currentColor, COLORTANK::RED);
  EXPECT_EQ(p.playerItems.size(), 5u);
  EXPECT_EQ(p.playerItems[4], (ItemSave{4, 40}));

  PlayerSkills skills;
  ASSERT_TRUE(Decode(DotNetFile("dotnet_skills_empty.dat"), skills, e)) << e.Message();
  EXPECT_TRUE(skills.ownedSkills.empty());
}

}  // namespace
}  // namespace sl
