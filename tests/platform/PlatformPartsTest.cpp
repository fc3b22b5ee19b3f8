// The front end's parts that need no window: markup, meshes, composited labels, frame figures,
// sound recipes and the translation of window events into the engine's input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/util/Log.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/LabelAtlas.h"
#include "platform/sdl/MeshFactory.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/SoundSynth.h"

namespace sl::sdl {
namespace {

std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

TEST(RichText, RunsCarryBoldColourAndSize) {
  std::vector<StyledRun> runs;
  ParseRichText("Hi <b>big <color=#ff0000>red</color></b> <size=20>s</size>", true, runs);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(Utf8(runs[0].text), "Hi ");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(Utf8(runs[1].text), "big ");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_FALSE(runs[1].color.has_value());
  EXPECT_EQ(Utf8(runs[2].text), "red");
  EXPECT_TRUE(runs[2].bold);
  ASSERT_TRUE(runs[2].color.has_value());
  EXPECT_EQ(*runs[2].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[4].size, 20);
  EXPECT_EQ(Utf8(runs[4].text), "s");
}

TEST(RichText, BrokenMarkupStaysVisible) {
  struct Case {
    const char* markup;
    const char* shown;
  } cases[] = {
      {"a < b", "a < b"},                                  // a lone '<'
      {"x</b>y", "x</b>y"},                                // an end tag without its start
      {"<color=nope>z</color>", "<color=nope>z</color>"},  // a colour that is not one
      {"<size=-3>q", "<size=-3>q"},                        // a size that is not one
  };
  for (const auto& c : cases) {
    std::vector<StyledRun> runs;
    ParseRichText(c.markup, true, runs);
    std::string all;
    for (const auto& r : runs) all += Utf8(r.text);
    EXPECT_EQ(all, c.shown) << c.markup;
  }
  std::vector<StyledRun> plain;
  ParseRichText("<b>x</b>", false, plain);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(Utf8(plain[0].text), "<b>x</b>");
}

TEST(RichText, DecodesUtf8AndReplacesBadBytes) {
  EXPECT_EQ(DecodeUtf8("Fase ação"), std::u32string(U"Fase ação"));
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b"),
            std::u32string(U"a\uFFFDb"));
  EXPECT_EQ(DecodeUtf8("\xc3"), std::u32string(U"\uFFFD"));  // cut short
}

TEST(MeshFactory, EveryTriangleWindsOutwardAndIndicesAreInRange) {
  for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s) {
    auto shape = static_cast<MeshShape>(s);
    MeshData m = BuildMesh(shape);
    ASSERT_FALSE(m.indices.empty()) << s;
    // Bevelled parts take their shape from the radius they are drawn with: a flat, wide box here.
    if (shape == MeshShape::BevelFaces || shape == MeshShape::BevelEdges || shape == MeshShape::BevelChamfer)
      for (MeshVertex& v : m.vertices) {
        Vec3 p = BevelledPosition(v, BevelFraction({2, 0.5f, 1}, 0.2f));
        v.px = p.x;
        v.py = p.y;
        v.pz = p.z;
      }
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int agree = 0, total = 0, empty = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                       &c = m.vertices[m.indices[i + 2]];
      Vec3 n = Vec3::Cross(Vec3{b.px - a.px, b.py - a.py, b.pz - a.pz},
                           Vec3{c.px - a.px, c.py - a.py, c.pz - a.pz});
      if (n.SqrLength() < 1e-12f) {
        ++empty;
        continue;
      }
      ++total;
      if (Vec3::Dot(n, Vec3{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz}) > 0) ++agree;
    }
    // Culling relies on this: a single reversed triangle shows as a hole.
    EXPECT_EQ(agree, total) << "shape " << s;
    // A triangle without area draws nothing and still costs the rasteriser its set-up.
    EXPECT_EQ(empty, 0) << "shape " << s;
  }
}

// A label's image is its glyphs as they would cover drawn one by one, with a clear texel round them.
class LabelAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!glyphs_.Load(error)) GTEST_SKIP() << error;
  }
  std::vector<PlacedGlyph> Lay(const char* text, float px) {
    std::vector<StyledRun> runs;
    ParseRichText(text, true, runs);
    TextStyle style;
    style.fontSize = px;
    style.wrap = false;
    std::vector<PlacedGlyph> out;
    layout_.Layout(runs, style, 0, 0, 0, 0, 1, out);
    return out;
  }
  /// The label's texel at layout pixel (x, y) (y up, the texel's lower-left corner).
  static int Texel(const LabelAtlas& atlas, const LabelAtlas::Image& im, float x, float y) {
    const int col = static_cast<int>(std::lround(im.u0 * LabelAtlas::kWidth + (x - im.x0)));
    const int row = static_cast<int>(std::lround(im.v0 * LabelAtlas::kHeight + (im.y1 - y - 1)));
    return atlas.pixels()[static_cast<size_t>(row) * LabelAtlas::kWidth + static_cast<size_t>(col)];
  }
  GlyphAtlas glyphs_;
  TextLayout layout_{glyphs_};
};

