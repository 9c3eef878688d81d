// A frame is drawn only when the screen would change: every change a child can
// see draws the next frame, a still screen draws nothing, and screenshots always
// see the current screen.
#include <functional>

#include "engine/Canvas.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/UiImage.h"
#include "engine/Task.h"
#include "engine/UiText.h"
#include "engine/Camera.h"
#include "tests/EngineFixture.h"

namespace {

// Each test starts from the same settled scene, a blue box and a label on an overlay canvas plus
// one line in the world, and then measures how many of the next frames were really drawn. The
// pointers refer to objects living in the fixture's world, so a test must not use them after
// destroying what they point to.
class DrawOnChange : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& canvas = world().CreateUI("canvas");
    canvas.Add<eng::Canvas>().renderMode = eng::RenderMode::ScreenSpaceOverlay;
    canvas.Get<eng::Canvas>()->Layout();
    box = &world().CreateUI("box", canvas.id());
    // The first three pairs are the two anchors and the pivot, all zero here, so the box is placed
    // by its lower left corner: 100 by 100 from the screen's lower left.
    box->rect() = {{0, 0}, {0, 0}, {0, 0}, {100, 100}};
    box->Add<eng::UiImage>().color = {0, 0, 1, 1};
    label = &world().CreateUI("label", canvas.id()).Add<eng::UiText>();
    label->text = "A";
    line = &world().Create("line").Add<eng::LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    // The new objects themselves cause drawing. These frames use that up, so a count in a test
    // starts from a still screen.
    Frames(3);
  }
  // Frames drawn out of the next n.
  int DrawnIn(int n) {
    // The engine keeps a running total, so only the difference across the n frames counts, and
    // drawing done earlier does not matter.
    auto before = engine->framesDrawn();
    Frames(n);
    return int(engine->framesDrawn() - before);
  }
  eng::GameObject* box = nullptr;
  eng::UiText* label = nullptr;
  eng::LineRenderer* line = nullptr;
};

// The changes run in order on one scene and build on each other: "shown again" needs the box that
// "hidden" switched off, and "object destroyed" looks up the object that "object added" created.
// Reordering the table breaks those pairs.
TEST_F(DrawOnChange, AStillScreenIsNotDrawnAndEveryVisibleChangeIs) {
  EXPECT_EQ(DrawnIn(10), 0) << "nothing moved";
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"moved", [&] { box->SetAnchoredPosition3D({40, 0, 0}); }},
      {"resized", [&] { box->rect().sizeDelta = {120, 100}; }},
      {"recoloured", [&] { box->Get<eng::UiImage>()->color = {1, 0, 0, 1}; }},
      {"hidden", [&] { box->SetActive(false); }},
      {"shown again", [&] { box->SetActive(true); }},
      {"new text", [&] { label->text = "B"; }},
      {"bigger text", [&] { label->fontSize = 60; }},
      {"line point moved", [&] { line->SetPosition(1, {3, 1, 0}); }},
      {"camera moved", [&] { engine->camera().position.x += 1; }},
      {"object added", [&] { world().CreateUI("other", world().Find("canvas")).Add<eng::UiImage>(); }},
      {"object destroyed", [&] { world().Destroy(world().Find("other")); }},
  };
  for (const Change& c : changes) {
    c.apply();
    // The change must show in the very next frame. The three frames after it must stay undrawn,
    // which catches a change that is never taken as handled and would keep the screen redrawing.
    EXPECT_EQ(DrawnIn(1), 1) << c.what;
    EXPECT_EQ(DrawnIn(3), 0) << "after " << c.what;
  }
}

TEST_F(DrawOnChange, AnythingThatMovesInEveryFrameKeepsTheFramesComing) {
  auto& stars = world().Create("stars").Add<eng::ParticleSystem>();
  stars.emissionRate = 30;
  EXPECT_EQ(DrawnIn(10), 10) << "particles live";
  // This stops new particles only. Those already alive still move and keep frames coming, so the
  // count of zero has to wait until they are gone.
  stars.emissionRate = 0;
  Frames(200);  // the last particles die
  EXPECT_EQ(DrawnIn(5), 0);
}

