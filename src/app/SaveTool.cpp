/*
 * Reads one save file into memory, parses it into an object graph, then either prints that graph
 * as JSON or decodes it as the record its root class names. Each stage runs only if the one before
 * succeeded. Results go to standard output, errors and usage to standard error, and the exit code
 * tells a bad command line (2) from a bad file (1).
 */
#include "app/SaveTool.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Storage.h"
#include "engine/storage/nrbf/GraphJson.h"
#include "engine/storage/nrbf/Reader.h"
#include "game/core/PlayerSaveData.h"
#include "game/progression/PlayerSkills.h"
#include "game/stages/StageData.h"

namespace sl {

namespace {

constexpr const char* kUsage = "usage: sixlanes save show FILE | sixlanes save check FILE\n";

// Limited as the game limits its own reads, so a huge or sparse file is refused from its size
// instead of being read into memory.
bool ReadFile(const char* path, std::vector<uint8_t>& bytes, std::string& error) {
  std::optional<std::string> text = Storage::ReadFile(path, Storage::kSaveFileLimit, &error);
  if (!text) {
    // Messages that begin with "is " already read as a statement about the file and pass
    // unchanged; others become the reason in brackets, so "X" turns into "cannot be opened (X)".
    if (!error.starts_with("is ")) error = "cannot be opened (" + error + ")";
    return false;
  }
  bytes.assign(text->begin(), text->end());
  return true;
}

// Decodes the graph as the record its root names; a one-line summary on success.
bool CheckRecord(const nrbf::Graph& g, std::string& summary, nrbf::Error& error) {
  // The class is looked up only when the root is a class object; otherwise the name stays empty,
  // matches no branch below and is reported as such at the end.
  std::string_view rootClass = g.IsClassObject(g.root) ? std::string_view(g.ClassOf(g.root.index).name) : "";
  if (rootClass == "PlayerSaveData") {
    PlayerSaveData p;
    if (!FromGraph(g, p, error)) return false;
    summary = "profile: level " + std::to_string(p.p_level) + ", " + std::to_string(p.playerItems.size()) +
              " items";
    return true;
  }
  if (rootClass == "PlayerSkills") {
    PlayerSkills s;
    if (!FromGraph(g, s, error)) return false;
    summary = "skills: " + std::to_string(s.ownedSkills.size()) + " owned skills";
    return true;
  }
  // Only the start of the list's type name is compared, as the text after the comma may vary. The
  // comma itself keeps a longer class name beginning with StageData from matching.
  if (rootClass.starts_with("System.Collections.Generic.List`1[[StageData,")) {
    std::vector<StageData> stages;
    if (!FromGraph(g, stages, error)) return false;
    summary = "stage progress: " + std::to_string(stages.size()) + " stages";
    return true;
  }
  error = nrbf::Error{"the root (" +
                          (rootClass.empty() ? std::string("not a class object") : std::string(rootClass)) +
                          ") is no profile, stage progress or skills record",
                      g.root.offset};
  return false;
}

}  // namespace

int RunSaveTool(int argc, char** argv) {
  std::ostream& out = std::cout;
  std::ostream& err = std::cerr;
  if (argc != 4) {
    err << kUsage;
    return 2;
  }
  std::string_view command = argv[2];
  const char* path = argv[3];
  // Checked before the file is touched, so a mistyped command gives 2 even when the file does not
  // exist.
  if (command != "show" && command != "check") {
    err << kUsage;
    return 2;
  }
  std::vector<uint8_t> bytes;
  std::string readError;
  if (!ReadFile(path, bytes, readError)) {
    err << path << ": " << readError << "\n";
    return 1;
  }
  nrbf::Graph graph;
  nrbf::Error error;
  if (!nrbf::Read(bytes, graph, error)) {
    err << path << ": " << error.Message() << "\n";
    return 1;
  }
  if (command == "show") {
    // With the default handler dump throws on strings that are not valid UTF-8; replace prints a
    // substitute character instead. No record is decoded here, so graphs with other roots can be
    // shown too.
    out << nrbf::ToJson(graph).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
  }
  std::string summary;
  if (!CheckRecord(graph, summary, error)) {
    err << path << ": " << error.Message() << "\n";
    return 1;
  }
  out << path << ": " << summary << "\n";
  return 0;
}

}  // namespace sl