TEST_F(LabelAtlasTest, ImageHoldsTheGlyphsCoverageAndAClearBorder) {
  LabelAtlas atlas;
  const auto laid = Lay("1000047", 24);
  ASSERT_EQ(laid.size(), 7u);
  LabelAtlas::Slot slot;
  LabelAtlas::Image im;
  ASSERT_TRUE(atlas.Place(laid, glyphs_, slot, im));
  ASSERT_TRUE(atlas.Holds(slot));
  // The quad covers the glyphs' boxes exactly, as drawing them one by one did.
  float minX = laid[0].x0, maxY = laid[0].y1;
  for (const PlacedGlyph& g : laid) {
    minX = std::min(minX, g.x0);
    maxY = std::max(maxY, g.y1);
  }
  EXPECT_EQ(im.x0, minX);
  EXPECT_EQ(im.y1, maxY);
  // Expected: every glyph's bitmap blended over the others, a + b - ab, and round them (just
  // outside the quad) a ring of clear texels for the filter.
  const int w = static_cast<int>(std::lround(im.x1 - im.x0)),
            h = static_cast<int>(std::lround(im.y1 - im.y0));
  int covered = 0;
  for (int y = -1; y <= h; ++y)
    for (int x = -1; x <= w; ++x) {
      const float lx = im.x0 + static_cast<float>(x), ly = im.y0 + static_cast<float>(y);
      int want = 0;
      for (const PlacedGlyph& g : laid) {
        if (lx < g.x0 || lx >= g.x1 || ly < g.y0 || ly >= g.y1) continue;
        const int sx = static_cast<int>(std::lround(g.u0 * GlyphAtlas::kSize + (lx - g.x0)));
        const int sy = static_cast<int>(std::lround(g.v0 * GlyphAtlas::kSize + (g.y1 - ly - 1)));
        const int s = glyphs_.pixels()[static_cast<size_t>(sy) * GlyphAtlas::kSize + static_cast<size_t>(sx)];
        want = want + s - (want * s + 127) / 255;
      }
      ASSERT_EQ(Texel(atlas, im, lx, ly), want) << "at " << x << "," << y;
      covered += want > 0 ? 1 : 0;
    }
  EXPECT_GT(covered, 7 * 20) << "the digits left no mark";
}

TEST_F(LabelAtlasTest, ChangedTextStaysInItsRoomWhileItFitsAndAFullAtlasEmptiesNextFrame) {
  LabelAtlas atlas;
  LabelAtlas::Slot slot;
  LabelAtlas::Image im;
  ASSERT_TRUE(atlas.Place(Lay("1000000", 24), glyphs_, slot, im));
  const LabelAtlas::Slot first = slot;
  ASSERT_TRUE(atlas.Place(Lay("999990", 24), glyphs_, slot, im));  // narrower: the same room
  EXPECT_EQ(slot.x, first.x);
  EXPECT_EQ(slot.y, first.y);
  EXPECT_EQ(Texel(atlas, im, im.x1 + 2, im.y0 + 4), 0) << "the longer text's last digit is left behind";
  ASSERT_TRUE(atlas.Place(Lay("1000000", 48), glyphs_, slot, im));  // larger: new room
  EXPECT_TRUE(slot.x != first.x || slot.y != first.y);
  // Fill the atlas with large labels: one finally finds no room and the caller draws it by glyphs.
  std::vector<LabelAtlas::Slot> others(4000);
  size_t placed = 0;
  while (placed < others.size() && atlas.Place(Lay("88888888", 96), glyphs_, others[placed], im)) ++placed;
  ASSERT_LT(placed, others.size());
  EXPECT_FALSE(atlas.Place(Lay("1", 12), glyphs_, others.back(), im)) << "no room until the next frame";
  EXPECT_TRUE(atlas.Holds(slot));
  atlas.BeginFrame();
  EXPECT_EQ(atlas.resets(), 1);
  EXPECT_FALSE(atlas.Holds(slot)) << "every label places itself again";
  EXPECT_TRUE(atlas.Place(Lay("1000000", 24), glyphs_, slot, im));
  EXPECT_FALSE(atlas.Place({}, glyphs_, slot, im)) << "an empty text has no image";
}

