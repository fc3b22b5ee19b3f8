#include "app/automation/CommandInterpreter.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/automation/Inspect.h"
#include "engine/automation/StateJson.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "engine/util/Random.h"

namespace sl::app {
namespace {

/// Words separated by blanks; a double-quoted run is one word with its quotes kept, so a name with
/// spaces ("Damage Button") stays whole and `expect` still reads "10" as a text.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
      continue;
    }
    word += c;
    any = true;
  }
  if (any) words.push_back(word);
  return words;
}

/// A name as written: quotes around it are dropped.
std::string Name(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

bool ParseFloat(const std::string& s, float& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseInt(const std::string& s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

CommandResult Fail(std::string error) {
  CommandResult r;
  r.ok = false;
  r.error = std::move(error);
  return r;
}

bool ParseFraction(const std::string& s, float& out) { return ParseFloat(s, out) && out >= 0 && out <= 1; }

/// VALUE of an expect: JSON when it parses (numbers, true, false, null, "quoted"), else a bare string.
nlohmann::json ParseValue(const std::string& text) {
  auto v = nlohmann::json::parse(text, nullptr, false);
  if (v.is_discarded()) return text;
  return v;
}

}  // namespace

nlohmann::json CommandResult::ToJson() const {
  nlohmann::json j = data.is_object() ? data : nlohmann::json::object();
  j["ok"] = ok;
  if (!ok) j["error"] = error;
  return j;
}

const nlohmann::json* FindPath(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* cur = &root;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (cur->is_object()) {
      auto it = cur->find(part);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      long long index;
      if (!ParseInt(part, index) || index < 0 || static_cast<size_t>(index) >= cur->size()) return nullptr;
      cur = &(*cur)[static_cast<size_t>(index)];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return cur;
}

CommandInterpreter::CommandInterpreter(SceneDriver& driver) : driver_(driver) {
  // Keep every log line for the `log` command, and still show warnings and errors.
  previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    if (logLines_.size() < kMaxLogLines)
      logLines_.push_back(std::string(Log::LevelName(level)) + ": " + std::string(text));
    else
      ++droppedLogLines_;
    if (previousSink_) previousSink_(level, text);
  });
  driver_.scene().audio().SetStartObserver([this](const VoiceDesc& voice) {
    if (sounds_.size() >= kMaxSounds) {
      ++droppedSounds_;
      return;
    }
    sounds_.push_back({{"name", voice.clip->name},
                       {"volume", StateNumber(voice.volume)},
                       {"pitch", StateNumber(voice.pitch)}});
  });
  // `vibrations` reports the requests made from now on, as `sounds` and `log` do.
  vibrationsSeen_ = driver_.scene().device().vibrationCount();
}

CommandInterpreter::~CommandInterpreter() {
  driver_.scene().audio().SetStartObserver(nullptr);
  Log::SetSink(std::move(previousSink_));
}

nlohmann::json CommandInterpreter::State() {
  Scene& scene = driver_.scene();
  nlohmann::json s;
  s["frame"] = scene.time().frameCount();
  s["time"] = scene.time().time();
  s["timeScale"] = scene.time().timeScale();
  s["screen"] = {{"width", scene.input().screenWidth()}, {"height", scene.input().screenHeight()}};
  for (auto& provider : providers_) provider(scene, s);
  return s;
}

CommandResult CommandInterpreter::Execute(const std::string& rawLine) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  auto w = Split(line);
  if (w.empty()) return {};
  if (quit_) return Fail("the session has ended (quit)");
  const std::string& cmd = w[0];
  auto argc = w.size() - 1;
  auto usage = [&](const char* form) { return Fail("usage: " + std::string(form)); };

  if (cmd == "seed") {
    long long n;
    if (argc != 1 || !ParseInt(w[1], n) || n < 0 || n > 0xffffffffLL) return usage("seed N");
    driver_.scene().random().Seed(static_cast<uint32_t>(n));
    return {};
  }
  if (cmd == "dt") {
    float dt;
    if (argc != 1 || !ParseFloat(w[1], dt) || !(dt > 0 && dt <= 1)) return usage("dt SECONDS (0 < dt <= 1)");
    driver_.SetFrameSeconds(dt);
    return {};
  }
  if (cmd == "frames") {
    long long n;
    if (argc != 1 || !ParseInt(w[1], n) || n < 0 || n > 10'000'000) return usage("frames N");
    driver_.Frames(static_cast<int>(n));
    return {};
  }
  if (cmd == "wait") {
    float s;
    if (argc != 1 || !ParseFloat(w[1], s) || !(s >= 0 && s <= 100000)) return usage("wait SECONDS");
    driver_.Seconds(s);
    return {};
  }
  if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    float x, y;
    if (argc != 2 || !ParseFraction(w[1], x) || !ParseFraction(w[2], y))
      return Fail("usage: " + cmd + " X Y (fractions of the screen, 0 to 1)");
    if (cmd == "tap")
      driver_.Tap(x, y);
    else if (cmd == "down")
      driver_.Down(x, y);
    else if (cmd == "move")
      driver_.Move(x, y);
    else
      driver_.Up(x, y);
    return {};
  }
  if (cmd == "cancel" || cmd == "down2" || cmd == "up2") {
    float x, y;
    if (argc != 2 || !ParseFraction(w[1], x) || !ParseFraction(w[2], y))
      return Fail("usage: " + cmd + " X Y (fractions of the screen, 0 to 1)");
    if (cmd == "cancel")
      driver_.Cancel(x, y);
    else if (cmd == "down2")
      driver_.Down2(x, y);
    else
      driver_.Up2(x, y);
    return {};
  }
  if (cmd == "swipe") {
    SwipeDirection d;
    if (argc != 1 || !ParseSwipeDirection(w[1], d)) return usage("swipe left|right|up|down");
    driver_.Swipe(d);
    return {};
  }
  if (cmd == "key") {
    Key k;
    if (argc != 1) return usage("key NAME (or shift+NAME)");
    // "shift+left" holds Shift over the press, as a roll is keyed.
    const bool shift = w[1].size() > 6 && w[1].compare(0, 6, "shift+") == 0;
    const std::string name = shift ? w[1].substr(6) : w[1];
    if (!ParseKeyName(name, k)) return Fail("unknown key: " + w[1]);
    driver_.PressKey(k, shift);
    return {};
  }
  if (cmd == "rightclick") {
    if (argc != 0) return usage("rightclick");
    driver_.RightClick();
    return {};
  }
  if (cmd == "press") {
    if (argc != 1) return usage("press NAME");
    return Press(Name(w[1]));
  }
  if (cmd == "state") {
    if (argc > 1) return usage("state [PATH]");
    CommandResult r;
    nlohmann::json s = State();
    if (argc == 0) {
      r.data["state"] = std::move(s);
      return r;
    }
    const nlohmann::json* v = FindPath(s, w[1]);
    if (!v) return Fail("no state member " + w[1]);
    r.data["value"] = *v;
    return r;
  }
  if (cmd == "expect") return Expect(w);
  if (cmd == "log") {
    if (argc != 0) return usage("log");
    CommandResult r;
    if (droppedLogLines_ > 0)
      logLines_.push_back("(" + std::to_string(droppedLogLines_) + " further lines were not kept)");
    r.data["lines"] = logLines_;
    logLines_.clear();
    droppedLogLines_ = 0;
    return r;
  }
  if (cmd == "video") {
    VideoOutcome outcome;
    if (argc != 1 || !ParseVideoOutcome(w[1], outcome)) return usage("video watched|closed|left|fail");
    if (!driver_.scene().rewardedVideo().ScriptNextOutcome(outcome))
      return Fail("the rewarded-video network cannot be scripted");
    return {};
  }
  if (cmd == "inspect") {
    if (argc != 1) return usage("inspect NAME");
    return Inspect(Name(w[1]));
  }
  if (cmd == "sounds") {
    if (argc != 0) return usage("sounds");
    return Sounds();
  }
  if (cmd == "vibrations") {
    if (argc != 0) return usage("vibrations");
    return Vibrations();
  }
  if (cmd == "buttons") {
    if (argc != 0) return usage("buttons");
    return Buttons();
  }
  if (cmd == "screenshot") {
    if (argc != 1) return usage("screenshot FILE");
    if (!screenshot_) return Fail("screenshot needs a window (start with --window)");
    std::string error;
    if (!screenshot_(w[1], error)) return Fail(error);
    return {};
  }
  if (cmd == "background" || cmd == "foreground") {
    if (argc != 0) return usage(cmd.c_str());
    // What a window's focus loss or a phone's background event sends (and the way back).
    if (cmd == "background")
      driver_.scene().EnterBackground();
    else
      driver_.scene().EnterForeground();
    return {};
  }
  if (cmd == "quit") {
    if (argc != 0) return usage("quit");
    if (!quit_) driver_.scene().ApplicationQuit();
    quit_ = true;
    CommandResult r;
    r.quit = true;
    return r;
  }
  return Fail("unknown command: " + cmd);
}

