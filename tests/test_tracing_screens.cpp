// The tracing scene on the screens it is played on: strokes stay with the
// character they were started on whatever the buttons do, the character's picture
// lies where strokes can reach, the guide letter stands out from the board, and
// the pencil rows leave the raised pencil room.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <map>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "strokes/DrawLine.h"
#include "tracing/DrawManager.h"
#include "tracing/SceneLayout.h"
#include "tracing/TraceGameUICanvasScript.h"
#include "tests/TapTargets.h"
#include "tests/TracingFit.h"
#include "ui/PaintBrushAnimation.h"

namespace {

using eng::RectF;
using eng::Vec2;

struct ScreenSize {
  int w, h;
};
constexpr ScreenSize kSizes[] = {{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}};

std::string SizeName(ScreenSize s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

void Open(GameHarness& h, int id) {
  h.e().settings().SetInt(keys::TracingingGameImageId, id);
  h.Load("TracingGame");
  h.Frames(2);
}

DrawManager& Manager(GameHarness& h) { return *h.Get<DrawManager>("DrawManager"); }

// Every file of the data folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> Files(GameHarness& h) {
  std::map<std::string, std::vector<std::uint8_t>> out;
  for (const auto& entry : std::filesystem::directory_iterator(h.dataDir()))
    if (entry.is_regular_file() && entry.path().filename().string().rfind("Line", 0) == 0)
      out[entry.path().filename().string()] = *h.e().data().ReadAll(entry.path().filename().string());
  return out;
}

size_t StrokesOnScreen(GameHarness& h) {
  size_t n = 0;
  for (eng::ObjectId id : h.world().Snapshot())
    if (auto* o = h.world().Get(id); o && o->activeInHierarchy() && !o->destroyPending() && o->Get<DrawLine>()) ++n;
  return n;
}

// A finger held on a step button for several frames, then lifted, steps the
// character and draws nothing; a stroke in progress when the character changes
// (by whatever path) is dropped, never written into the next character's files.
TEST(TracingStrokes, AStrokeIsKeptOnlyWithTheCharacterItWasStartedOn) {
  struct Case {
    const char* what;
    const char* button;  // held on screen; empty: the change comes while drawing
    void (DrawManager::*change)();
    char16_t after;
  };
  const Case cases[] = {
      {"next held", "NextButton", nullptr, u'E'},
      {"previous held", "PrevButton", nullptr, u'C'},
      {"next while drawing", "", &DrawManager::DisplayNextCharacter, u'E'},
      {"previous while drawing", "", &DrawManager::DisplayPreviousCharacter, u'C'},
      {"case while drawing", "", &DrawManager::ChangeCharacterCase, u'd'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h;
    Open(h, TGID_D);
    h.Drag(h.PointIn("DrawArea", 0.3f, 0.5f), h.PointIn("DrawArea", 0.6f, 0.5f));  // one stroke D keeps
    const auto before = Files(h);
    ASSERT_EQ(StrokesOnScreen(h), 1u);
    if (*c.button) {
      Vec2 p = h.PointIn(c.button);
      h.Down(p);
      for (int i = 0; i < 8; ++i) h.Move(p + Vec2{float(i % 2), 0});
      h.Up(p);
    } else {
      h.Down(h.PointIn("DrawArea", 0.4f, 0.3f));
      for (int i = 1; i <= 4; ++i) h.Move(h.PointIn("DrawArea", 0.4f + 0.05f * float(i), 0.3f));
      (Manager(h).*c.change)();
      for (int i = 1; i <= 4; ++i) h.Move(h.PointIn("DrawArea", 0.6f, 0.3f + 0.05f * float(i)));
      h.Up(h.PointIn("DrawArea", 0.6f, 0.5f));
    }
    h.Frames(2);
    EXPECT_EQ(Manager(h).CurrentCharacter, c.after);
    EXPECT_EQ(Files(h), before) << "no stroke file changed";
    EXPECT_EQ(StrokesOnScreen(h), 0u) << "D's stroke left with D, and nothing new was drawn";
  }
}

bool Inside(RectF in, RectF out) {
  return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.Right() <= out.Right() + 0.5f &&
         in.Top() <= out.Top() + 0.5f;
}

// Letters whose glyph fills only the x-height, half their picture.
bool XHeightLetter(char16_t c) { return std::u16string_view(u"acemnorsuvwxz").find(c) != std::u16string_view::npos; }

// Every character on the screens of the table, as a phone and as the desktop shows
// them: its glyph (the picture's opaque pixels, where the scene puts the picture)
// lies wholly where strokes can reach, and on the desktop it takes at least half
// the screen's height (x-height letters 0.35); a phone gives it the height above
// the banner strip.
class TracingOnScreen : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(TracingOnScreen, EveryGlyphIsLargeAndLiesWhereStrokesCanGo) {
  for (eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Android}) {
    GameHarness h({.width = GetParam().w, .height = GetParam().h, .platform = platform});
    const float above = float(GetParam().h) - ui::BannerStripPx(ui::UnitsOf(h.e()));
    float smallest = 1;
    auto check = [&] {
      const char16_t c = Manager(h).CurrentCharacter;
      const std::string label = h.Get<eng::UiText>("DisplayText")->text;
      const RectF glyph = tracingfit::GlyphOnScreen(h.e());
      ASSERT_GT(glyph.h, 0) << label;
      EXPECT_TRUE(Inside(glyph, tracing_layout::StrokeRegion(h.Rect("DrawArea")))) << label;
      const float share = glyph.h / above;
      if (platform == eng::Platform::Desktop) EXPECT_GE(share, XHeightLetter(c) ? 0.35f : 0.5f) << label;
      if (!XHeightLetter(c)) smallest = std::min(smallest, share);
    };
    Open(h, TGID_A);
    for (int i = TGID_A; i <= TGID_Z; ++i) {
      check();
      Manager(h).ChangeCharacterCase();
      check();  // lower case, descenders and all
      Manager(h).DisplayNextCharacter();
    }
    Open(h, TGID_1);
    for (int i = TGID_1; i <= TGID_10; ++i) {
      check();
      Manager(h).DisplayNextCharacter();
    }
    std::printf("  %s %s: the smallest tall glyph is %.3f of the height above the strip\n",
                SizeName(GetParam()).c_str(), eng::PlatformName(platform), smallest);
  }
}

// Relative luminance and contrast, as the accessibility guidelines define them.
double Luminance(std::uint32_t rgba) {
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  double r = ((rgba >> 24) & 255) / 255.0, g = ((rgba >> 16) & 255) / 255.0, b = ((rgba >> 8) & 255) / 255.0;
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST_P(TracingOnScreen, TheGuideLetterStandsOutFromTheBoard) {
  GameHarness h({.width = GetParam().w, .height = GetParam().h});
  Open(h, TGID_H);  // straight bars: outline and fill both wide enough to sample
  eng::Image shot = h.Screenshot();
  ASSERT_FALSE(shot.Empty());
  const RectF letter = tracingfit::GlyphOnScreen(h.e());
  const RectF face = tracing_layout::StrokeRegion(h.Rect("DrawArea"));  // inside the frame, beside the glyph
  const int H = shot.height;
  const double board = Luminance(shot.Pixel(int(face.x + 2), H - 1 - int(face.y + face.h / 2)));
  // Along a row through the letter's middle: the darkest pixel is the outline,
  // the commonest one that is neither board nor outline is the fill.
  std::map<std::uint32_t, int> seen;
  double outline = 1;
  const int y = H - 1 - int(letter.y + letter.h * 0.75f);
  for (int x = int(letter.x); x < int(letter.Right()); ++x) {
    std::uint32_t p = shot.Pixel(x, y) | 0xFF;
    outline = std::min(outline, Luminance(p));
    ++seen[p];
  }
  std::uint32_t fill = 0;
  int most = 0;
  for (auto [p, n] : seen)
    if (Contrast(Luminance(p), board) > 1.2 && Luminance(p) > outline + 0.05 && n > most) most = n, fill = p;
  EXPECT_GE(Contrast(outline, board), 3.0) << "outline against the board";
  ASSERT_NE(fill, 0u) << "a fill was found";
  EXPECT_GT(Luminance(fill), outline) << "the fill is lighter than the outline";
}

// Pencil rows: a raised pencil's neighbours are the ones beside it in its own row,
// and with any pencil raised nothing reaches the banner strip or the board.
TEST_P(TracingOnScreen, APencilRaisedInAnyRowStaysClearOfItsNeighboursTheStripAndTheBoard) {
  for (eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Android}) {
    SCOPED_TRACE(eng::PlatformName(platform));
    GameHarness h({.width = GetParam().w, .height = GetParam().h, .platform = platform});
    Open(h, TGID_A);
    h.Wait(0.5);
    auto& bar = *h.Get<TraceGameUICanvasScript>("TracingGameUICanvas");
    const int perRow = bar.PencilsPerRow;
    EXPECT_TRUE(perRow >= 1 && perRow <= 7);
    const ui::Units u = ui::UnitsOf(h.e());
    const float strip = ui::BannerStripPx(u);
    const RectF area = h.Rect("DrawArea"), screen{0, 0, float(u.width), float(u.height)};
    for (int n : {7, 8, 14, 2, 5}) {
      SCOPED_TRACE("pencil " + std::to_string(n));
      h.TapObject("Pencil" + std::to_string(n));
      h.Wait(0.5);
      ASSERT_FLOAT_EQ(h.Object("Pencil" + std::to_string(n) + "Picture")->localScale().x, 1.5f);
      BrushNeighbours around = NeighboursInRow(n - 1, 14, perRow);
      auto* anim = h.Get<PaintBrushAnimation>("TracingGameUICanvas");
      EXPECT_EQ(anim->PreviousBrush, around.previous >= 0 ? bar.PaintBrushes[size_t(around.previous)] : eng::ObjectId{});
      EXPECT_EQ(anim->NextBrush, around.next >= 0 ? bar.PaintBrushes[size_t(around.next)] : eng::ObjectId{});
      // The pictures, raised and stepped aside, as well as the cells.
      for (int k = 1; k <= 14; ++k) {
        const std::string name = "Pencil" + std::to_string(k);
        for (const std::string& part : {name, name + "Picture"}) {
          RectF r = h.Rect(part);
          EXPECT_GE(r.y, strip - 0.5f) << part << " in the strip";
          EXPECT_TRUE(Inside(r, screen)) << part << " off the screen";
          EXPECT_FALSE(taptargets::Overlap(r, area)) << part << " on the board";
        }
        for (int j = k + 1; j <= 14; ++j)
          EXPECT_FALSE(taptargets::Overlap(h.Rect(name + "Picture"), h.Rect("Pencil" + std::to_string(j) + "Picture")))
              << name << " touches pencil " << j;
      }
    }
    // A pencil's picture is at least half as wide as its cell, not a thin stick in it.
    for (int k = 1; k <= 14; ++k) {
      const std::string name = "Pencil" + std::to_string(k);
      EXPECT_GE(h.Rect(name + "Picture").w, 0.5f * h.Rect(name).w - 0.5f) << name;
    }
    // The label card is ready to be tapped: at least 44 dp each way. Nor do the card
    // and the main pencil's badge cover any of the board.
    EXPECT_GE(u.Dp(h.Rect("LetterCard").w), ui::kMinTargetDp - 0.5f);
    EXPECT_GE(u.Dp(h.Rect("LetterCard").h), ui::kMinTargetDp - 0.5f);
    for (const char* piece : {"LetterCard", "MainPencilBadge"}) EXPECT_FALSE(taptargets::Overlap(h.Rect(piece), area)) << piece;
    // Reset stands well away from every pencil: a child reaching for one does not wipe the letter.
    const RectF reset = h.Rect("ResetButton");
    const float room = u.Px(16);
    for (int k = 1; k <= 14; ++k) {
      RectF r = h.Rect("Pencil" + std::to_string(k));
      float dx = std::max({0.f, r.x - reset.Right(), reset.x - r.Right()});
      float dy = std::max({0.f, r.y - reset.Top(), reset.y - r.Top()});
      EXPECT_GE(std::hypot(dx, dy), room) << "pencil " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TracingOnScreen, ::testing::ValuesIn(kSizes),
                         [](const auto& p) { return SizeName(p.param); });

// The screens a drawing is opened on again: every size, other densities, the phones.
struct Screen {
  const char* what;
  int w, h;
  float dpi;  // 0: the usual one for the size
  eng::Platform platform;
};
const Screen kScreens[] = {
    {"480x320", 480, 320, 0, eng::Platform::Desktop},
    {"854x480", 854, 480, 0, eng::Platform::Desktop},
    {"1280x720", 1280, 720, 0, eng::Platform::Desktop},
    {"1920x1080", 1920, 1080, 0, eng::Platform::Desktop},
    {"2560x1600", 2560, 1600, 0, eng::Platform::Desktop},
    {"1024x768", 1024, 768, 0, eng::Platform::Desktop},
    {"1280x720 at 160 dpi", 1280, 720, 160, eng::Platform::Desktop},
    {"1280x720 at 480 dpi", 1280, 720, 480, eng::Platform::Desktop},
    {"480x320 on a phone", 480, 320, 0, eng::Platform::Android},
    {"1024x768 on a tablet", 1024, 768, 0, eng::Platform::IPhonePlayer},
};

GameHarness::Options On(const Screen& s) { return {.width = s.w, .height = s.h, .platform = s.platform, .dpi = s.dpi}; }

// A point at a fraction of the letter's picture, on screen.
Vec2 OnLetter(GameHarness& h, Vec2 f) {
  const RectF r = h.Rect("AlphabetLetter");
  return {r.x + f.x * r.w, r.y + f.y * r.h};
}

void ExpectNear(Vec2 got, Vec2 want, float within, const std::string& what) {
  EXPECT_LE(std::hypot(got.x - want.x, got.y - want.y), within)
      << what << " at (" << got.x << ", " << got.y << "), not (" << want.x << ", " << want.y << ")";
}

// A stroke drawn over A's left leg at 1280 x 720 comes back over the same part of
// the picture wherever the drawing is opened again.
TEST(TracingStrokes, AStrokeStaysOnItsPictureAtEverySizeAndDensity) {
  GameHarness h;
  Open(h, TGID_A);
  h.Drag(OnLetter(h, {0.27f, 0.2f}), OnLetter(h, {0.45f, 0.75f}));
  h.Frames(2);
  const auto drawn = tracingfit::StrokesOnLetter(h.e());
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_GE(drawn[0].size(), 5u);
  const eng::Image& a = tracingfit::Picture(h.e(), h.Get<eng::UiImage>("AlphabetLetter")->sprite.path);
  for (Vec2 p : drawn[0]) ASSERT_TRUE(tracingfit::OpaqueAt(a, p)) << "drawn on A's leg";
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.what);
    h.Restart(On(s));
    Open(h, TGID_A);
    const auto again = tracingfit::StrokesOnLetter(h.e());
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].size(), drawn[0].size());
    for (size_t i = 0; i < drawn[0].size(); ++i) ExpectNear(again[0][i], drawn[0][i], 0.04f, "point " + std::to_string(i));
  }
}

