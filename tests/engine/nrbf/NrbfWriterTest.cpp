#include <gtest/gtest.h>

#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "game/core/PlayerSaveData.h"

namespace sl::nrbf {
namespace {

// Id of the object whose class (or, for arrays, element class) has this name; 0 when none.
int32_t IdOf(const Graph& g, std::string_view className, int nth = 0) {
  for (const Object& o : g.objects) {
    std::string_view name = o.kind == ObjectKind::Class ? std::string_view(g.classes[o.type].name)
                                                        : std::string_view(g.elementTypes[o.type].className);
    if (name == className && nth-- == 0) return o.id;
  }
  return 0;
}

TEST(NrbfWriter, NumbersObjectsAsDotNetDoes) {
  // One counter: root 1, the library 2 (before the root's record), the name string 3, the colour
  // written in place as -4, then the list 5 and its array 6 as they are referred to, then the items.
  PlayerSaveData p;
  p.playerItems = {{1, 2}, {3, 4}};
  std::vector<uint8_t> bytes;
  Error e;
  ASSERT_TRUE(Write(ToGraph(p), bytes, e)) << e.Message();
  Graph g;
  ASSERT_TRUE(Read(bytes, g, e)) << e.Message();
  EXPECT_EQ(IdOf(g, "PlayerSaveData"), 1);
  EXPECT_EQ(bytes[17], 12) << "the library record comes right after the header";
  EXPECT_EQ(bytes[18], 2);
  EXPECT_EQ(IdOf(g, "COLORTANK"), -4);
  EXPECT_EQ(g.objects[g.Member(g.root.index, "playerItems")->index].id, 5);
  EXPECT_EQ(IdOf(g, "ItemSave"), 6) << "the _items array";
  EXPECT_EQ(IdOf(g, "ItemSave", 1), 7);
  EXPECT_EQ(IdOf(g, "ItemSave", 2), 8);
  EXPECT_EQ(g.objects.back().offset, bytes.size() - 1 - (1 + 4 + 4 + 4 + 4))
      << "second item as class-with-id";
  EXPECT_EQ(bytes[g.objects.back().offset], 1);
  EXPECT_EQ(bytes.back(), 11);
}

TEST(NrbfWriter, WritesRunsOfNullsAsDotNetDoes) {
  struct Case {
    uint32_t nulls;
    std::vector<uint8_t> record;
  } cases[] = {
      {1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}}, {70000, {14, 0x70, 0x11, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nulls);
    Graph g;
    g.root = Value::ObjectAt(g.AddArray(MemberType::Object(), c.nulls));
    std::vector<uint8_t> bytes;
    Error e;
    ASSERT_TRUE(Write(g, bytes, e)) << e.Message();
    // Header (17), then the array record: type, id, shape, rank, length, element type.
    constexpr size_t kElements = 17 + 1 + 4 + 1 + 4 + 4 + 1;
    ASSERT_EQ(bytes.size(), kElements + c.record.size() + 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kElements, bytes.end() - 1), c.record);
    Graph back;
    ASSERT_TRUE(Read(bytes, back, e)) << e.Message();
    EXPECT_EQ(back.objects[0].count, c.nulls);
  }
}

TEST(NrbfWriter, WritesAnInPlaceObjectOnceAndRefersToItAfter) {
  // A graph read from a file may refer to an in-place value by id from several places; writing it
  // out again each time could grow without bound along chains of such references.
  Graph g;
  ClassInfo node;
  node.name = "Node";
  node.library = g.Library("L");
  node.memberNames = {"a", "b"};
  node.memberTypes = {MemberType::Object(), MemberType::Object()};
  int32_t cls = g.AddClass(node);
  const int kChain = 30;
  for (int k = 0; k < kChain; ++k) g.AddObject(cls, /*inPlace=*/k > 0);
  for (int k = 0; k + 1 < kChain; ++k) {
    g.Slots(k)[0] = Value::ObjectAt(k + 1);
    g.Slots(k)[1] = Value::ObjectAt(k + 1);
  }
  g.root = Value::ObjectAt(0);
  std::vector<uint8_t> bytes;
  Error e;
  ASSERT_TRUE(Write(g, bytes, e)) << e.Message();
  EXPECT_LT(bytes.size(), 1000u);
  Graph back;
  ASSERT_TRUE(Read(bytes, back, e)) << e.Message();
  ASSERT_EQ(back.objects.size(), static_cast<size_t>(kChain));
  EXPECT_EQ(back.Slots(0)[0].index, back.Slots(0)[1].index) << "both members name the same object";
}

TEST(NrbfWriter, RefusesInconsistentGraphs) {
  Graph g;
  Error e;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(Write(g, bytes, e));
  EXPECT_NE(e.what.find("root"), std::string::npos);

  ClassInfo c;
  c.name = "C";
  c.library = g.Library("L");
  c.memberNames = {"n"};
  c.memberTypes = {MemberType::Primitive(PrimitiveType::Int64)};
  int32_t obj = g.AddObject(g.AddClass(c));
  g.Slots(obj)[0] = Value::Int32(1);  // an Int32 where the layout says Int64
  g.root = Value::ObjectAt(obj);
  EXPECT_FALSE(Write(g, bytes, e));
  EXPECT_NE(e.what.find("not Int64"), std::string::npos) << e.what;
}

}  // namespace
}  // namespace sl::nrbf
