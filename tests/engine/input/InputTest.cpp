#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace sl {
namespace {

// down / held / up of one button or key as one comparable value.
struct Edges {
  bool down, held, up;
  bool operator==(const Edges&) const = default;
};
// Lets a failed comparison print the three flags by name; it has to be in the namespace of Edges
// for the test library to find it.
std::ostream& operator<<(std::ostream& os, Edges e) {
  return os << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}
Edges Button(const Input& in, int b) {
  return {in.GetMouseButtonDown(b), in.GetMouseButton(b), in.GetMouseButtonUp(b)};
}
Edges KeyEdges(const Input& in, Key k) { return {in.GetKeyDown(k), in.GetKey(k), in.GetKeyUp(k)}; }

constexpr Edges kIdle{false, false, false};
// A press also counts as held in its first frame, while a release does not count as held.
constexpr Edges kDown{true, true, false};
constexpr Edges kHeld{false, true, false};
constexpr Edges kUp{false, false, true};

// Lists the touches in index order, each followed by a space, so expected strings end in a space
// too. With no touches the result is empty.
std::string Phases(const Input& in) {
  std::string s;
  for (int i = 0; i < in.touchCount(); ++i) {
    const Touch& t = in.GetTouch(i);
    // Indexed by the numeric value of TouchPhase, so the names must keep the order of the enum.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    s += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + " ";
  }
  return s;
}

TEST(Input, ButtonEdgesOverFramesForEachButton) {
  // The last check of the loop takes 1 - b as the other button, which relies on the two ids being
  // 0 and 1.
  for (int b : {Input::kPrimary, Input::kSecondary}) {
    SCOPED_TRACE(b);
    Input in(540, 960);
    in.PointerDown(b, {10, 20});
    EXPECT_EQ(Button(in, b), kDown);
    EXPECT_EQ(in.mousePosition(), Vec2(10, 20));
    in.EndFrame();
    EXPECT_EQ(Button(in, b), kHeld);
    in.EndFrame();
    EXPECT_EQ(Button(in, b), kHeld);
    in.PointerUp(b, {30, 40});
    EXPECT_EQ(Button(in, b), kUp);
    EXPECT_EQ(in.mousePosition(), Vec2(30, 40));
    in.EndFrame();
    EXPECT_EQ(Button(in, b), kIdle);
    // The other button never moved.
    EXPECT_EQ(Button(in, 1 - b), kIdle);
  }
}

TEST(Input, PressAndReleaseWithinOneFrameShowsBothEdges) {
  Input in(540, 960);
  in.PointerDown(Input::kPrimary, {5, 5});
  // The release is not lost but waits for the next frame; until then the button still reads as
  // held.
  in.PointerUp(Input::kPrimary, {5, 5});
  EXPECT_EQ(Button(in, Input::kPrimary), kDown) << "down (and held) in the frame of the tap";
  in.EndFrame();
  EXPECT_EQ(Button(in, Input::kPrimary), kUp) << "up in the next frame";
  in.EndFrame();
  EXPECT_EQ(Button(in, Input::kPrimary), kIdle);
}

TEST(Input, RepeatedDownWhileHeldIsNotANewPress) {
  Input in(540, 960);
  in.KeyDown(Key::Space);
  in.EndFrame();
  in.KeyDown(Key::Space);  // auto-repeat from the front end
  EXPECT_EQ(KeyEdges(in, Key::Space), kHeld);
  in.KeyUp(Key::Space);
  // Must not queue another release: the frame after the up has to be idle, not a second up.
  in.KeyUp(Key::Space);  // a stray second release
  EXPECT_EQ(KeyEdges(in, Key::Space), kUp);
  in.EndFrame();
  EXPECT_EQ(KeyEdges(in, Key::Space), kIdle);
}

TEST(Input, KeysAreIndependent) {
  Input in(540, 960);
  in.KeyDown(Key::Left);
  in.EndFrame();
  in.KeyDown(Key::Right);
  // Both events arrive in the same frame, yet each key shows only its own edge.
  in.KeyUp(Key::Left);
  EXPECT_EQ(KeyEdges(in, Key::Left), kUp);
  EXPECT_EQ(KeyEdges(in, Key::Right), kDown);
  EXPECT_EQ(KeyEdges(in, Key::Escape), kIdle);
  in.EndFrame();
  EXPECT_EQ(KeyEdges(in, Key::Left), kIdle);
  EXPECT_EQ(KeyEdges(in, Key::Right), kHeld);
}

TEST(Input, ReleaseAllForgetsHeldState) {
  Input in(540, 960);
  in.KeyDown(Key::A);
  in.PointerDown(Input::kSecondary, {1, 1});
  in.TouchBegin(3, {1, 1});
  in.EndFrame();
  // Held keys, buttons and touches vanish without an up edge or an Ended phase, so the game does
  // not take this for a release by the player.
  in.ReleaseAll();
  EXPECT_EQ(KeyEdges(in, Key::A), kIdle);
  EXPECT_EQ(Button(in, Input::kSecondary), kIdle);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, OutOfRangeButtonsReadAsIdle) {
  Input in(540, 960);
  in.PointerDown(-1, {1, 2});
  // Tests the first id past the end, as -1 tests the one before the start; both the events and the
  // queries must check the range.
  in.PointerDown(Input::kButtons, {1, 2});
  EXPECT_EQ(Button(in, -1), kIdle);
  EXPECT_EQ(Button(in, Input::kButtons), kIdle);
  EXPECT_EQ(in.mousePosition(), Vec2(1, 2)) << "the position still follows the pointer";
}

TEST(Input, TouchPhasesFromBeganToGone) {
  Input in(540, 960);
  in.TouchBegin(7, {100, 100});
  EXPECT_EQ(Phases(in), "7:Began ");
  in.EndFrame();
  EXPECT_EQ(Phases(in), "7:Stationary ") << "no movement reported";
  in.TouchMove(7, {110, 95});
  // Deltas are (10, -5) and (10, -5), together (20, -10), while the position is simply the latest
  // one.
  in.TouchMove(7, {120, 90});
  EXPECT_EQ(Phases(in), "7:Moved ");
  EXPECT_EQ(in.GetTouch(0).position, Vec2(120, 90));
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(20, -10)) << "moves within a frame add up";
  in.EndFrame();
  EXPECT_EQ(Phases(in), "7:Stationary ");
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));
  in.TouchEnd(7, {125, 90});
  EXPECT_EQ(Phases(in), "7:Ended ");
  EXPECT_EQ(in.GetTouch(0).position, Vec2(125, 90));
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ACancelledTouchEndsWithoutAnUpEdgeOfThePrimaryButton) {
  // Cancelled later than it began: Canceled at once, the button let go with no up edge.
  Input in(540, 960);
  in.TouchBegin(2, {10, 10});
  in.EndFrame();
  // This is the only finger, so it also drives the primary button. The up edge is checked again
  // after EndFrame to show that it is not merely delayed.
  in.TouchCancel(2, {12, 10});
  EXPECT_EQ(Phases(in), "2:Canceled ");
  EXPECT_FALSE(in.GetMouseButton(Input::kPrimary));
  EXPECT_FALSE(in.GetMouseButtonUp(Input::kPrimary));
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButtonUp(Input::kPrimary));

  // Began and cancelled in one frame: Began now, Canceled next, and never an up.
  in.TouchBegin(3, {10, 10});
  // The button is let go one frame later along with the touch, so the down edge is still seen.
  in.TouchCancel(3, {10, 10});
  EXPECT_EQ(Phases(in), "3:Began ");
  EXPECT_TRUE(in.GetMouseButtonDown(Input::kPrimary));
  in.EndFrame();
  EXPECT_EQ(Phases(in), "3:Canceled ");
  EXPECT_FALSE(in.GetMouseButton(Input::kPrimary));
  EXPECT_FALSE(in.GetMouseButtonUp(Input::kPrimary));
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);

  // A second finger's cancel leaves the primary pointer held.
  in.TouchBegin(0, {10, 10});
  // Finger 0 came first and owns the pointer, so the cancel at (90, 90) neither releases the
  // button nor moves the mouse position.
  in.TouchBegin(1, {90, 90});
  in.EndFrame();
  in.TouchCancel(1, {90, 90});
  EXPECT_EQ(Phases(in), "0:Stationary 1:Canceled ");
  EXPECT_TRUE(in.GetMouseButton(Input::kPrimary));
  EXPECT_EQ(in.mousePosition(), Vec2(10, 10));
}

