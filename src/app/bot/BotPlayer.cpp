#include "app/bot/BotPlayer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/automation/SceneDriver.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "game/endless/EndlessCurve.h"
#include "game/scene/StateReport.h"

namespace sl::app::bot {
namespace {

using json = nlohmann::json;

int Int(const json& j, const char* key, int fallback = 0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}

const json& Member(const json& j, const char* key) {
  static const json empty = json::object();
  auto it = j.find(key);
  return it != j.end() ? *it : empty;
}

/// A number the win screen shows as text, or `fallback` while it is hidden.
int WinNumber(const json& win, const char* key, int fallback) {
  auto it = win.find(key);
  return it != win.end() && it->is_string() ? std::atoi(it->get<std::string>().c_str()) : fallback;
}

std::string GameState(const json& s) { return Member(s, "game").value("currentState", std::string()); }

int ItemQty(const json& s, const char* effect) {
  for (const json& item : Member(s, "items").is_array() ? Member(s, "items") : json::array())
    if (item.value("effect", std::string()) == effect) return Int(item, "itemQty");
  return 0;
}

}  // namespace

BotPlayer::BotPlayer(SceneDriver& driver, BotPlan plan, PilotTuning tuning)
    : driver_(driver), plan_(std::move(plan)), pilot_(tuning) {}

json BotPlayer::Read(std::initializer_list<std::string_view> sections) {
  // Only the sections a decision needs, written by the same reports that `state` gathers.
  json s = json::object();
  for (const StateSection& section : GameStateSections())
    for (std::string_view want : sections)
      if (want == section.name) section.write(driver_.scene(), s);
  return s;
}

void BotPlayer::Run(int frames) {
  driver_.Frames(frames);
  clock_ += frames * static_cast<double>(driver_.frameSeconds());
}

void BotPlayer::Wait(float seconds) {
  const int frames = static_cast<int>(seconds / driver_.frameSeconds() + 0.999f);
  if (frames > 0) Run(frames);
}

bool BotPlayer::Press(const std::string& name, float settle) {
  std::string error;
  const bool ok = driver_.Press(name, error);
  clock_ += 2 * static_cast<double>(driver_.frameSeconds());  // a press is a tap: two frames
  Wait(settle);
  return ok;
}

bool BotPlayer::Shown(const json& state, const char* panel) const {
  const json& panels = Member(state, "panels");
  auto it = panels.find(panel);
  return it != panels.end() && it->is_boolean() && it->get<bool>();
}

void BotPlayer::ToMainMenu() {
  for (int guard = 0; guard < 60; ++guard) {
    json s = Read({"core", "panels", "win"});
    if (Shown(s, "MainMenu") && GameState(s) == "MENU") return;
    if (Shown(s, "WinPanel")) {
      // Through the stage select: the win screen's own Menu button leaves its panel up.
      if (Member(s, "win").value("bottomButtons", false))
        Press("win_buttonStages");
      else
        Wait(0.5f);
    } else if (Shown(s, "GameOverPanel")) {
      Press("go_buttonMenu");
    } else if (Shown(s, "attackSkillTreePanel")) {
      Press("attack_skillTreeBackButton");
    } else if (Shown(s, "defenseSkillTreePanel")) {
      Press("defense_skillTreeBackButton");
    } else if (Shown(s, "AllSkillTreesPanel")) {
      Press("mainSkillTreeBackButton");
    } else if (Shown(s, "StageSelect")) {
      Press("ss_buttonBack");
    } else if (GameState(s) == "INGAME" || GameState(s) == "PAUSED") {
      // A stage left behind: pause and give up, as a player would.
      if (!Shown(s, "pausePanel")) Press("hud_buttonPause");
      Press("pause_buttonGiveUp");
    } else {
      Wait(0.5f);  // the language panel at the first start, a screen change under way
    }
  }
}

void BotPlayer::SpendSkillPoints() {
  json s = Read({"core", "skills"});
  if (Int(Member(s, "profile"), "p_currentSP") <= 0 || plan_.skills.empty()) return;
  if (!Press("buttonUpgrade")) return;
  std::set<size_t> passed;  // entries that cannot be bought now (not yet open in their tree)
  for (int guard = 0; guard < 64; ++guard) {
    s = Read({"core", "skills"});
    if (Int(Member(s, "profile"), "p_currentSP") <= 0) break;
    std::map<int, int> owned;
    for (const json& o : Member(Member(s, "skills"), "owned")) owned[Int(o, "id")] = Int(o, "qty");
    // The first entry of the plan not yet bought: the n-th mention of a skill asks for level n.
    std::map<int, int> wanted;
    const json* pick = nullptr;
    const char* tree = nullptr;
    size_t index = 0;
    for (size_t i = 0; i < plan_.skills.size() && !pick; ++i) {
      const int id = plan_.skills[i];
      if (++wanted[id] <= owned[id] || passed.count(i)) continue;
      for (const char* t : {"attack", "defense"})
        for (const json& skill : Member(Member(s, "skills"), t))
          if (Int(skill, "skillID", -1) == id && wanted[id] <= Int(skill, "qty"))
            pick = &skill, tree = t, index = i;
      if (!pick) passed.insert(i);  // no such skill, or beyond its last level
    }
    if (!pick) break;
    const std::string object = pick->value("object", std::string());
    const bool attack = std::string(tree) == "attack";
    Press(attack ? "buttonAttackTree" : "buttonDefenseTree");
    bool bought = false;
    json now = Read({"skills"});
    for (const json& skill : Member(Member(now, "skills"), tree))
      if (skill.value("object", std::string()) == object && skill.value("clickable", false))
        bought = Press(object, 0.1f);
    if (!bought) passed.insert(index);
    Press(attack ? "attack_skillTreeBackButton" : "defense_skillTreeBackButton");
  }
  Press("mainSkillTreeBackButton");
}

namespace {

/// A stage card in view: where it is (pixels, origin bottom-left) and the number it shows.
struct SeenCard {
  Rect rect;
  int number = 0;
};

/// The number a card's title shows ("STAGE <b>12</b>"), or 0 when it shows none.
int CardNumber(const SceneObject& card) {
  const SceneObject* title = card.FindChild("stageName");
  const TextLabel* label = title ? title->GetComponent<TextLabel>() : nullptr;
  if (!label) return 0;
  const std::string& text = label->text;
  const size_t digits = text.find_last_of("0123456789");
  if (digits == std::string::npos) return 0;
  size_t first = digits;
  while (first > 0 && std::isdigit(static_cast<unsigned char>(text[first - 1]))) --first;
  return std::atoi(text.substr(first, digits - first + 1).c_str());
}

}  // namespace

bool BotPlayer::SelectStage(int index) {
  auto record = [&]() {
    json s = Read({"stages"});
    const json& list = Member(s, "stages");
    return list.is_array() && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                                    : json::object();
  };
  json r = record();
  if (r.value("status", std::string("LOCKED")) == "LOCKED") return false;
  if (r.value("selected", false)) return true;
  const int wanted = index + 1;
  const Input& in = driver_.scene().input();
  const float w = static_cast<float>(std::max(in.screenWidth(), 1));
  const float h = static_cast<float>(std::max(in.screenHeight(), 1));
  std::vector<Ui::TappableButton> buttons;
  std::vector<SeenCard> cards;
  // Look at the cards in view; tap the wanted one when it is there, else drag the list towards it,
  // as a player scrolls. A drag ends still, so the list hardly coasts on.
  for (int look = 0; look < 40; ++look) {
    driver_.scene().ui().TappableButtons(buttons);
    cards.clear();
    for (const auto& b : buttons)
      if (b.button->gameObject().name().rfind("stageButton", 0) == 0)
        cards.push_back({b.screenRect, CardNumber(b.button->gameObject())});
    if (cards.empty()) return false;
    int lowest = cards.front().number, highest = lowest;
    float top = 0, bottom = h;
    for (const SeenCard& c : cards) {
      lowest = std::min(lowest, c.number);
      highest = std::max(highest, c.number);
      top = std::max(top, c.rect.y + c.rect.height);
      bottom = std::min(bottom, c.rect.y);
      if (c.number != wanted) continue;
      const Vec2 at = c.rect.center();
      driver_.Tap(at.x / w, 1 - at.y / h);
      clock_ += 2 * static_cast<double>(driver_.frameSeconds());
      return record().value("selected", false);
    }
    // The number lies between cards in view yet no card shows it: nothing more to find.
    if (wanted >= lowest && wanted <= highest) return false;
    // Up the screen brings later cards into view. Drag over most of the cards' span, from its middle.
    const float span = std::max(top - bottom, 1.0f);
    const float towardsLater = wanted > highest ? 1.0f : -1.0f;
    const float x = cards.front().rect.center().x / w;
    const float from = (bottom + span * (0.5f - 0.3f * towardsLater)) / h;
    const float to = (bottom + span * (0.5f + 0.3f * towardsLater)) / h;
    const int steps = 12;
    driver_.Down(x, 1 - from);
    for (int i = 1; i <= steps; ++i)
      driver_.Move(x, 1 - (from + (to - from) * static_cast<float>(i) / steps));
    for (int i = 0; i < 6; ++i) driver_.Move(x, 1 - to);
    driver_.Up(x, 1 - to);
    clock_ += (steps + 8) * static_cast<double>(driver_.frameSeconds());
    Wait(0.4f);
  }
  return false;
}

void BotPlayer::Act(Move move) {
  switch (move) {
    case Move::Stay:
      Run(kDecideFrames);
      return;
    case Move::Left:
    case Move::Right:
    case Move::RollLeft:
    case Move::RollRight:
      break;
  }
  const bool left = move == Move::Left || move == Move::RollLeft;
  driver_.PressKey(left ? Key::Left : Key::Right, move == Move::RollLeft || move == Move::RollRight);
  clock_ += 2 * static_cast<double>(driver_.frameSeconds());
}

bool BotPlayer::PlayAttempt(StageResult& result) {
  Look look;
  look.seenAt = clock_;
  const double start = clock_;
  int destroyed = 0, damage = 0;
  bool played = false;  // a win screen counts only after this attempt has been in play
  bool presenting = false;
  // A stage lasts its duration plus the flag's travel; far beyond that something is stuck.
  const double limit = start + 600;
  bool won = false;
  while (clock_ < limit && !(stop_ && *stop_)) {
    json s = Read({"core", "panels", "tank", "field", "stageRun", "win", "powerUps"});
    const std::string state = GameState(s);
    const json& run = Member(s, "stageRun");
    if (state == "INGAME" || state == "DEAD" || (state == "WIN" && Int(run, "myDestruction") > 0)) {
      destroyed = Int(run, "myDestruction", destroyed);
      damage = Int(run, "myDamage", damage);
    }
    if (PassOverlay(s, state, look.seen)) {
      // passed this look; the next one sees what is under it
    } else if (state == "INGAME") {
      played = true;
      Steer(s, look);
    } else if (state == "PAUSED") {
      Press("pause_buttonResume", 0.1f);
    } else if (state == "DEAD") {
      if (!Shown(s, "GameOverPanel")) {
        Run(kDecideFrames);
        continue;
      }
      if (ItemQty(s, "CONTINUE") > 0 && Press("go_buttonInventory", 0.1f) &&
          Press("bagSlot_CONTINUE", 0.1f)) {
        ++result.continues;
        continue;
      }
      break;
    } else if (state == "WIN" && played) {
      const json& win = Member(s, "win");
      // The screen still shows the last stage's figures until its own presentation begins.
      if (!win.value("presentationDone", false)) presenting = true;
      if (presenting && win.value("presentationDone", false)) {
        result.stars = Int(win, "starsCounter");
        // The run's own counts, as the win screen shows them.
        destroyed = WinNumber(win, "enemiesDefeated", destroyed);
        damage = WinNumber(win, "damageTaken", damage);
        won = true;
        break;
      }
      Run(10);
    } else if (!played && clock_ > start + 30) {
      break;  // the stage never began: the screens are not where the bot thinks
    } else {
      Run(kDecideFrames);
    }
  }
  result.destroyed += destroyed;
  result.damage += damage;
  result.gameSeconds += clock_ - start;
  return won;
}

bool BotPlayer::PassOverlay(const json& s, const std::string& state, bool& seen) {
  if (Shown(s, "tutorialPanel")) {
    Press("tutorial_buttonOk", 0.05f);
    return true;
  }
  if ((state == "MENU" || state == "INGAME") && Shown(s, "getReadyPanel")) {
    // Any tap starts the stage, or play again after a continue; the middle moves no lane.
    driver_.Tap(0.5f, 0.5f);
    clock_ += 2 * static_cast<double>(driver_.frameSeconds());
    seen = false;
    return true;
  }
  return false;
}

void BotPlayer::Steer(const json& s, Look& look, float packSpeed) {
  FieldView view = FieldView::Read(s, look.seen ? &look.previous : nullptr,
                                   static_cast<float>(clock_ - look.seenAt), packSpeed);
  // What was just read is as of now; the next look compares with it over the frames in between.
  look.seenAt = clock_;
  Act(pilot_.Decide(view));
  look.previous = std::move(view);
  look.seen = true;
}

EndlessResult BotPlayer::PlayEndless() {
  EndlessResult result;
  ToMainMenu();
  SpendSkillPoints();
  if (!Press("buttonEndless")) return result;
  // The packs speed up with the difficulty: the bot knows the curve as it knows the stages' pace.
  const EndlessCurve curve = EndlessCurve::Load(driver_.scene().storage());
  Look look;
  look.seenAt = clock_;
  // Far beyond any run the curve allows: something is stuck.
  const double limit = clock_ + 7200;
  int tries = 0;
  while (clock_ < limit && !(stop_ && *stop_)) {
    json s = Read({"core", "panels", "tank", "field", "powerUps", "endless"});
    const json& run = Member(s, "endless");
    const std::string state = GameState(s);
    if (run.value("finished", false)) {
      result.ended = true;
      break;
    }
    if (PassOverlay(s, state, look.seen)) {
      // passed this look; the next one sees what is under it
    } else if (state == "INGAME") {
      Steer(s, look, kPackSpeed + curve.packSpeed.At(run.value("difficulty", 0.0f)));
    } else if (state == "PAUSED") {
      Press("pause_buttonResume", 0.1f);
    } else if (state == "DEAD" && Shown(s, "GameOverPanel")) {
      if (ItemQty(s, "CONTINUE") > 0 && !run.value("continued", false) && tries < 40) {
        // The screen may still be fading in: try again a little later rather than give the run up.
        ++tries;
        if (Shown(s, "inventoryPanel") || Press("go_buttonInventory", 0.1f)) {
          if (Press("bagSlot_CONTINUE", 0.1f)) {
            ++result.continues;
            tries = 0;
            continue;
          }
        }
        Run(kDecideFrames);
        continue;
      }
      Press("go_buttonMenu", 0.1f);  // no continue left: the run ends on its screen
    } else {
      Run(kDecideFrames);
    }
  }
  const json run = Member(Read({"endless"}), "endless");
  result.score = run.value("score", int64_t{0});
  result.seconds = run.value("time", 0.0);
  result.destroyed = run.value("blocksDestroyed", 0);
  if (result.ended) Press("endless_buttonMenu");
  ToMainMenu();
  return result;
}

StageResult BotPlayer::PlayStage(int index, int maxAttempts) {
  StageResult result;
  result.stage = index + 1;
  ToMainMenu();
  const int xpBefore = Int(Member(Read({"core"}), "profile"), "p_totalXP");
  SpendSkillPoints();
  if (!Press("buttonPlay") || !SelectStage(index)) {
    result.locked = true;
  } else if (Press("ss_buttonPlay")) {
    while (result.attempts < maxAttempts && !(stop_ && *stop_)) {
      ++result.attempts;
      if (PlayAttempt(result)) {
        result.wins = 1;
        break;
      }
      if (result.attempts < maxAttempts) Press("go_buttonRestart", 0.1f);
    }
  }
  ToMainMenu();
  const json profile = Member(Read({"core"}), "profile");
  result.experience = Int(profile, "p_totalXP") - xpBefore;
  result.level = Int(profile, "p_level");
  result.skillPoints = Int(profile, "p_currentSP");
  return result;
}

}  // namespace sl::app::bot