CommandResult CommandInterpreter::Press(const std::string& name) {
  std::string error;
  if (!driver_.Press(name, error)) return Fail(error);
  return {};
}

CommandResult CommandInterpreter::Inspect(const std::string& name) {
  // The shown object of that name when there is one, else the first of that name.
  SceneObject* found = nullptr;
  driver_.scene().ForEachObject([&](SceneObject& o) {
    if (o.name() != name) return;
    if (!found || (!found->activeInHierarchy() && o.activeInHierarchy())) found = &o;
  });
  if (!found) return Fail("no object named " + name);
  CommandResult r;
  r.data["object"] = InspectObject(*found);
  return r;
}

CommandResult CommandInterpreter::Sounds() {
  CommandResult r;
  r.data["sounds"] = std::move(sounds_);
  if (droppedSounds_ > 0) r.data["dropped"] = droppedSounds_;
  sounds_ = nlohmann::json::array();
  droppedSounds_ = 0;
  return r;
}

CommandResult CommandInterpreter::Vibrations() {
  const Device& device = driver_.scene().device();
  const std::vector<int> kept = device.vibrations();  // the latest, oldest first
  const uint64_t total = device.vibrationCount();
  const uint64_t fresh = total - vibrationsSeen_;
  // Requests older than the device's log were not kept: they are counted, as `sounds` does.
  const size_t shown = static_cast<size_t>(std::min<uint64_t>(fresh, kept.size()));
  CommandResult r;
  r.data["vibrations"] = std::vector<int>(kept.end() - static_cast<std::ptrdiff_t>(shown), kept.end());
  if (fresh > shown) r.data["dropped"] = fresh - shown;
  vibrationsSeen_ = total;
  return r;
}