TEST(Input, TouchThatBeganAndEndedInOneFrameIsSeenInBothPhases) {
  Input in(540, 960);
  in.TouchBegin(1, {50, 60});
  in.TouchMove(1, {52, 60});
  // Neither the move nor the end replaces the Began phase within this frame, but the position
  // already is the last one, (55, 60).
  in.TouchEnd(1, {55, 60});
  EXPECT_EQ(Phases(in), "1:Began ") << "the frame sees the touch begin";
  EXPECT_EQ(in.GetTouch(0).position, Vec2(55, 60));
  in.EndFrame();
  EXPECT_EQ(Phases(in), "1:Ended ") << "and sees it end in the next frame";
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, FingersAreTrackedSeparatelyAndIdsCanBeReused) {
  Input in(540, 960);
  in.TouchBegin(0, {10, 10});
  in.EndFrame();
  in.TouchBegin(1, {200, 10});
  in.TouchMove(0, {15, 10});
  EXPECT_EQ(Phases(in), "0:Moved 1:Began ");
  in.EndFrame();
  in.TouchEnd(0, {15, 10});
  EXPECT_EQ(Phases(in), "0:Ended 1:Stationary ");
  in.EndFrame();
  // Touches stay in the order they began: finger 1 moves up to index 0, and the returning finger 0
  // is added behind it. An index is therefore no substitute for the finger id.
  EXPECT_EQ(Phases(in), "1:Stationary ");
  in.TouchBegin(0, {30, 30});  // the id of a finger that has gone comes back as a new touch
  EXPECT_EQ(Phases(in), "1:Stationary 0:Began ");
  in.TouchMove(5, {1, 1});  // never began: ignored
  // Events for unknown ids create no touch, so the count stays at 2.
  in.TouchEnd(6, {1, 1});
  EXPECT_EQ(in.touchCount(), 2);
}