// The flat faces and either set of rounded edges close up: every edge of one triangle is the edge
// of exactly one other, run the other way, so no crack shows between the parts.
TEST(MeshFactory, BevelledFacesAndEitherRoundingMakeAClosedSurface) {
  const Vec3 fraction = BevelFraction({2, 0.5f, 1}, 0.2f);
  for (MeshShape rounding : {MeshShape::BevelEdges, MeshShape::BevelChamfer}) {
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;  // directed: count
    for (MeshShape part : {MeshShape::BevelFaces, rounding}) {
      MeshData m = BuildMesh(part);
      auto at = [&](uint16_t i) {
        Vec3 p = BevelledPosition(m.vertices[i], fraction);
        return std::array<float, 3>{p.x, p.y, p.z};
      };
      for (size_t i = 0; i < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) ++edges[{at(m.indices[i + k]), at(m.indices[i + (k + 1) % 3])}];
    }
    int open = 0;
    for (const auto& [edge, count] : edges) {
      auto back = edges.find({edge.second, edge.first});
      if (count != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << "rounding " << static_cast<int>(rounding);
  }
}

// The rounding is the mesh's bevel in its own units on every edge, however long the edges are.
TEST(MeshFactory, BevelledBoxHonoursTheRadiusOnEveryAxis) {
  struct Case {
    Vec3 size;
    float bevel, expected;
  };
  const Case cases[] = {{{2.0f, 0.8f, 2.6f}, 0.15f, 0.15f},  // the tank's hull
                        {{1, 1, 1}, 0.0f, 0.0f},             // no rounding: a plain box
                        {{0.5f, 0.6f, 2.9f}, 0.4f, 0.25f}};  // held to half the smallest edge
  for (const Case& c : cases) {
    Vec3 f = BevelFraction(c.size, c.bevel);
    for (MeshShape shape : {MeshShape::BevelFaces, MeshShape::BevelEdges, MeshShape::BevelChamfer})
      for (const MeshVertex& v : BuildMesh(shape).vertices) {
        Vec3 u = BevelledPosition(v, f);
        Vec3 p{u.x * c.size.x, u.y * c.size.y, u.z * c.size.z};
        Vec3 half = c.size * 0.5f;
        // Each vertex lies `expected` away from the inner box, along its normal.
        Vec3 inner{std::clamp(p.x, -half.x + c.expected, half.x - c.expected),
                   std::clamp(p.y, -half.y + c.expected, half.y - c.expected),
                   std::clamp(p.z, -half.z + c.expected, half.z - c.expected)};
        EXPECT_NEAR((p - inner).Length(), c.expected, 1e-4f) << c.size.x << " " << c.bevel;
        EXPECT_LE(std::fabs(p.x), half.x + 1e-4f);
        EXPECT_LE(std::fabs(p.y), half.y + 1e-4f);
        EXPECT_LE(std::fabs(p.z), half.z + 1e-4f);
        if (c.expected > 0) {
          Vec3 out = (p - inner).Normalized();
          EXPECT_NEAR(Vec3::Dot(out, Vec3{v.nx, v.ny, v.nz}), 1, 1e-4f);
        }
      }
  }
}

TEST(FrameStats, MedianAndNearestRankPercentile) {
  FrameStats stats;
  for (int i = 1; i <= 20; ++i) stats.Add(i, i % 2 ? 3 : 5);
  FrameSummary s = stats.Summarise();
  EXPECT_EQ(s.frames, 20);
  EXPECT_DOUBLE_EQ(s.medianMs, 10.5);
  EXPECT_DOUBLE_EQ(s.p95Ms, 19);
  EXPECT_DOUBLE_EQ(s.meanDrawCalls, 4);
  EXPECT_EQ(s.maxDrawCalls, 5);
  EXPECT_EQ(FrameStats{}.Summarise().frames, 0);
}

TEST(SoundSynth, NoteNames) {
  EXPECT_NEAR(NoteFrequency("A4"), 440, 0.01);
  EXPECT_NEAR(NoteFrequency("C4"), 261.63, 0.01);
  EXPECT_NEAR(NoteFrequency("C#5"), 554.37, 0.01);
  EXPECT_NEAR(NoteFrequency("Bb3"), 233.08, 0.01);
  EXPECT_EQ(NoteFrequency("-"), 0);
  EXPECT_EQ(NoteFrequency("H2"), 0);
  EXPECT_EQ(NoteFrequency("C"), 0);
}

TEST(SoundSynth, ToneHasItsLengthPitchAndEnvelope) {
  SynthClip clip;
  std::string error;
  ASSERT_TRUE(SynthesiseRecipe(
      R"({"layers":[{"wave":"sine","freq":441,"duration":0.5,"attack":0.01,"release":0.1}]})", clip, error))
      << error;
  EXPECT_NEAR(clip.seconds(), 0.5f, 0.001f);
  // Zero crossings going up: one per cycle of 441 Hz over the half second.
  int crossings = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i)
    if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
  EXPECT_NEAR(crossings, 220, 3);
  EXPECT_LT(std::abs(clip.samples.front()), 200);  // the attack starts from silence
  EXPECT_LT(std::abs(clip.samples.back()), 200);   // and the release ends in it
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 8000);
}