CommandResult CommandInterpreter::Buttons() {
  Scene& scene = driver_.scene();
  std::vector<Ui::TappableButton> list;
  scene.ui().TappableButtons(list);
  CommandResult r;
  r.data["buttons"] = nlohmann::json::array();
  for (const auto& b : list)
    r.data["buttons"].push_back(
        {{"name", b.button->gameObject().name()}, {"rect", ScreenFractions(b.screenRect, scene.input())}});
  return r;
}

CommandResult CommandInterpreter::Expect(const std::vector<std::string>& w) {
  if (w.size() < 4) return Fail("usage: expect PATH OP VALUE (OP: == != < <= > >=)");
  const std::string& path = w[1];
  const std::string& op = w[2];
  std::string valueText = w[3];
  for (size_t i = 4; i < w.size(); ++i) valueText += " " + w[i];
  static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">="};
  bool knownOp = false;
  for (const char* o : kOps) knownOp |= op == o;
  if (!knownOp) return Fail("unknown comparison " + op + " (use == != < <= > >=)");

  nlohmann::json state = State();
  const nlohmann::json* actual = FindPath(state, path);
  nlohmann::json expected = ParseValue(valueText);
  if (!actual) {
    // An absent member equals null, so a script can assert that something is not stored.
    if (!expected.is_null()) return Fail("no state member " + path);
    if (op == "==") return {};
    if (op == "!=") return Fail("expected " + path + " != null, got no member");
    return Fail("cannot order an absent member");
  }

  bool holds;
  if (actual->is_number() && expected.is_number()) {
    double a = actual->get<double>(), e = expected.get<double>();
    holds = op == "=="   ? a == e
            : op == "!=" ? a != e
            : op == "<"  ? a < e
            : op == "<=" ? a <= e
            : op == ">"  ? a > e
                         : a >= e;
  } else if (op == "==" || op == "!=") {
    holds = (*actual == expected) == (op == "==");
  } else {
    return Fail("cannot order " + std::string(actual->type_name()) + " and " + expected.type_name());
  }
  if (holds) return {};
  CommandResult r = Fail("expected " + path + " " + op + " " + expected.dump() + ", got " + actual->dump());
  r.data["actual"] = *actual;
  return r;
}

}  // namespace sl::app
