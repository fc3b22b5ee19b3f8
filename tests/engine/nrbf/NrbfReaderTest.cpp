/*
 * Builds serialized object streams byte by byte and checks that the reader accepts unusual but
 * valid forms and rejects broken ones with a message and a byte offset. Valid streams are read
 * into a graph and checked there, and one is converted further into a game object. Broken streams
 * come from a table in which each case writes its bytes and notes the offset at which the error
 * must be reported. Further tests cover reuse of a reader, very large inputs and adjustable
 * limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "StreamBuilder.h"
#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/Reader.h"
#include "game/progression/PlayerSkills.h"

namespace sl::nrbf {
namespace {

using test::StreamBuilder;

// Used both as the declared type of the member and as the class name of the list, and naming the
// other library throughout.
const std::string kListName = "System.Collections.Generic.List`1[[OwnedSkill, Other, Version=2.0.0.0]]";

// A skills file with the forms .NET may use that our writer does not: another library name and id,
// a shared string, forward references, class-with-id, a class without member types whose values
// come as typed primitives, single and multiple nulls, and a stale tail behind the end record.
StreamBuilder VariantSkillsFile(size_t& endOffset) {
  StreamBuilder b;
  b.Header(1).Library(77, "Other, Version=2.0.0.0");
  b.U8(5).I32(1).Str("PlayerSkills").I32(3).Str("note").Str("ownedSkills").Str("alias");
  b.U8(1).U8(3).U8(1).Str(kListName).I32(77);
  b.String(5, "h\u00e9").Ref(9).Ref(5);  // the list comes later; "alias" shares "note"'s string
  b.U8(4).I32(9).Str(kListName).I32(3).Str("_items").Str("_size").Str("_version");
  b.U8(4).U8(0).U8(0).Str("OwnedSkill[]").I32(77).U8(8).U8(8);
  // The list's three values: its array by forward reference, a size of 3 and a version of 7.
  b.Ref(10).I32(3).I32(7);
  b.U8(7).I32(10).U8(0).I32(1).I32(6).U8(4).Str("OwnedSkill").I32(77);  // capacity 6
  // Three references, a run of two nulls and a single null fill the six slots: 3 + 2 + 1.
  b.Ref(11).Ref(12).Ref(13).U8(13).U8(2).U8(10);                        // 3 entries, 3 nulls
  b.Int32Class(11, "OwnedSkill", {"id", "qty"}, 77).I32(101).I32(1);
  // Takes its member names and types from object 11, so only the values 102 and 2 follow.
  b.U8(1).I32(12).I32(11).I32(102).I32(2);                                // class-with-id
  b.U8(3).I32(13).Str("OwnedSkill").I32(2).Str("qty").Str("id").I32(77);  // no types, other order
  // Each value carries its own record byte and type byte. As qty is listed first here, 3 is the
  // quantity and 103 the id.
  b.U8(8).U8(8).I32(3).U8(8).U8(8).I32(103);
  // Taken before the end record is written; that record is one byte long, so a reader should
  // consume endOffset + 1 bytes.
  endOffset = b.size();
  b.End();
  b.Str("stale tail of a longer, older file");
  return b;
}

TEST(NrbfReader, AcceptsTheFormsDotNetMayWrite) {
  size_t endOffset = 0;
  StreamBuilder b = VariantSkillsFile(endOffset);
  Graph g;
  Error e;
  Reader reader;
  ASSERT_TRUE(reader.Read(b.bytes, g, e)) << e.Message();
  EXPECT_EQ(reader.consumed(), endOffset + 1) << "reading stops at the message end record";
  ASSERT_EQ(g.libraries.size(), 1u);
  EXPECT_EQ(g.libraries[0], "Other, Version=2.0.0.0");
  EXPECT_EQ(g.Text(*g.Member(g.root.index, "note")), "h\u00e9");
  EXPECT_EQ(g.Text(*g.Member(g.root.index, "alias")), "h\u00e9");

  PlayerSkills skills;
  ASSERT_TRUE(FromGraph(g, skills, e)) << e.Message();
  // The size of 3 cuts off the null slots, and the third entry comes out right only if members are
  // matched by name and not by position.
  EXPECT_EQ(skills.ownedSkills, (std::vector<OwnedSkill>{{101, 1}, {102, 2}, {103, 3}}));
}

TEST(NrbfReader, ReusedReaderGivesTheSameGraph) {
  size_t endOffset = 0;
  StreamBuilder b = VariantSkillsFile(endOffset);
  Reader reader;
  Graph first, second;
  Error e;
  ASSERT_TRUE(reader.Read(b.bytes, first, e));
  // Ids remembered from the first read would make the ids of the second look like duplicates, so
  // the reader must start each read with clean tables.
  ASSERT_TRUE(reader.Read(b.bytes, second, e));
  EXPECT_EQ(first.values.size(), second.values.size());
  EXPECT_EQ(first.objects.size(), second.objects.size());
  EXPECT_EQ(second.root.index, first.root.index);
}

struct BadFile {
  const char* name;
  std::vector<uint8_t> bytes;
  // Where the error must be reported, which is often the start of the faulty field and not the
  // place where reading stopped.
  size_t offset;
  const char* fragment;
};

// A one-object file (an OwnedSkill) with `tail` written where its values and end record go.
template <class F>
BadFile Bad(const char* name, const char* fragment, F tail) {
  StreamBuilder b;
  // Runs before the bytes are copied into the result, and returns the offset at which the error is
  // expected.
  size_t offset = tail(b);
  return {name, b.bytes, offset, fragment};
}

std::vector<BadFile> BadFiles() {
  std::vector<BadFile> cases;
  cases.push_back({"empty file", {}, 0, "file ends inside the header"});
  cases.push_back(Bad("first record is not the header", "not a serialized object file", [](StreamBuilder& b) {
    b.U8(5).I32(1);
    return size_t{0};
  }));
  cases.push_back(Bad("format version 2.0", "unsupported format version 2.0", [](StreamBuilder& b) {
    b.Header(1, 2, 0).End();
    // The version follows the record byte and two 4-byte integers: 1 + 4 + 4 = 9.
    return size_t{9};
  }));
  cases.push_back(Bad("unknown record type", "unknown record type 48", [](StreamBuilder& b) {
    b.Header().Library(2, "L");
    size_t at = b.size();
    b.U8(48);
    return at;
  }));
  cases.push_back(Bad("remoting record", "remoting method records", [](StreamBuilder& b) {
    b.Header();
    size_t at = b.size();
    b.U8(21).I32(0);
    return at;
  }));
  cases.push_back(Bad("second header", "a second header", [](StreamBuilder& b) {
    b.Header();
    size_t at = b.size();
    b.Header();
    return at;
  }));
  cases.push_back(Bad("reference to a missing object", "reference to id 99", [](StreamBuilder& b) {
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(1).Str("o").U8(2).I32(2);
    // References may point forward, so a missing target is known only once the file has been read;
    // the error must still name the place of the reference.
    size_t at = b.size();
    b.Ref(99).End();
    return at;
  }));
  cases.push_back(Bad("root id not in the file", "root id 4", [](StreamBuilder& b) {
    b.Header(4).Library(2, "L").Int32Class(1, "C", {"a"}, 2).I32(0).End();
    // The root id sits right behind the header's record byte. Object 1 exists here, but the header
    // asks for 4.
    return size_t{1};
  }));
  cases.push_back(Bad("id used twice", "object id 1 used twice", [](StreamBuilder& b) {
    b.Header().Library(2, "L").Int32Class(1, "C", {"a"}, 2).I32(0);
    size_t at = b.size();
    b.String(1, "x").End();
    return at;
  }));
  cases.push_back(Bad("member count beyond the file", "member count 1000000", [](StreamBuilder& b) {
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C");
    size_t at = b.size();
    // The count has to be checked against the bytes left before memory is set aside for that many
    // members.
    b.I32(1000000).Str("a");
    return at;
  }));
  cases.push_back(Bad("primitive array beyond the file", "does not fit in the file", [](StreamBuilder& b) {
    b.Header();
    b.U8(15).I32(1);
    size_t at = b.size();
    // A thousand 4-byte values would need 4000 bytes, but only one value and the end record
    // follow.
    b.I32(1000).U8(8).I32(1).End();
    return at;
  }));
  cases.push_back(Bad("array over the slot limit", "over the limit", [](StreamBuilder& b) {
    b.Header();
    b.U8(16).I32(1);
    size_t at = b.size();
    // A run of nulls describes two million slots in a few bytes, so the file's size cannot bound
    // the array and a separate limit has to.
    b.I32(2000000).U8(14).I32(2000000).End();
    return at;
  }));
  cases.push_back(Bad("null run longer than the array", "null run of 9", [](StreamBuilder& b) {
    b.Header();
    b.U8(16).I32(1).I32(3);
    size_t at = b.size();
    b.U8(13).U8(9).End();
    return at;
  }));
  cases.push_back(Bad("null run of zero", "empty null run", [](StreamBuilder& b) {
    b.Header();
    b.U8(16).I32(1).I32(3);
    size_t at = b.size();
    // A run of no nulls would be a record that fills no slot.
    b.U8(14).I32(0).End();
    return at;
  }));
  cases.push_back(Bad("unknown library", "unknown library id 3", [](StreamBuilder& b) {
    b.Header().Library(2, "L");
    // With no members the library id comes directly after the count, so the offset is that of the
    // id itself.
    b.U8(5).I32(1).Str("C").I32(0);
    size_t at = b.size();
    b.I32(3).End();
    return at;
  }));
  cases.push_back(Bad("message end inside an object", "message end record inside", [](StreamBuilder& b) {
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(1).Str("s").U8(1).I32(2);
    size_t at = b.size();
    b.End();
    return at;
  }));
  cases.push_back(Bad("no message end", "file ends inside a record", [](StreamBuilder& b) {
    b.Header().Library(2, "L").Int32Class(1, "C", {"a"}, 2).I32(5);
    // The last value is complete, so the error lies at the very end of the file.
    return b.size();
  }));
  cases.push_back(Bad("value cut off", "file ends inside a primitive value", [](StreamBuilder& b) {
    b.Header().Library(2, "L").Int32Class(1, "C", {"a"}, 2);
    size_t at = b.size();
    // Two bytes of a 4-byte value: the error is reported where the value starts, not where the
    // bytes run out.
    b.U8(1).U8(2);
    return at;
  }));
  cases.push_back(Bad("class-with-id naming a string", "no earlier class object", [](StreamBuilder& b) {
    b.Header().String(1, "x");
    b.U8(1).I32(2);
    size_t at = b.size();
    // Id 1 exists but belongs to a string, which has no member list to borrow.
    b.I32(1).End();
    return at;
  }));
  cases.push_back(
      Bad("string longer than the file", "file ends inside a string record", [](StreamBuilder& b) {
        b.Header();
        b.U8(6).I32(1).U8(50);
        size_t at = b.size();
        // The prefix promises 50 bytes, but only 6 follow: this string's own length byte and five
        // letters.
        b.Str("short");
        return at;
      }));
  cases.push_back(Bad("six-byte length prefix", "bad length prefix", [](StreamBuilder& b) {
    b.Header();
    b.U8(6).I32(1);
    size_t at = b.size();
    // Each of these bytes says that another follows, while a 32-bit length needs five at most.
    for (int k = 0; k < 5; ++k) b.U8(0xFF);
    b.U8(1);
    return at;
  }));
  cases.push_back(Bad("bad primitive code", "bad primitive type 18", [](StreamBuilder& b) {
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(1).Str("a").U8(0);
    size_t at = b.size();
    b.U8(18).I32(2).End();
    return at;
  }));
  cases.push_back(Bad("reference outside any object", "outside any object", [](StreamBuilder& b) {
    b.Header();
    size_t at = b.size();
    b.Ref(1).End();
    return at;
  }));
  cases.push_back(Bad("in-place records nested too deep", "nested deeper than 64", [](StreamBuilder& b) {
    // A class whose one member is of type object, holding another such object in place, 100 deep.
    b.Header().Library(2, "L");
    size_t at = 0;
    for (int depth = 0; depth < 100; ++depth) {
      // Depths 0 to 63 are the 64 objects allowed; the next record is the first one too many.
      if (depth == 64) at = b.size();
      if (depth == 0)
        b.U8(5).I32(1).Str("Node").I32(1).Str("next").U8(2).I32(2);
      else
        b.U8(1).I32(-depth - 1).I32(1);
    }
    return at;
  }));
  return cases;
}

TEST(NrbfReader, MalformedFilesGiveWhatAndWhere) {
  for (const BadFile& c : BadFiles()) {
    SCOPED_TRACE(c.name);
    Graph g;
    Error e;
    // Stops the test if a broken file is accepted, as the error would then have nothing to
    // compare.
    ASSERT_FALSE(Read(c.bytes, g, e));
    EXPECT_NE(e.what.find(c.fragment), std::string::npos) << e.what;
    EXPECT_EQ(e.offset, c.offset) << e.what;
    EXPECT_NE(e.Message().find("at byte " + std::to_string(c.offset)), std::string::npos);
  }
}

TEST(NrbfReader, ReadsManyLibrariesAndIdsFarFromDotNetNumbering) {
  // 50000 libraries, arrays of distinct element types, and ids outside the flat id table (which
  // go to the ordered map); a crafted file like this must neither fail nor turn quadratic.
  StreamBuilder b;
  b.Header(1);
  b.U8(16).I32(1).I32(100000);  // the root: an object array holding the records below
  for (int k = 0; k < 50000; ++k) b.Library(1000 + k, "L" + std::to_string(k));
  for (int k = 0; k < 50000; ++k) {
    // An array of length 0, so the record needs no element values. The smallest id used is
    // -396942081 and the largest 1001529989, both within 32 bits.
    b.U8(7).I32(-1000000 - k * 7919).U8(0).I32(1).I32(0).U8(4).Str("C" + std::to_string(k)).I32(1000 + k);
    b.U8(6).I32(1000000 + k * 20011).Str("s");
  }
  b.End();
  Graph g;
  Error e;
  ASSERT_TRUE(Read(b.bytes, g, e)) << e.Message();
  EXPECT_EQ(g.libraries.size(), 50000u);
  // The root and 50000 arrays; strings are not counted as objects.
  EXPECT_EQ(g.objects.size(), 50001u);
  std::span<const Value> slots = g.Slots(g.root.index);
  // Pair k fills slots 2k and 2k + 1, so the last array is at 99998 and the last string at 99999.
  // Library records take up no slot.
  EXPECT_EQ(g.ElementType(slots[99998].index).className, "C49999");
  EXPECT_EQ(g.libraries[g.ElementType(slots[99998].index).library], "L49999");
  EXPECT_EQ(g.Text(slots[99999]), "s");
}

TEST(NrbfReader, LimitsAreConfigurable) {
  // 4 nested in-place objects pass with the default depth and fail with a depth of 3.
  StreamBuilder b;
  b.Header().Library(2, "L").U8(5).I32(1).Str("Node").I32(1).Str("next").U8(2).I32(2);
  // Three more objects inside the root, each reusing the class of object 1; the null after the
  // loop fills the innermost member.
  for (int depth = 1; depth < 4; ++depth) b.U8(1).I32(-depth - 1).I32(1);
  b.U8(10).End();
  Graph g;
  Error e;
  EXPECT_TRUE(Read(b.bytes, g, e)) << e.Message();
  // The root counts towards the depth, so the fourth object is the one that breaks a limit of 3.
  EXPECT_FALSE(Read(b.bytes, g, e, ReadLimits{1u << 20, 3}));
  EXPECT_NE(e.what.find("nested deeper than 3"), std::string::npos);
}

}  // namespace
}  // namespace sl::nrbf