// Bad recipes fail with the file and the field path, and never throw (a JSON type error used to
// escape and close the window at start).
TEST(SoundSynth, BadRecipesNameTheFileAndTheFieldPath) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {"[1]", "sounds/hit.json: expected an object, found a list"},
      {"{", "sounds/hit.json: not valid JSON"},
      {R"({"layers":[]})", "sounds/hit.json: layers: expected a non-empty list"},
      {R"({"volume":"loud","layers":[{}]})", "sounds/hit.json: volume: expected a number, found a text"},
      {R"({"layers":[{"wave":3}]})",
       "sounds/hit.json: layers[0].wave: expected one of sine, square, saw, triangle, noise"},
      {R"({"layers":[{"wave":"organ"}]})", "sounds/hit.json: layers[0].wave: expected one of"},
      {R"({"layers":[{},{"freq":-5}]})", "sounds/hit.json: layers[1].freq: must be above 0"},
      {R"({"layers":[{},{"vibrato":[6,"x"]}]})", "sounds/hit.json: layers[1].vibrato[1]: expected a number"},
      {R"({"layers":[{"notes":["C4","Q9"]}]})", "sounds/hit.json: layers[0].notes[1]: bad note \"Q9\""},
      {R"({"layers":[{"notes":["C4",5]}]})", "sounds/hit.json: layers[0].notes[1]: expected a text"},
      {R"({"layers":[{"duration":"long"}]})", "sounds/hit.json: layers[0].duration: expected a number"},
      {R"({"layers":[{"repeat":0}]})",
       "sounds/hit.json: layers[0].repeat: expected a whole number from 1 to 1000"},
      {R"({"layers":[{"start":1e30}]})", "sounds/hit.json: layers[0].start: must be between 0 and 300"},
      {R"({"layers":[{"repeat":1000,"every":200}]})", "sounds/hit.json: layers[0]: the layer ends after 300"},
      {R"({"length":1e9,"layers":[{}]})", "sounds/hit.json: length: must be between 0 and 300"},
      {R"({"layers":[7]})", "sounds/hit.json: layers[0]: expected an object, found a number"},
  };
  for (const auto& c : cases) {
    SynthClip clip;
    std::string error;
    EXPECT_FALSE(SynthesiseRecipe("sounds/hit.json", c.json, clip, error)) << c.json;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << " -> " << error;
  }
}

// A malformed recipe in the folder is logged with its path and skipped; the others still load.
TEST(SoundSynth, AFolderSkipsMalformedRecipes) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("sixlanes-sounds-" + std::to_string(::getpid())) / "sounds";
  fs::create_directories(folder);
  std::ofstream(folder / "bad.json") << R"({"volume": "loud", "layers": [{"wave": 3}]})";
  std::ofstream(folder / "good.json") << R"({"layers": [{"duration": 0.1}]})";
  sl::LogCapture log;
  auto clips = SynthesiseFolder(folder);
  fs::remove_all(folder.parent_path());
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].first, "good");
  EXPECT_TRUE(log.Contains(sl::LogLevel::Error, "sounds/bad.json: volume: expected a number, found a text"));
  EXPECT_TRUE(log.ContainsFragment("sounds/bad.json: layers[0].wave: expected one of"));
}

