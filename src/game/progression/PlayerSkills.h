#pragma once
// The skill ownership record, as the skills file stores it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/nrbf/Error.h"
#include "engine/storage/nrbf/Graph.h"
#include "game/progression/OwnedSkill.h"

namespace sl {

struct PlayerSkills {
  /// At most one entry per skill id, in the order each skill was first bought.
  std::vector<OwnedSkill> ownedSkills;

  bool operator==(const PlayerSkills&) const = default;
};

/// The skills file's graph: root PlayerSkills, its entries as a .NET List of OwnedSkill.
nrbf::Graph ToGraph(const PlayerSkills& skills);
/// Fills `out` from a graph whose root is a PlayerSkills; the entries are replaced when the file
/// has a list. False with the error, and `out` untouched, otherwise.
bool FromGraph(const nrbf::Graph& graph, PlayerSkills& out, nrbf::Error& error);

/// The skills file's bytes for `skills`; empty (error logged) if it cannot be encoded.
std::string EncodeSkillsFile(const PlayerSkills& skills);
/// The record in `bytes`; nothing, with `error` saying what and where, when it is not a skills file.
std::optional<PlayerSkills> DecodeSkillsFile(std::string_view bytes, std::string& error);

}  // namespace sl