// Stroke files written at 1280 x 720 by the build before the letter followed the
// layout: A's left leg and its bar, dragged between these screen points over that
// build's 485 px letter square at (397.5, 205). They land on the same part of A,
// on its ink, on every screen.
TEST(TracingStrokes, StrokesSavedByTheEarlierLayoutStayOnTheirLetter) {
  auto old = [](float x, float y) { return Vec2{(x - 397.5f) / 485, (y - 205) / 485}; };
  const Vec2 ends[2][2] = {{old(528, 302), old(616, 569)}, {old(592, 389), old(688, 389)}};
  const std::filesystem::path fixture = CC_SOURCE_DIR "/tests/fixtures/strokes-1280x720";
  GameHarness h;
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.what);
    h.Restart(On(s));
    for (const auto& f : std::filesystem::directory_iterator(fixture))
      std::filesystem::copy_file(f.path(), h.dataDir() / f.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    Open(h, TGID_A);
    const auto strokes = tracingfit::StrokesOnLetter(h.e());
    ASSERT_EQ(strokes.size(), 2u);
    const eng::Image& a = tracingfit::Picture(h.e(), h.Get<eng::UiImage>("AlphabetLetter")->sprite.path);
    for (size_t k = 0; k < 2; ++k) {
      ASSERT_FALSE(strokes[k].empty());
      ExpectNear(strokes[k].front(), ends[k][0], 0.04f, "stroke " + std::to_string(k) + " from");
      ExpectNear(strokes[k].back(), ends[k][1], 0.04f, "stroke " + std::to_string(k) + " to");
      for (Vec2 p : strokes[k]) EXPECT_TRUE(tracingfit::OpaqueAt(a, p)) << "off A at (" << p.x << ", " << p.y << ")";
    }
  }
}

TEST(TracingStrokes, NeighboursAreTheOnesBesideABrushInItsOwnRow) {
  struct Case {
    int index, perRow, previous, next;
  };
  const Case cases[] = {{0, 14, -1, 1}, {13, 14, 12, -1}, {6, 14, 5, 7},  {6, 7, 5, -1},
                        {7, 7, -1, 8},  {13, 7, 12, -1},  {3, 7, 2, 4},   {0, 0, -1, 1}};
  for (const Case& c : cases) {
    BrushNeighbours n = NeighboursInRow(c.index, 14, c.perRow);
    EXPECT_EQ(n.previous, c.previous) << c.index << " in rows of " << c.perRow;
    EXPECT_EQ(n.next, c.next) << c.index << " in rows of " << c.perRow;
  }
}

}  // namespace
