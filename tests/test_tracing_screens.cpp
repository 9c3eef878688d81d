// The tracing scene on the screens it is played on: strokes stay with the
// character they were started on whatever the buttons do, the character's picture
// lies where strokes can reach, the guide letter stands out from the board, and
// the pencil rows leave the raised pencil room.
#include <gtest/gtest.h>

#include <cmath>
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

// The picture as drawn: its rectangle narrowed to the sprite's proportions.
RectF DrawnPicture(GameHarness& h) {
  RectF r = h.Rect("AlphabetLetter");
  eng::Vec2 size = h.Get<eng::UiImage>("AlphabetLetter")->sprite.size;
  if (size.x <= 0 || size.y <= 0) return r;
  float k = std::min(r.w / size.x, r.h / size.y);
  return {r.x + (r.w - size.x * k) / 2, r.y + (r.h - size.y * k) / 2, size.x * k, size.y * k};
}

bool Inside(RectF in, RectF out) {
  return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.Right() <= out.Right() + 0.5f &&
         in.Top() <= out.Top() + 0.5f;
}

class TracingOnScreen : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(TracingOnScreen, EveryCharactersPictureLiesWhereStrokesCanGo) {
  GameHarness h({.width = GetParam().w, .height = GetParam().h});
  auto check = [&] {
    const std::string label = h.Get<eng::UiText>("DisplayText")->text;
    ASSERT_TRUE(h.Get<eng::UiImage>("AlphabetLetter")->sprite) << label;
    const RectF region = tracing_layout::StrokeRegion(h.Rect("DrawArea"));
    EXPECT_TRUE(Inside(DrawnPicture(h), region)) << label;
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
  const RectF area = h.Rect("DrawArea"), letter = DrawnPicture(h);
  const int H = shot.height;
  const double board = Luminance(shot.Pixel(int(area.x + 4), H - 1 - int(area.y + area.h / 2)));
  // Along a row through the letter's middle: the darkest pixel is the outline,
  // the commonest one that is neither board nor outline is the fill.
  std::map<std::uint32_t, int> seen;
  double outline = 1;
  const int y = H - 1 - int(letter.y + letter.h * 0.7f);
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
TEST_P(TracingOnScreen, APencilRaisedInEitherRowStaysClearOfItsNeighboursTheStripAndTheBoard) {
  GameHarness h({.width = GetParam().w, .height = GetParam().h});
  Open(h, TGID_A);
  h.Wait(0.5);
  auto& bar = *h.Get<TraceGameUICanvasScript>("TracingGameUICanvas");
  const int perRow = bar.PencilsPerRow;
  EXPECT_TRUE(perRow == 14 || perRow == 7);
  const float strip = ui::BannerStripPx(ui::UnitsOf(h.e()));
  for (int n : {7, 8, 14, 2}) {
    SCOPED_TRACE("pencil " + std::to_string(n));
    h.TapObject("Pencil" + std::to_string(n));
    h.Wait(0.5);
    ASSERT_FLOAT_EQ(h.Object("Pencil" + std::to_string(n))->localScale().x, 1.5f);
    BrushNeighbours around = NeighboursInRow(n - 1, 14, perRow);
    auto* anim = h.Get<PaintBrushAnimation>("TracingGameUICanvas");
    EXPECT_EQ(anim->PreviousBrush, around.previous >= 0 ? bar.PaintBrushes[size_t(around.previous)] : eng::ObjectId{});
    EXPECT_EQ(anim->NextBrush, around.next >= 0 ? bar.PaintBrushes[size_t(around.next)] : eng::ObjectId{});
    const RectF board = h.Rect("BoardFrame");
    for (int k = 1; k <= 14; ++k) {
      RectF r = h.Rect("Pencil" + std::to_string(k));
      EXPECT_GE(r.y, strip - 0.5f) << "pencil " << k << " in the strip";
      EXPECT_LE(r.Top(), board.y + 0.5f) << "pencil " << k << " on the board";
    }
  }
  // Nor do the label card and the main pencil's badge cover any of the board.
  const RectF area = h.Rect("DrawArea");
  for (const char* piece : {"LetterCard", "MainPencilBadge"}) {
    RectF r = h.Rect(piece);
    bool apart = r.Right() <= area.x + 0.5f || r.x >= area.Right() - 0.5f || r.Top() <= area.y + 0.5f ||
                 r.y >= area.Top() - 0.5f;
    EXPECT_TRUE(apart) << piece << " over the drawing area";
  }
  // Reset stands well away from every pencil: a child reaching for one does not wipe the letter.
  const RectF reset = h.Rect("ResetButton");
  const float room = ui::UnitsOf(h.e()).Px(16);
  for (int k = 1; k <= 14; ++k) {
    RectF r = h.Rect("Pencil" + std::to_string(k));
    float dx = std::max({0.f, r.x - reset.Right(), reset.x - r.Right()});
    float dy = std::max({0.f, r.y - reset.Top(), reset.y - r.Top()});
    EXPECT_GE(std::hypot(dx, dy), room) << "pencil " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TracingOnScreen, ::testing::ValuesIn(kSizes),
                         [](const auto& p) { return SizeName(p.param); });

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