TEST_F(DrawOnChange, AScreenshotOfAStillFrameIsTheCurrentScreen) {
  Frames(2);
  eng::Image shot;
  // The callback fills a local by reference when the frame runs, so a frame has to pass before the
  // image is read.
  engine->RequestScreenshot([&](const eng::Image& img) { shot = img; });
  EXPECT_EQ(DrawnIn(1), 1) << "a read-back draws the frame it reads";
  eng::RectF r = engine->ScreenRectOf(box->id());
  // The rectangle is measured from the bottom and pixel rows from the top, hence the flip. The box
  // centre (50, 50) is read at row 670, well inside the box, where opaque blue is 0x0000FFFF with
  // red in the highest byte.
  EXPECT_EQ(shot.Pixel(int(r.x + r.w / 2), 720 - int(r.y + r.h / 2)), 0x0000FFFFu) << r.x << "," << r.y << " " << r.w;
  EXPECT_EQ(DrawnIn(2), 0);
  // Nothing in the scene changes here, so the drawn frame can come only from the request.
  engine->RequestRedraw();
  EXPECT_EQ(DrawnIn(1), 1);
}

}  // namespace

namespace {

TEST_F(DrawOnChange, LeavingTheScreenSavesHoldsTheSoundsAndComingBackDrawsAgain) {
  // An unsaved value makes the check below meaningful: the settings can be clean afterwards only
  // if going to the background wrote them.
  engine->settings().SetInt("Probe", 7);
  engine->OnBackground();
  EXPECT_TRUE(engine->audio().paused());
  EXPECT_FALSE(engine->settings().Dirty()) << "saved as the app left the screen";
  engine->OnForeground();
  EXPECT_FALSE(engine->audio().paused());
  EXPECT_EQ(DrawnIn(1), 1) << "the first frame back is drawn";
  EXPECT_EQ(DrawnIn(1), 0);
}

}  // namespace

namespace {

TEST_F(EngineTest, AThousandFinishedLinesFillInOverAFewFramesAndEveryFrameShowsProgress) {
  // The lines form a grid of 40 columns and 25 rows. Each is 99 * 0.002 = 0.198 units long with
  // columns 0.3 apart, so neighbours in a row do not touch and a pixel belongs to one line.
  for (int i = 0; i < 1000; ++i) {
    auto& l = world().Create("stroke").Add<eng::LineRenderer>();
    std::vector<eng::Vec3> pts;
    for (int p = 0; p < 100; ++p) pts.push_back({-6 + float(i % 40) * 0.3f + p * 0.002f, -3 + float(i / 40) * 0.24f, 0});
    l.SetPositions(pts);
    l.SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
    l.finished = true;
  }
  int frames = 0;
  auto drawnBefore = engine->framesDrawn();
  // The remaining work is asked for after a frame has run, so at least one frame always counts.
  // The cap of 600 ends the loop if the work never finishes, and the limit of 120 below then fails
  // the test.
  do {
    Frames(1);
    ++frames;
  } while (engine->linesStillToDraw() && frames < 600);
  EXPECT_GT(frames, 1) << "spread over frames, not all in one";
  EXPECT_LT(frames, 120) << "and done within two seconds";
  EXPECT_EQ(engine->framesDrawn() - drawnBefore, std::uint64_t(frames)) << "every frame shows the next part";
  eng::Image shot;
  engine->RequestScreenshot([&](const eng::Image& img) { shot = img; });
  Frames(1);
  // The first and the last line are both there.
  for (eng::Vec3 p : {eng::Vec3{-6 + 0.1f, -3, 0}, eng::Vec3{-6 + 39 * 0.3f + 0.1f, -3 + 24 * 0.24f, 0}}) {
    // Adding 0.1 samples about the middle of a 0.198 long line. The last line, i = 999, is in
    // column 39 and row 24, so its sample is at (5.8, 2.76) in world units.
    eng::Vec3 s = engine->camera().WorldToScreenPoint(p);
    EXPECT_EQ(shot.Pixel(int(s.x), 719 - int(s.y)), 0xFF0000FFu) << p.x << "," << p.y;
  }
}

}  // namespace

