// Our side of the save file compatibility tests (see NrbfCompat.cs).
//
//   nrbf_compat write DIR   writes the fixture files into DIR with our writer
//   nrbf_compat check DIR   reads files that BinaryFormatter wrote into DIR: every member must match
//                           the fixture, and our writer must produce the very same bytes
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CompatFixtures.h"
#include "engine/storage/nrbf/GraphJson.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"

namespace {

using namespace sl;

std::vector<uint8_t> Encode(const compat::Record& record) {
  nrbf::Graph g = std::visit([](const auto& r) { return ToGraph(r); }, record);
  std::vector<uint8_t> bytes;
  nrbf::Error e;
  if (!nrbf::Write(g, bytes, e)) std::fprintf(stderr, "write failed: %s\n", e.Message().c_str());
  return bytes;
}

// Reads `bytes` into a record of the same kind as `expected`; "" when it matches in every member.
std::string Decode(const std::vector<uint8_t>& bytes, const compat::Record& expected) {
  nrbf::Graph g;
  nrbf::Error e;
  if (!nrbf::Read(bytes, g, e)) return "read: " + e.Message();
  return std::visit(
      [&](const auto& want) -> std::string {
        std::decay_t<decltype(want)> got{};
        if (!FromGraph(g, got, e)) return "record: " + e.Message();
        if (got == want) return "";
        return "members differ from the fixture:\n  read     " + nrbf::ToJson(ToGraph(got)).dump() +
               "\n  expected " + nrbf::ToJson(ToGraph(want)).dump();
      },
      expected);
}

int Write(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const compat::Fixture& f : compat::Fixtures()) {
    std::vector<uint8_t> bytes = Encode(f.record);
    if (bytes.empty()) return 1;
    std::ofstream(dir / f.file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
  }
  return 0;
}

int Check(const std::filesystem::path& dir) {
  int failures = 0;
  for (const compat::Fixture& f : compat::Fixtures()) {
    std::ifstream in(dir / f.file, std::ios::binary);
    std::vector<uint8_t> theirs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && theirs.empty()) {
      std::fprintf(stderr, "%s: cannot read\n", f.file.c_str());
      ++failures;
      continue;
    }
    std::string problem = Decode(theirs, f.record);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", f.file.c_str(), problem.c_str());
      ++failures;
    }
    std::vector<uint8_t> ours = Encode(f.record);
    if (ours != theirs) {
      size_t at = 0;
      while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at]) ++at;
      std::fprintf(stderr, "%s: our bytes differ from BinaryFormatter's at byte %zu (sizes %zu and %zu)\n",
                   f.file.c_str(), at, ours.size(), theirs.size());
      ++failures;
    }
  }
  if (failures) return 1;
  std::printf("read all fixture files; every member matches and our writer gives the same bytes\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nrbf_compat write|check DIR\n");
    return 2;
  }
  std::string mode = argv[1];
  if (mode == "write") return Write(argv[2]);
  if (mode == "check") return Check(argv[2]);
  std::fprintf(stderr, "usage: nrbf_compat write|check DIR\n");
  return 2;
}