// The primary pointer follows the first finger, so that a tap on a touch screen reads as a click.
TEST(Input, FirstTouchDrivesThePrimaryPointer) {
  Input in(540, 960);
  in.TouchBegin(4, {300, 400});
  EXPECT_EQ(Button(in, Input::kPrimary), kDown);
  EXPECT_EQ(in.mousePosition(), Vec2(300, 400));
  in.EndFrame();
  // Neither a new down edge nor a jump to (10, 10) may follow, though this finger's own touch is
  // tracked.
  in.TouchBegin(9, {10, 10});  // a second finger is not a second press
  in.TouchMove(4, {310, 380});
  EXPECT_EQ(Button(in, Input::kPrimary), kHeld);
  EXPECT_EQ(in.mousePosition(), Vec2(310, 380)) << "the pointer follows the first finger only";
  in.EndFrame();
  in.TouchEnd(9, {10, 10});
  EXPECT_EQ(Button(in, Input::kPrimary), kHeld) << "lifting the second finger releases nothing";
  in.TouchEnd(4, {320, 380});
  EXPECT_EQ(Button(in, Input::kPrimary), kUp);
  in.EndFrame();
  EXPECT_EQ(Button(in, Input::kPrimary), kIdle);
}

TEST(Input, QuickTapOnTouchScreenIsAClickDownThenUp) {
  Input in(540, 960);
  in.TouchBegin(0, {400, 500});
  in.TouchEnd(0, {400, 500});
  // A front end that also sends the pointer events for the same finger changes nothing.
  in.PointerDown(Input::kPrimary, {400, 500});
  // The touch has already pressed the button and queued its release, so this pair counts as
  // repeats. Otherwise a second press or release would appear in the later frames.
  in.PointerUp(Input::kPrimary, {400, 500});
  EXPECT_EQ(Button(in, Input::kPrimary), kDown);
  in.EndFrame();
  EXPECT_EQ(Button(in, Input::kPrimary), kUp);
  in.EndFrame();
  EXPECT_EQ(Button(in, Input::kPrimary), kIdle);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST(Input, WheelNotchesAddUpWithinAFrameAndClearAfterIt) {
  Input in(540, 960);
  in.MouseWheel({0, 1});
  in.MouseWheel({0.5f, 2});
  // The notches are summed per axis: 0 + 0.5 and 1 + 2.
  EXPECT_EQ(in.mouseScrollDelta(), (Vec2{0.5f, 3}));
  in.EndFrame();
  EXPECT_EQ(in.mouseScrollDelta(), (Vec2{0, 0})) << "a wheel turn lasts one frame";
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// A recording hears what comes from outside, and nothing the game makes up for itself: a replay
// makes that again. During playback only the replay's own door lets outside input in.
TEST(InputRecording, ListenerHearsOutsideWritesOnlyAndPlaybackShutsThemOut) {
  Input in(100, 200);
  std::vector<InputEvent> heard;
  in.SetListener([&](const InputEvent& e) { heard.push_back(e); });
  in.PointerDown(Input::kPrimary, {10, 20});
  in.KeyDown(Key::Left);
  in.SetScreenSize(300, 400);
  in.InjectNextFrame([](Input& i) { i.KeyDown(Key::Right); });
  in.SetInsideFrame(true);
  in.PointerMove({5, 5});  // a component moving the pointer during the frame
  in.SetInsideFrame(false);
  in.EndFrame();  // runs the injected press
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], (InputEvent{InputEventKind::PointerDown, Input::kPrimary, {10, 20}}));
  EXPECT_EQ(heard[1], (InputEvent{InputEventKind::KeyDown, static_cast<int32_t>(Key::Left), {}}));
  EXPECT_EQ(heard[2], (InputEvent{InputEventKind::ScreenSize, 0, {300, 400}}));
  EXPECT_TRUE(in.GetKeyDown(Key::Right));
  EXPECT_EQ(in.screenWidth(), 300);

  in.SetPlayback(true);
  in.KeyDown(Key::Space);  // a window's key while a replay plays: ignored, unheard
  EXPECT_FALSE(in.GetKey(Key::Space));
  in.ApplyRecorded({InputEventKind::KeyDown, static_cast<int32_t>(Key::Space), {}});
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  in.InjectNextFrame([](Input& i) { i.KeyDown(Key::Up); });
  in.EndFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Up));  // the game's own input still happens
  EXPECT_EQ(heard.size(), 3u);
  // A recorded event with an id out of range changes nothing.
  in.ApplyRecorded({InputEventKind::KeyDown, 999, {}});
  in.ApplyRecorded({InputEventKind::PointerDown, -4, {}});
}

}  // namespace
}  // namespace sl
