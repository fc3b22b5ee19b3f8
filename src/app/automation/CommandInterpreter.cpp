/*
 * Each text line becomes a call on the scene's driver, and its outcome becomes a result that
 * prints as JSON. Execute cuts the comment, splits the words, finds the command's row in a static
 * table and calls the handler that row points to; an empty optional from the handler means wrong
 * words, a failed result means the command was understood but could not be done. `state` and
 * `expect` build the state tree anew and follow a dotted path into it. `log`, `sounds` and
 * `vibrations` work differently: what they report gathers while other commands run, through
 * callbacks or a counter set up in the constructor, and each report starts the next one from
 * nothing.
 */
#include "app/automation/CommandInterpreter.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/automation/Inspect.h"
#include "engine/automation/StateJson.h"
#include "engine/automation/TextReport.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "engine/util/Compat.h"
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
    // A quote toggles the mode anywhere, even inside a word. The line press "Damage Button" gives
    // two words, the second with its blank and both quotes; a quote that is never closed takes the
    // rest of the line into one word.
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
  // The last word has no blank after it to push it.
  if (any) words.push_back(word);
  return words;
}

/// A name as written: quotes around it are dropped.
std::string Name(const std::string& word) {
  // The length test keeps a lone quote, which is both front and back, from counting as a pair.
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

// True only when the whole text was used, so "1.5x" fails. That text can still have written 1.5 to
// `out`, so callers read it only after a true result.
bool ParseFloat(const std::string& s, float& out) {
  auto [end, ec] = compat::FromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// The same rule for whole numbers: "12a", "+5", an empty text and a value too large for long long
// all fail.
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

// Both ends count as inside. NaN fails both comparisons and is refused.
bool ParseFraction(const std::string& s, float& out) { return ParseFloat(s, out) && out >= 0 && out <= 1; }

/// VALUE of an expect: JSON when it parses (numbers, true, false, null, "quoted"), else a bare string.
nlohmann::json ParseValue(const std::string& text) {
  // The false turns exceptions off: text that is not JSON comes back as a discarded value and is
  // then taken as a string. So 10 is a number, "10" in quotes is a string, and a bare word such as
  // left is a string too.
  auto v = nlohmann::json::parse(text, nullptr, false);
  if (v.is_discarded()) return text;
  return v;
}

// Takes a double because the count for a wait is worked out as one and may not fit an integer.
CommandResult TooManyFrames(double frames) {
  std::ostringstream text;
  // The default of six digits would print 1234567 as 1.23457e+06.
  text.precision(15);
  text << "too many frames for one command: " << frames << " (at most " << CommandInterpreter::kMaxFrames
       << ")";
  return Fail(text.str());
}

/// How deeply the arrays and objects of a JSON text nest (brackets inside strings do not count).
size_t NestingDepth(const std::string& text) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The test for a depth above 0 keeps a stray closing bracket from wrapping the unsigned
      // count round to a huge value.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

nlohmann::json CommandResult::ToJson() const {
  // The members of `data` become the top level of the answer; data that is not an object is left
  // out. `ok` and `error` are written afterwards, so they win over data members of the same names.
  nlohmann::json j = data.is_object() ? data : nlohmann::json::object();
  j["ok"] = ok;
  if (!ok) j["error"] = error;
  return j;
}

// Follows a dotted path one part at a time: a member name in an object, an index in an array. In
// {"a":[5,{"b":7}]} the path a.1.b leads to 7. The result points into `root`, so it is valid only
// while that value lives unchanged; null means some part was not found or a plain value was
// reached too early.
const nlohmann::json* FindPath(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* cur = &root;
  size_t start = 0;
  // The comparison includes the end of the path, so after a trailing dot an empty last part is
  // still looked up: "a." is not the same as "a".
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (cur->is_object()) {
      auto it = cur->find(part);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      long long index;
      // The sign is checked before the cast, which would turn a negative index into a huge one.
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

// Both callbacks hold `this`, so the object must stay at its address until the destructor has
// taken them down.
CommandInterpreter::CommandInterpreter(SceneDriver& driver) : driver_(driver) {
  // Keep every log line for the `log` command, and still show warnings and errors.
  previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    // The first lines are kept and the later ones only counted, so a long run cannot grow the list
    // without limit.
    if (logLines_.size() < kMaxLogLines)
      logLines_.push_back(std::string(Log::LevelName(level)) + ": " + std::string(text));
    else
      ++droppedLogLines_;
    // Passed on even when the line was not kept, so a full list silences nothing.
    if (previousSink_) previousSink_(level, text);
  });
  driver_.scene().audio().SetStartObserver([this](const VoiceDesc& voice) {
    // The cap works as for the log: the earliest sounds stay, the rest are counted.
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

// The scene must still exist here. In AutomationSession the driver is declared before the
// interpreter and is therefore destroyed after it. The sink put back is the one found at
// construction, so interpreters whose lives overlap have to end in reverse order.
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
  // The providers run after the members above are set, in the order they stand in the list.
  for (auto& provider : providers_) provider(scene, s);
  return s;
}

// Every command, in the order the README lists them. A handler answers nullopt when the words do
// not fit the command's form; Execute then answers with the usage.
std::span<const CommandInterpreter::Command> CommandInterpreter::Commands() {
  // Static, because the span returned and the pointers FindCommand hands out refer to this array
  // after the call. A new command needs a row here and a handler; `usage` is shown as written
  // after "usage: ".
  static constexpr Command kCommands[] = {
      {"seed", "seed N", &CommandInterpreter::Seed},
      {"dt", "dt SECONDS (0 < dt <= 1)", &CommandInterpreter::FrameTime},
      {"frames", "frames N", &CommandInterpreter::RunFrames},
      {"wait", "wait SECONDS", &CommandInterpreter::Wait},
      {"tap", "tap X Y (fractions of the screen, 0 to 1)", &CommandInterpreter::Point<&SceneDriver::Tap>},
      {"down", "down X Y (fractions of the screen, 0 to 1)", &CommandInterpreter::Point<&SceneDriver::Down>},
      {"move", "move X Y (fractions of the screen, 0 to 1)", &CommandInterpreter::Point<&SceneDriver::Move>},
      {"up", "up X Y (fractions of the screen, 0 to 1)", &CommandInterpreter::Point<&SceneDriver::Up>},
      {"cancel", "cancel X Y (fractions of the screen, 0 to 1)",
       &CommandInterpreter::Point<&SceneDriver::Cancel>},
      {"down2", "down2 X Y (fractions of the screen, 0 to 1)",
       &CommandInterpreter::Point<&SceneDriver::Down2>},
      {"up2", "up2 X Y (fractions of the screen, 0 to 1)", &CommandInterpreter::Point<&SceneDriver::Up2>},
      {"swipe", "swipe left|right|up|down", &CommandInterpreter::Swipe},
      {"key", "key NAME (or shift+NAME)", &CommandInterpreter::KeyPress},
      {"rightclick", "rightclick", &CommandInterpreter::RightClick},
      {"press", "press NAME", &CommandInterpreter::Press},
      {"buttons", "buttons", &CommandInterpreter::Buttons},
      {"texts", "texts", &CommandInterpreter::Texts},
      {"inspect", "inspect NAME", &CommandInterpreter::Inspect},
      {"state", "state [PATH]", &CommandInterpreter::StateCommand},
      {"expect", "expect PATH OP VALUE (OP: == != < <= > >=)", &CommandInterpreter::Expect},
      {"log", "log", &CommandInterpreter::LogCommand},
      {"sounds", "sounds", &CommandInterpreter::Sounds},
      {"vibrations", "vibrations", &CommandInterpreter::Vibrations},
      {"video", "video watched|closed|left|fail", &CommandInterpreter::Video},
      {"screenshot", "screenshot FILE", &CommandInterpreter::Screenshot},
      {"background", "background", &CommandInterpreter::Background},
      {"foreground", "foreground", &CommandInterpreter::Foreground},
      {"quit", "quit", &CommandInterpreter::Quit},
  };
  return kCommands;
}

// Exact match, case included; null when there is no such command.
const CommandInterpreter::Command* CommandInterpreter::FindCommand(std::string_view name) {
  for (const Command& c : Commands())
    if (c.name == name) return &c;
  return nullptr;
}

CommandResult CommandInterpreter::Execute(const std::string& rawLine) {
  // The cut comes before quotes are looked at, so a '#' inside quotes starts a comment too.
  // Without a '#', find gives npos and the whole line stays.
  std::string line = rawLine.substr(0, rawLine.find('#'));
  auto w = Split(line);
  // Blank and comment lines succeed, even after `quit`, because this test comes first.
  if (w.empty()) return {};
  if (quit_) return Fail("the session has ended (quit)");
  const Command* command = FindCommand(w[0]);
  if (!command) return Fail("unknown command: " + w[0]);
  // The command's own name is left out, so w[0] in a handler is its first argument.
  const Words args(w.begin() + 1, w.end());
  std::optional<CommandResult> r = (this->*command->run)(args);
  if (!r) return Fail("usage: " + std::string(command->usage));
  return std::move(*r);
}

std::optional<CommandResult> CommandInterpreter::Seed(const Words& w) {
  long long n;
  // The range is 0 to 4294967295, so the cast to 32 bits below loses nothing.
  if (w.size() != 1 || !ParseInt(w[0], n) || n < 0 || n > 0xffffffffLL) return std::nullopt;
  driver_.scene().Reseed(static_cast<uint32_t>(n));
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::FrameTime(const Words& w) {
  float dt;
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  if (w.size() != 1 || !ParseFloat(w[0], dt) || !(dt > 0 && dt <= 1)) return std::nullopt;
  driver_.SetFrameSeconds(dt);
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::RunFrames(const Words& w) {
  long long n;
  if (w.size() != 1 || !ParseInt(w[0], n) || n < 0) return std::nullopt;
  // Checked while the number is still a long long; the cast to int comes only after it. 0 is
  // accepted.
  if (n > kMaxFrames) return TooManyFrames(static_cast<double>(n));
  driver_.Frames(static_cast<int>(n));
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::Wait(const Words& w) {
  float s;
  // The negation refuses NaN along with negative times.
  if (w.size() != 1 || !ParseFloat(w[0], s) || !(s >= 0)) return std::nullopt;
  // The limit is on frames, not seconds: a small frame time makes a short wait a long run.
  const double n = driver_.FramesFor(s);
  // Also negated, so a count that is NaN or infinite is refused instead of run.
  if (!(n <= kMaxFrames)) return TooManyFrames(n);
  driver_.Seconds(s);
  return CommandResult{};
}

// The driver's method is a template argument, so each pointer command gets a function of the plain
// handler type the table stores, all from one body. Both numbers are parsed before the driver is
// called: a bad Y leaves the input untouched.
template <void (SceneDriver::*Act)(float, float)>
std::optional<CommandResult> CommandInterpreter::Point(const Words& w) {
  float x, y;
  if (w.size() != 2 || !ParseFraction(w[0], x) || !ParseFraction(w[1], y)) return std::nullopt;
  (driver_.*Act)(x, y);
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::Swipe(const Words& w) {
  SwipeDirection d;
  if (w.size() != 1 || !ParseSwipeDirection(w[0], d)) return std::nullopt;
  driver_.Swipe(d);
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::KeyPress(const Words& w) {
  if (w.size() != 1) return std::nullopt;
  // "shift+left" holds Shift over the press, as a roll is keyed.
  const bool shift = w[0].size() > 6 && w[0].compare(0, 6, "shift+") == 0;
  // "shift+left" gives the name left with Shift held. The bare "shift+" is not longer than the
  // prefix, so it is looked up whole as a key name.
  const std::string name = shift ? w[0].substr(6) : w[0];
  Key k;
  if (!ParseKeyName(name, k)) return Fail("unknown key: " + w[0]);
  driver_.PressKey(k, shift);
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::RightClick(const Words& w) {
  if (!w.empty()) return std::nullopt;
  driver_.RightClick();
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::StateCommand(const Words& w) {
  if (w.size() > 1) return std::nullopt;
  CommandResult r;
  nlohmann::json s = State();
  if (w.empty()) {
    // The whole tree is answered under "state", a single member under "value".
    r.data["state"] = std::move(s);
    return r;
  }
  const nlohmann::json* v = FindPath(s, w[0]);
  if (!v) return Fail("no state member " + w[0]);
  // Copied into the result, since `v` points into the local tree that ends with this call.
  r.data["value"] = *v;
  return r;
}

std::optional<CommandResult> CommandInterpreter::LogCommand(const Words& w) {
  if (!w.empty()) return std::nullopt;
  CommandResult r;
  // The note goes last because the lines it counts came after the ones kept.
  if (droppedLogLines_ > 0)
    logLines_.push_back("(" + std::to_string(droppedLogLines_) + " further lines were not kept)");
  r.data["lines"] = logLines_;
  // Cleared once copied, so the next `log` starts where this one ended.
  logLines_.clear();
  droppedLogLines_ = 0;
  return r;
}

std::optional<CommandResult> CommandInterpreter::Video(const Words& w) {
  VideoOutcome outcome;
  // An unknown outcome word gets the usage; a scene that will not take the script gets an error of
  // its own.
  if (w.size() != 1 || !ParseVideoOutcome(w[0], outcome)) return std::nullopt;
  if (!driver_.scene().ScriptVideo(outcome)) return Fail("the rewarded-video network cannot be scripted");
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::Screenshot(const Words& w) {
  if (w.size() != 1) return std::nullopt;
  // The function comes from SetScreenshot, which the window runner calls; a run that sets none
  // ends here.
  if (!screenshot_) return Fail("screenshot needs a window (start with --window)");
  std::string error;
  if (!screenshot_(w[0], error)) return Fail(error);
  return CommandResult{};
}

// What a window's focus loss or a phone's background event sends, and the way back.
std::optional<CommandResult> CommandInterpreter::Background(const Words& w) {
  if (!w.empty()) return std::nullopt;
  driver_.scene().EnterBackground();
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::Foreground(const Words& w) {
  if (!w.empty()) return std::nullopt;
  driver_.scene().EnterForeground();
  return CommandResult{};
}

// Ends the session: once `quit_` is set, Execute refuses every further command, a second `quit`
// included, so ApplicationQuit runs once through here. The flag in the result tells the caller
// this answer from an ordinary success.
std::optional<CommandResult> CommandInterpreter::Quit(const Words& w) {
  if (!w.empty()) return std::nullopt;
  if (!quit_) driver_.scene().ApplicationQuit();
  quit_ = true;
  CommandResult r;
  r.quit = true;
  return r;
}

// Name drops the quotes Split kept, so a button whose name has blanks can be pressed.
std::optional<CommandResult> CommandInterpreter::Press(const Words& w) {
  if (w.size() != 1) return std::nullopt;
  std::string error;
  if (!driver_.Press(Name(w[0]), error)) return Fail(error);
  return CommandResult{};
}

std::optional<CommandResult> CommandInterpreter::Inspect(const Words& w) {
  if (w.size() != 1) return std::nullopt;
  const std::string name = Name(w[0]);
  // The shown object of that name when there is one, else the first of that name.
  SceneObject* found = nullptr;
  driver_.scene().ForEachObject([&](SceneObject& o) {
    if (o.name() != name) return;
    // An inactive match gives way to the first active one, which then stays. With a hidden, a
    // shown and another shown object of one name, the second is taken.
    if (!found || (!found->activeInHierarchy() && o.activeInHierarchy())) found = &o;
  });
  if (!found) return Fail("no object named " + name);
  CommandResult r;
  r.data["object"] = InspectObject(*found);
  return r;
}

std::optional<CommandResult> CommandInterpreter::Sounds(const Words& w) {
  if (!w.empty()) return std::nullopt;
  CommandResult r;
  r.data["sounds"] = std::move(sounds_);
  if (droppedSounds_ > 0) r.data["dropped"] = droppedSounds_;
  // The move above leaves the JSON value null. Without this reset, a report with no new sounds
  // would show null instead of an empty list.
  sounds_ = nlohmann::json::array();
  droppedSounds_ = 0;
  return r;
}

std::optional<CommandResult> CommandInterpreter::Vibrations(const Words& w) {
  if (!w.empty()) return std::nullopt;
  const Device& device = driver_.scene().device();
  const std::vector<int> kept = device.vibrations();  // the latest, oldest first
  const uint64_t total = device.vibrationCount();
  // With 10 seen before, 15 in total and only the latest 3 kept, 5 are new, 3 are shown and 2 are
  // reported as dropped.
  const uint64_t fresh = total - vibrationsSeen_;
  // Requests older than the device's log were not kept: they are counted, as `sounds` does.
  const size_t shown = static_cast<size_t>(std::min<uint64_t>(fresh, kept.size()));
  CommandResult r;
  r.data["vibrations"] = std::vector<int>(kept.end() - static_cast<std::ptrdiff_t>(shown), kept.end());
  if (fresh > shown) r.data["dropped"] = fresh - shown;
  // Moves to the total, not just past those shown, so the dropped ones are not counted again next
  // time.
  vibrationsSeen_ = total;
  return r;
}

std::optional<CommandResult> CommandInterpreter::Buttons(const Words& w) {
  if (!w.empty()) return std::nullopt;
  Scene& scene = driver_.scene();
  std::vector<Ui::TappableButton> list;
  scene.ui().TappableButtons(list);
  CommandResult r;
  // Set before the loop, so a screen without buttons answers an empty list.
  r.data["buttons"] = nlohmann::json::array();
  for (const auto& b : list)
    r.data["buttons"].push_back(
        {{"name", b.button->gameObject().name()}, {"rect", ScreenFractions(b.screenRect, scene.input())}});
  return r;
}

std::optional<CommandResult> CommandInterpreter::Texts(const Words& w) {
  if (!w.empty()) return std::nullopt;
  driver_.scene().ui().UpdateLayout();
  CommandResult r;
  r.data["texts"] = TextsJson(driver_.scene());
  return r;
}

// Compares one state member with a value. The value's depth and the operator are checked before
// the state is built, so a malformed line fails the same way whatever the game is doing.
std::optional<CommandResult> CommandInterpreter::Expect(const Words& w) {
  if (w.size() < 3) return std::nullopt;
  const std::string& path = w[0];
  const std::string& op = w[1];
  std::string valueText = w[2];
  // The words are joined with one blank each, so a bare text loses its longer runs of blanks; a
  // quoted one is a single word and keeps them.
  for (size_t i = 3; i < w.size(); ++i) valueText += " " + w[i];
  // Reading, comparing and printing a value recurse once a level: a deep one would end the game.
  if (NestingDepth(valueText) > kMaxValueDepth)
    return Fail("the value nests deeper than " + std::to_string(kMaxValueDepth) + " levels");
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
    // For an absent member and null, only == holds; != fails, and the ordering operators have
    // nothing to compare.
    if (op == "==") return CommandResult{};
    if (op == "!=") return Fail("expected " + path + " != null, got no member");
    return Fail("cannot order an absent member");
  }

  bool holds;
  if (actual->is_number() && expected.is_number()) {
    // Both sides are compared as doubles, so 3 equals 3.0; whole numbers beyond 2^53 may be
    // rounded first.
    double a = actual->get<double>(), e = expected.get<double>();
    holds = op == "=="   ? a == e
            : op == "!=" ? a != e
            : op == "<"  ? a < e
            : op == "<=" ? a <= e
            : op == ">"  ? a > e
                         : a >= e;
  } else if (op == "==" || op == "!=") {
    // For != the right side is false, so the line holds when the two values differ. Values of
    // different types are unequal: the string "10" and the number 10 fail == and pass !=.
    holds = (*actual == expected) == (op == "==");
  } else {
    return Fail("cannot order " + std::string(actual->type_name()) + " and " + expected.type_name());
  }
  if (holds) return CommandResult{};
  CommandResult r = Fail("expected " + path + " " + op + " " + expected.dump() + ", got " + actual->dump());
  // The value also goes out as JSON beside the error text, so a caller need not parse the message.
  r.data["actual"] = *actual;
  return r;
}

}  // namespace sl::app