TEST(SoundSynth, EveryClipTheGameNamesHasARecipe) {
  auto clips = SynthesiseFolder(SIXLANES_SOURCE_CONTENT_DIR "/sounds");
  const char* names[] = {"button_click",
                         "options_plus_minus",
                         "skill_buy",
                         "level_up",
                         "victory",
                         "gameOver",
                         "shieldUp",
                         "shieldDown",
                         "flamethrowerStart",
                         "flamethrowerMiddle",
                         "laserStart",
                         "shoot",
                         "hit",
                         "enemy_explosion",
                         "power_up",
                         "tank_engine",
                         "music"};
  for (const char* n : names) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& p) { return p.first == n; });
    ASSERT_NE(it, clips.end()) << n;
    EXPECT_GT(it->second.samples.size(), 1000u) << n;
  }
  auto music = std::find_if(clips.begin(), clips.end(), [](const auto& p) { return p.first == "music"; });
  EXPECT_NEAR(music->second.seconds(), 8.0f, 0.001f);  // a loop must have its exact length
}

class Translator : public ::testing::Test {
 protected:
  Translator() : input(540, 960), tr(input) { tr.SetScreen(1080, 1920, 540, 960); }  // high-DPI x2
  void EndFrame() { input.EndFrame(); }
  Input input;
  InputTranslator tr;
};

TEST_F(Translator, WheelScrollsUpForPositiveYWhateverTheSystemDirection) {
  tr.MouseWheel(0, 1, false);
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 1));
  EndFrame();
  tr.MouseWheel(1, 2, true);  // "natural" scrolling reports the turn reversed
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(-1, -2));
}

TEST_F(Translator, MouseIsPrimaryPointerAndATouchWhileHeld) {
  tr.MouseButton(1, true, 100, 200);
  EXPECT_TRUE(input.GetMouseButtonDown(Input::kPrimary));
  EXPECT_EQ(input.mousePosition(), Vec2(200, 1920 - 400));  // window units to pixels, y flipped
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EndFrame();
  tr.MouseMove(150, 200);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(100, 0));
  tr.MouseButton(1, false, 150, 200);
  EXPECT_TRUE(input.GetMouseButtonUp(Input::kPrimary));
  EndFrame();
  EXPECT_EQ(input.touchCount(), 0);
  tr.MouseMove(10, 10);  // moving without a button is no touch
  EXPECT_EQ(input.touchCount(), 0);
  tr.MouseButton(3, true, 10, 10);
  EXPECT_TRUE(input.GetMouseButtonDown(Input::kSecondary));
  EXPECT_FALSE(input.GetMouseButton(Input::kPrimary));
}

TEST_F(Translator, FingersAreTouchesAndTheFirstIsThePrimaryPointer) {
  tr.FingerDown(777, 0.25f, 0.5f);
  tr.FingerDown(888, 0.75f, 0.5f);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(270, 960));
  EXPECT_NE(input.GetTouch(0).fingerId, input.GetTouch(1).fingerId);
  EXPECT_TRUE(input.GetMouseButtonDown(Input::kPrimary));
  EXPECT_EQ(input.mousePosition(), Vec2(270, 960));
  EndFrame();
  tr.FingerUp(888, 0.75f, 0.5f);
  EXPECT_TRUE(input.GetMouseButton(Input::kPrimary));  // the second finger is not the pointer
  tr.FingerUp(777, 0.25f, 0.5f);
  EXPECT_TRUE(input.GetMouseButtonUp(Input::kPrimary));
}

// Keys only go into the key state; what they do is the game's mapping, which scripts share. A
// lane key that tapped a screen half here pressed whatever button lay there (Play in the menu).
TEST_F(Translator, KeysGoOnlyIntoTheKeyStateAndF11IsTheWindows) {
  const Key keys[] = {Key::Left, Key::D, Key::Space, Key::Escape, Key::Q};
  for (Key k : keys) {
    EXPECT_EQ(tr.KeyEvent(k, true, false, false), KeyAction::None);
    EXPECT_TRUE(input.GetKeyDown(k));
  }
  EXPECT_EQ(tr.KeyEvent(Key::Right, true, true, false), KeyAction::None);  // Shift+Right too
  EXPECT_FALSE(input.GetMouseButton(Input::kPrimary));
  EXPECT_EQ(input.touchCount(), 0);
  EndFrame();
  tr.KeyEvent(Key::Left, true, false, true);  // auto-repeat is no new press
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
  tr.KeyEvent(Key::Left, false, false, false);
  EXPECT_TRUE(input.GetKeyUp(Key::Left));
  EXPECT_EQ(tr.KeyEvent(Key::F11, true, false, false), KeyAction::ToggleFullscreen);
  EXPECT_EQ(tr.KeyEvent(Key::F11, false, false, false), KeyAction::None);
}

}  // namespace
}  // namespace sl::sdl