namespace {

// A still page under a box that moves in every frame.
struct MovingOverStill {
  eng::GameObject* box = nullptr;
  // Takes the engine as a parameter so that the same scene can be built in two engines and their
  // pictures compared.
  explicit MovingOverStill(eng::Engine& e) {
    auto& canvas = e.world().CreateUI("canvas");
    canvas.Add<eng::Canvas>().renderMode = eng::RenderMode::ScreenSpaceCamera;
    canvas.Get<eng::Canvas>()->Layout();
    auto& page = e.world().CreateUI("page", canvas.id());
    page.rect() = {{0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}, {0, 0}};
    page.Add<eng::UiImage>().color = {1, 0.9f, 0.6f, 1};
    for (int i = 0; i < 20; ++i) {
      auto& l = e.world().Create("stroke").Add<eng::LineRenderer>();
      l.SetPositions({{-5 + float(i) * 0.5f, -2, 0}, {-4 + float(i) * 0.5f, 2, 0}});
      l.SetColors({0.2f, 0.4f, 1, 1}, {1, 0.2f, 0.4f, 1});
      l.sortingLayerName = "Layer2";
      l.finished = true;
    }
    auto& overlay = e.world().CreateUI("overlay");
    overlay.Add<eng::Canvas>();
    overlay.Get<eng::Canvas>()->Layout();
    box = &e.world().CreateUI("box", overlay.id());
    box->rect() = {{0, 0}, {0, 0}, {0, 0}, {80, 80}};
    // Half transparent, so the page and strokes below show through and an error in the composed
    // part would change pixels under the box too.
    box->Add<eng::UiImage>().color = {0, 0.6f, 0, 0.5f};
  }
};

eng::Image ShotAfter(eng::Engine& e) {
  eng::Image shot;
  e.RequestScreenshot([&](const eng::Image& img) { shot = img; });
  e.Frame(1.0f / 60.0f);
  return shot;
}

TEST_F(EngineTest, TheStillPartOfTheFrameComposedOnceLooksExactlyAsDrawnAnew) {
  MovingOverStill scene(*engine);
  for (int f = 0; f < 10; ++f) {  // the box moves; the page and strokes are composed once
    scene.box->SetAnchoredPosition3D({float(f) * 30, 100, 0});
    Frames(1);
  }
  scene.box->SetAnchoredPosition3D({400, 100, 0});
  eng::Image composed = ShotAfter(*engine);

  eng::Log quiet;
  quiet.SetEcho(false);
  eng::EngineDesc d;
  // A folder of its own keeps the second engine's data apart from that of the fixture's engine.
  d.dataDir = dir_->path() / "fresh";
  auto fresh = eng::Engine::Create(d, quiet);
  MovingOverStill again(*fresh);
  again.box->SetAnchoredPosition3D({400, 100, 0});
  eng::Image direct = ShotAfter(*fresh);  // its very first frame: nothing composed yet
  // Must stop the test on a mismatch, because the loop below uses one index for both buffers.
  ASSERT_EQ(composed.rgba.size(), direct.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < composed.rgba.size(); ++i) differing += composed.rgba[i] != direct.rgba[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace

namespace {

// Reads the screen at the end of the frame it starts in, as the painting snapshot does.
class EndOfFrameReader : public eng::Component {
  CC_COMPONENT(EndOfFrameReader)
 public:
  bool drawn = false;
  void Start() override { engine().StartCoroutine(*this, Read()); }
  eng::Task Read() {
    co_await eng::EndOfFrame{};
    drawn = engine().frameDrawn();
  }
};

TEST_F(DrawOnChange, AFrameWithASequenceWaitingForItsEndIsDrawn) {
  EXPECT_EQ(DrawnIn(3), 0);
  // The reader has nothing visible, so the sequence waiting for the end of the frame is the only
  // reason to draw.
  auto& reader = world().Create("reader").Add<EndOfFrameReader>();
  Frames(1);
  EXPECT_TRUE(reader.drawn) << "the screen it reads back is the current one, even in a window";
}

}  // namespace
