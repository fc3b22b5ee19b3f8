/*
 * Reports missing references, remembering each reported pair in one set so that repeats stay
 * silent.
 */
#include "engine/scene/Needs.h"

#include <set>
#include <string>
#include <utility>

#include "engine/util/Log.h"

namespace sl {

namespace {

std::set<std::pair<std::string, std::string>>& Logged() {
  static std::set<std::pair<std::string, std::string>> logged;
  return logged;
}

}  // namespace

bool Needed(const void* ref, std::string_view who, std::string_view what) {
  if (ref) return true;
  // emplace yields true only for a new pair, so later calls skip the log.
  if (Logged().emplace(who, what).second) Log::Error(std::string(who) + " needs " + std::string(what));
  return false;
}

void ForgetLoggedNeeds() { Logged().clear(); }

}  // namespace sl
