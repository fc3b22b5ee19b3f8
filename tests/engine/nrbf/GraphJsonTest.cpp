/*
 * Turns object graphs into JSON and checks how values, shared references and cycles are shown. The
 * graphs come from three sources: a serialized file read from disk, a save object converted in
 * memory, and a long chain built by hand. Output is kept in ordered JSON, since the order of
 * members is part of what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/storage/nrbf/GraphJson.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "game/core/PlayerSaveData.h"

namespace sl::nrbf {
namespace {

TEST(GraphJson, ShowsEveryKindOfValueThatDotNetWrites) {
  // probe.dat: BinaryFormatter's output for a class with every primitive, arrays of each kind,
  // boxed values, a struct in place, a shared string and a reference back to the root.
  auto path = std::filesystem::path(SIXLANES_TEST_DATA_DIR).parent_path().parent_path() /
              "fuzz/seeds/dotnet_probe.dat";
  // Binary mode keeps line-ending translation from altering the bytes. If the file cannot be
  // opened, the buffer stays empty and the read below fails.
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Graph g;
  Error e;
  ASSERT_TRUE(Read(bytes, g, e)) << e.Message();
  nlohmann::ordered_json root = ToJson(g)["root"];

  std::vector<std::string> keys;
  for (auto it = root.begin(); it != root.end() && keys.size() < 6; ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"$id", "$class", "$library", "a", "b", "d"}))
      << "members in file order";
  EXPECT_EQ(root["$class"], "Probe");
  EXPECT_EQ(root["b"], "shared") << "a string shared through a member reference";
  EXPECT_EQ(root["m"], "12.345");
  EXPECT_EQ(root["c"], "\u00e9");
  EXPECT_EQ(root["s16"], -300);
  // This value fits neither a signed 64-bit integer nor a double exactly, so it has to be kept as
  // an unsigned integer.
  EXPECT_EQ(root["u64"], std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(root["ints"]["items"], nlohmann::ordered_json::parse("[1,2,3]"));
  EXPECT_EQ(root["names"]["items"], nlohmann::ordered_json::parse(R"(["x",null,"y"])"));
  EXPECT_EQ(root["boxed"]["items"], nlohmann::ordered_json::parse(R"([1,"two",3.0,null,null])"));
  EXPECT_EQ(root["pt"]["x"], 7);
  EXPECT_EQ(root["pt"]["y"], -0.5);
  EXPECT_LT(root["pt"]["$id"], 0) << "a struct in place";
  // The whole backing array is shown, including the two unused slots behind 5 and 6.
  EXPECT_EQ(root["nums"]["_items"]["items"], nlohmann::ordered_json::parse("[5,6,0,0]"));
  EXPECT_EQ(root["self"], nlohmann::ordered_json::parse(R"({"$ref":1})")) << "the cycle back to the root";
}

TEST(GraphJson, ShowsFloatsAsPeopleWroteThem) {
  PlayerSaveData p;
  // JSON has no numbers for NaN and the infinities, so they are expected as strings.
  p.damage = std::numeric_limits<float>::quiet_NaN();
  p.critical = std::numeric_limits<float>::infinity();
  p.cureshield = -std::numeric_limits<float>::infinity();
  p.dps = 0.1f;
  nlohmann::ordered_json root = ToJson(ToGraph(p))["root"];
  EXPECT_EQ(root["damage"], "NaN");
  EXPECT_EQ(root["critical"], "Infinity");
  EXPECT_EQ(root["cureshield"], "-Infinity");
  // Widening 0.1f to double would give 0.10000000149; exact equality with 0.1 needs the shortest
  // decimal that stands for the float.
  EXPECT_EQ(root["dps"].get<double>(), 0.1);
  EXPECT_EQ(root["currentColor"]["value__"], 0);
  EXPECT_EQ(root["playerItems"]["_size"], 0);
}

TEST(GraphJson, DeepChainsAreCut) {
  // 1000 objects each referring to the next: the view stops at a fixed depth instead of recursing.
  Graph g;
  ClassInfo c;
  c.name = "Node";
  c.library = g.Library("L");
  c.memberNames = {"next"};
  c.memberTypes = {MemberType::Class("Node", c.library)};
  int32_t cls = g.AddClass(c);
  // Objects of a fresh graph are numbered from 0, so k serves as object index in the next loop.
  // The last object gets no successor.
  for (int k = 0; k < 1000; ++k) g.AddObject(cls);
  for (int k = 0; k + 1 < 1000; ++k) g.Slots(k)[0] = Value::ObjectAt(k + 1);
  g.root = Value::ObjectAt(0);
  nlohmann::ordered_json j = ToJson(g)["root"];
  int depth = 0;
  while (j.contains("next")) {
    // The assignment takes its argument by value, so the child is copied before its parent is
    // overwritten.
    j = j["next"];
    ++depth;
  }
  // The cut leaves a reference in place of the next object, so a reader can tell it from the end
  // of the chain.
  EXPECT_TRUE(j.contains("$ref"));
  EXPECT_LT(depth, 100);
}

}  // namespace
}  // namespace sl::nrbf
