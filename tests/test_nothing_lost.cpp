// Nothing a child draws is lost on the way out: a save that failed is retried at
// every save point (and kept in memory while it fails), a stroke in progress is
// ended and saved by every way out, and the snapshot shows the whole page as the
// child saw it, also when the game stops or goes to the background.
#include <gtest/gtest.h>

#include <any>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "engine/FileFaults.h"
#include "engine/FloatListCodec.h"
#include "engine/ImageOps.h"
#include "engine/ParticleSystem.h"
#include "engine/Png.h"
#include "painting/PaintingGameDrawManager.h"
#include "painting/PaintingGameUICanvasScript.h"
#include "strokes/DrawLine.h"
#include "strokes/StrokeFiles.h"
#include "tracing/DrawManager.h"
#include "ui/Snapshot.h"

namespace {

using eng::Vec2;

class NothingLost : public ::testing::Test {
 public:  // the tables' steps reach in
  // A new process on an empty data folder.
  void FreshStart() {
    for (const auto& entry : std::filesystem::directory_iterator(h.dataDir())) std::filesystem::remove_all(entry.path());
    h.Restart();
  }
  void OpenPicture(int id) {
    h.e().settings().SetInt(keys::PaintingGameImageId, id);
    h.Load("PaintingGame");
    h.Frames(2);
  }
  void OpenCharacter(int id) {
    h.e().settings().SetInt(keys::TracingingGameImageId, id);
    h.Load("TracingGame");
    h.Frames(2);
  }
  void Stroke(float fy) { h.Drag(h.PointIn("DrawArea", 0.3f, fy), h.PointIn("DrawArea", 0.7f, fy), 6); }
  // A finger down and moving on the page, not lifted.
  void StrokeInProgress(float fy) {
    h.Down(h.PointIn("DrawArea", 0.3f, fy));
    for (int i = 1; i <= 4; ++i) h.Move(h.PointIn("DrawArea", 0.3f + 0.1f * float(i), fy));
  }
  // What the disk holds, read as a new process would.
  size_t OnDisk(const std::string& name) {
    eng::Log quiet;
    auto bytes = eng::DataDir(h.dataDir(), quiet, eng::DataDir::Temporaries::Keep).ReadAll(name);
    auto lists = bytes ? eng::DecodeFloatLists(*bytes) : std::nullopt;
    return lists ? lists->size() : 0;
  }
  size_t OnScreen() {
    size_t n = 0;
    for (eng::ObjectId id : h.world().Snapshot())
      if (auto* o = h.world().Get(id); o && o->activeInHierarchy() && !o->destroyPending() && o->Get<DrawLine>()) ++n;
    return n;
  }
  void Fail(const char* plan) {
    auto parsed = eng::ParseFileFault(plan);
    ASSERT_TRUE(parsed) << plan;
    h.e().data().SetFaultHook(eng::MakeFileFaultHook(*parsed));
  }
  void FailAlways(const std::string& name) {
    h.e().data().SetFaultHook([name](eng::FileStep step, std::string_view file) {
      return step == eng::FileStep::BeforeWrite && file == name ? ENOSPC : 0;
    });
  }
  size_t LinesStartingWith(const std::string& prefix) {
    size_t n = 0;
    for (const std::string& line : h.log.Lines()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  using Stars = PaintingGameDrawManager::SnapshotStars;
  // The stars in the last snapshot: carried past the scene's end, or still held by
  // the scene when it did not end (stopped, or sent to the background).
  Stars StarsOfLastSnapshot() {
    std::any carried = h.e().TakeCarriedObject(PaintingGameDrawManager::kCarriedSnapshotStars);
    if (const auto* stars = std::any_cast<Stars>(&carried)) return *stars;
    auto* dm = h.Get<PaintingGameDrawManager>("PaintingGameDrawManager");
    return dm ? dm->snapshotStars() : Stars{};
  }
  // The page as the files give it back, fully drawn, with `stars` burst again and
  // played as far as they had, cut to the picture.
  eng::Image ReopenedPage(int id, const Stars& stars = {}) {
    OpenPicture(id);
    eng::Image screen;
    h.e().RequestScreenshot([&](const eng::Image& img) { screen = img; });
    h.Frames(1);
    while (h.e().linesStillToDraw()) {
      h.e().RequestScreenshot([&](const eng::Image& img) { screen = img; });
      h.Frames(1);
    }
    if (stars.shown) {
      h.Get<PaintingGameDrawManager>("PaintingGameDrawManager")->ReplayStars(stars);
      for (std::uint64_t f = 0; f < stars.frames; ++f) {
        if (f + 1 == stars.frames) h.e().RequestScreenshot([&](const eng::Image& img) { screen = img; });
        h.Frames(1);
      }
    }
    return eng::CropScreenRect(screen, PaintingGameDrawManager::SnapshotRect(h.e(), h.Find("MainImage")));
  }
  std::optional<eng::Image> Snapshot(const std::string& name) {
    eng::Log quiet;
    auto bytes = eng::DataDir(h.dataDir(), quiet, eng::DataDir::Temporaries::Keep).ReadAll(name + ".png");
    return bytes ? eng::DecodePng(*bytes) : std::nullopt;
  }
  PaintingGameUICanvasScript& Toolbar() { return *h.Get<PaintingGameUICanvasScript>("PaintingGameUICanvas"); }
  GameHarness h;
};

// Every way out of the painting scene, with a stroke still under the finger or
// a save that failed: afterwards the files hold every stroke the child saw, and
// the snapshot is the page the files give back.
TEST_F(NothingLost, EveryWayOutOfAPaintingKeepsEveryStrokeAndItsSnapshot) {
  struct Exit {
    const char* name;
    std::function<void(NothingLost&)> leave;
  };
  const Exit exits[] = {
      {"back button", [](NothingLost& t) { t.Toolbar().OnPrevButtonClicked(); t.h.Frames(1); }},
      {"home button", [](NothingLost& t) { t.Toolbar().loadHome(); t.h.Frames(1); }},
      {"back key", [](NothingLost& t) { t.h.Back(); }},
      {"window closed", [](NothingLost& t) { t.h.e().Quit(); }},
      {"to the background", [](NothingLost& t) { t.h.e().OnBackground(); }},
  };
  struct Situation {
    const char* name;
    std::function<void(NothingLost&)> make;
  };
  const Situation situations[] = {
      {"stroke in progress", [](NothingLost& t) {
         t.Stroke(0.3f);
         t.h.Wait(2.5);  // its stars are gone
         t.StrokeInProgress(0.6f);
       }},
      {"failed save", [](NothingLost& t) {
         t.Fail("before-write LineDataXapple 2 nospace");
         t.Stroke(0.3f);
         t.Stroke(0.6f);
         t.h.Wait(2.5);  // the stars are gone before the way out
       }},
      {"stars still bursting", [](NothingLost& t) {
         t.Fail("before-write LineDataXapple 2 nospace");
         t.Stroke(0.3f);
         t.Stroke(0.6f);  // its stars show over the picture at the way out, and in its snapshot
       }},
  };
  for (const Exit& exit : exits)
    for (const Situation& situation : situations) {
      SCOPED_TRACE(std::string(exit.name) + ", " + situation.name);
      FreshStart();
      OpenPicture(PGID_2);
      situation.make(*this);
      exit.leave(*this);
      EXPECT_EQ(OnDisk("LineDataXapple"), 2u);
      EXPECT_EQ(OnDisk("LineDataYapple"), 2u);
      EXPECT_EQ(OnDisk("LineColorapple"), 2u);
      auto saved = Snapshot("apple");
      ASSERT_TRUE(saved);
      const Stars stars = StarsOfLastSnapshot();
      EXPECT_EQ(stars.shown, std::string(situation.name) == "stars still bursting");
      h.Restart();
      eng::Image page = ReopenedPage(PGID_2, stars);
      EXPECT_EQ(OnScreen(), 2u);
      EXPECT_EQ(ui::SnapshotDifference(*saved, page), "") << "the snapshot shows the page the files hold, and its stars";
    }
}

// The snapshot holds what the screen shows, the stars of a stroke just finished
// included: the same effect, burst again from its seed and played as many frames
// over the page reopened, gives the snapshot back; another seed, or none, does not.
TEST_F(NothingLost, TheSnapshotHoldsTheStarsTheScreenShows) {
  OpenPicture(PGID_2);
  Stroke(0.5f);
  h.Frames(7);
  auto& dm = *h.Get<PaintingGameDrawManager>("PaintingGameDrawManager");
  ASSERT_TRUE(dm.starShown());
  h.e().OnBackground();  // the snapshot, without leaving
  auto saved = Snapshot("apple");
  ASSERT_TRUE(saved);
  const Stars stars = StarsOfLastSnapshot();
  ASSERT_TRUE(stars.shown);
  EXPECT_GE(stars.frames, 7u);
  Stars otherSeed = stars;
  otherSeed.seed ^= 0x9e3779b97f4a7c15u;
  h.e().OnForeground();
  struct Case {
    const char* what;
    Stars stars;
    bool same;
  };
  for (const Case& c : {Case{"the same stars", stars, true}, Case{"no stars", Stars{}, false},
                        Case{"stars of another seed", otherSeed, false}}) {
    SCOPED_TRACE(c.what);
    h.Restart();
    const eng::Image page = ReopenedPage(PGID_2, c.stars);
    EXPECT_EQ(ui::SnapshotDifference(*saved, page).empty(), c.same) << ui::SnapshotDifference(*saved, page);
  }
}

// A save that fails once, then the next save point: the files end with every
// stroke on screen, in both drawing scenes, across a resize too.
TEST_F(NothingLost, AFailedSaveIsRetriedAtTheNextSavePoint) {
  struct Case {
    const char* what;
    std::function<void(NothingLost&)> open;
    const char* fault;
    std::function<void(NothingLost&)> between;  // after two strokes, before the third
    const char* file;
  };
  const Case cases[] = {
      {"painting, back and again", [](NothingLost& t) { t.OpenPicture(PGID_2); }, "before-write LineDataXapple 2 nospace",
       [](NothingLost& t) { t.h.Back(); t.OpenPicture(PGID_2); }, "LineDataXapple"},
      {"painting, resized", [](NothingLost& t) { t.OpenPicture(PGID_2); }, "before-write LineDataXapple 2 nospace",
       [](NothingLost& t) { ASSERT_TRUE(t.h.e().Resize(1024, 768, 0)); t.h.Frames(2); }, "LineDataXapple"},
      {"painting, redrawn", [](NothingLost& t) { t.OpenPicture(PGID_2); }, "before-write LineDataYapple 2 nospace",
       [](NothingLost& t) { t.h.TapObject("RedrawButton"); }, "LineDataYapple"},
      {"tracing, next and previous", [](NothingLost& t) { t.OpenCharacter(TGID_A); }, "before-write LineDataXAA 2 nospace",
       [](NothingLost& t) {
         t.h.Get<DrawManager>("DrawManager")->DisplayNextCharacter();
         t.h.Get<DrawManager>("DrawManager")->DisplayPreviousCharacter();
         t.h.Frames(1);
       }, "LineDataXAA"},
      {"tracing, case and back", [](NothingLost& t) { t.OpenCharacter(TGID_A); }, "before-write LineColorAA 2 nospace",
       [](NothingLost& t) {
         t.h.Get<DrawManager>("DrawManager")->ChangeCharacterCase();
         t.h.Get<DrawManager>("DrawManager")->ChangeCharacterCase();
         t.h.Frames(1);
       }, "LineColorAA"},
      {"tracing, resized", [](NothingLost& t) { t.OpenCharacter(TGID_A); }, "before-write LineDataXAA 2 nospace",
       [](NothingLost& t) { ASSERT_TRUE(t.h.e().Resize(1024, 768, 0)); t.h.Frames(2); }, "LineDataXAA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStart();
    c.open(*this);
    Fail(c.fault);
    h.log.Clear();
    Stroke(0.3f);
    Stroke(0.5f);
    EXPECT_EQ(LinesStartingWith("DataDir: cannot write"), 1u);
    EXPECT_EQ(OnScreen(), 2u);
    c.between(*this);
    EXPECT_EQ(OnScreen(), 2u) << "the strokes only memory held are still shown";
    Stroke(0.7f);
    EXPECT_EQ(OnScreen(), 3u);
    EXPECT_EQ(OnDisk(c.file), 3u);
    EXPECT_FALSE(h.e().data().HasUnsaved());
  }
}

// While the disk refuses every write, the strokes stay on screen and in memory
// for the whole run, also away from the picture; each save point logs one line
// and tries again, and the first write that gets through stores them all.
TEST_F(NothingLost, WhileSavesKeepFailingTheStrokesStayForTheRun) {
  OpenPicture(PGID_2);
  FailAlways("LineDataXapple");
  Stroke(0.3f);
  Stroke(0.6f);
  h.log.Clear();
  h.TapObject("BackButton");
  EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  EXPECT_EQ(LinesStartingWith("DataDir: cannot write"), 0u) << "said once, at the first refused save";
  EXPECT_EQ(OnDisk("LineDataXapple"), 0u);
  OpenPicture(PGID_2);
  EXPECT_EQ(OnScreen(), 2u);
  h.e().data().SetFaultHook({});
  h.e().Quit();
  EXPECT_EQ(OnDisk("LineDataXapple"), 2u);
  EXPECT_EQ(OnDisk("LineColorapple"), 2u);
  EXPECT_EQ(LinesStartingWith("DataDir: writes work again"), 1u) << "and once more when it clears";
}

// A disk full for a whole visit says so once, not at every save; a disk still
// full when the game ends says in one line what it could not save.
TEST_F(NothingLost, AFullDiskIsSaidOnceAndWhatItCostIsSaidAtTheEnd) {
  OpenPicture(PGID_2);
  h.log.Clear();
  h.e().data().SetFaultHook([](eng::FileStep step, std::string_view) {
    return step == eng::FileStep::BeforeWrite ? ENOSPC : 0;
  });
  for (float fy : {0.2f, 0.4f, 0.6f, 0.8f}) Stroke(fy);
  h.TapObject("BackButton");
  h.Frames(2);
  EXPECT_EQ(LinesStartingWith("DataDir: cannot write"), 1u);
  h.log.Clear();
  h.e().Quit();
  h.Restart();  // the game ends with the disk still full
  std::vector<std::string> told;
  for (const std::string& line : h.log.Lines())
    if (line.find("not saved") != std::string::npos) told.push_back(line);
  ASSERT_EQ(told.size(), 1u);
  for (const char* name : {"LineDataXapple", "LineDataYapple", "LineColorapple", "apple.png"})
    EXPECT_NE(told[0].find(name), std::string::npos) << told[0];
}

// A window too small to lay the screen out in shows the page shrunk: leaving then
// writes no snapshot, keeps the last one and says so.
TEST_F(NothingLost, AWindowTooSmallForTheScreenKeepsTheLastSnapshot) {
  OpenPicture(PGID_2);
  Stroke(0.4f);
  h.TapObject("BackButton");
  h.Frames(2);
  const auto before = Snapshot("apple");
  ASSERT_TRUE(before);
  OpenPicture(PGID_2);
  Stroke(0.6f);
  EXPECT_FALSE(h.e().Resize(1280, 40, 0));
  h.log.Clear();
  h.TapObject("BackButton");
  h.Frames(2);
  const auto after = Snapshot("apple");
  ASSERT_TRUE(after);
  EXPECT_EQ(ui::SnapshotDifference(*after, *before), "") << "the last snapshot is kept";
  EXPECT_EQ(LinesStartingWith("SaveTexture2D: the window is too small"), 1u);
  EXPECT_EQ(OnDisk("LineDataXapple"), 2u) << "the strokes are saved as ever";
  ASSERT_TRUE(h.e().Resize(1280, 720, 0));
  OpenPicture(PGID_2);
  h.TapObject("BackButton");
  h.Frames(2);
  EXPECT_NE(ui::SnapshotDifference(*Snapshot("apple"), *before), "") << "a window that fits again writes it";
}

// Stored strokes join the picture over several frames; leaving in the first of
// them still writes the whole page.
TEST_F(NothingLost, ASnapshotTakenWhileThePageFillsInShowsTheWholePage) {
  eng::FloatLists x, y, c;
  for (int s = 0; s < 200; ++s) {
    std::vector<float> xs, ys;
    for (int p = 0; p < 100; ++p) {
      xs.push_back(-4.f + 8.f * float(p) / 99.f);
      ys.push_back(-3.f + 6.f * float(s) / 199.f + 0.2f * float(p % 3));
    }
    x.push_back(xs);
    y.push_back(ys);
    c.push_back({float(s % 5) / 5.f, 0.4f, 0.8f});
  }
  eng::DataDir& dir = h.e().data();
  ASSERT_TRUE(dir.WriteAtomic("LineDataXapple", eng::EncodeFloatLists(x)));
  ASSERT_TRUE(dir.WriteAtomic("LineDataYapple", eng::EncodeFloatLists(y)));
  ASSERT_TRUE(dir.WriteAtomic("LineColorapple", eng::EncodeFloatLists(c)));
  h.e().settings().SetInt(keys::PaintingGameImageId, PGID_2);
  h.Load("PaintingGame");
  h.Back();  // in the scene's first frame
  auto saved = Snapshot("apple");
  ASSERT_TRUE(saved);
  eng::Image page = ReopenedPage(PGID_2);
  EXPECT_EQ(ui::SnapshotDifference(*saved, page), "");
}

// In both drawing scenes a stroke still under the finger is ended and saved by
// every way out, as a lift would.
TEST_F(NothingLost, ATracingStrokeInProgressIsSavedByEveryWayOut) {
  const std::pair<const char*, std::function<void(NothingLost&)>> exits[] = {
      {"back key", [](NothingLost& t) { t.h.Back(); }},
      {"home", [](NothingLost& t) { t.h.Get<DrawManager>("DrawManager")->HomeScene(); t.h.Frames(1); }},
      {"window closed", [](NothingLost& t) { t.h.e().Quit(); }},
      {"to the background", [](NothingLost& t) { t.h.e().OnBackground(); }},
      {"resized", [](NothingLost& t) { ASSERT_TRUE(t.h.e().Resize(854, 480, 0)); t.h.Frames(1); }},
  };
  for (const auto& [name, leave] : exits) {
    SCOPED_TRACE(name);
    FreshStart();
    OpenCharacter(TGID_A);
    Stroke(0.3f);
    StrokeInProgress(0.6f);
    leave(*this);
    EXPECT_EQ(OnDisk("LineDataXAA"), 2u);
    EXPECT_EQ(OnDisk("LineColorAA"), 2u);
  }
}

}  // namespace

namespace {

// The limits a drawing loads within hold while drawing: at them no stroke
// begins and a stroke in progress ends, so the set written always loads whole.
TEST_F(NothingLost, ADrawingStopsAtItsLimitsAndItsSetLoadsWhole) {
  struct Case {
    const char* what;
    size_t strokes, pointsEach;  // already drawn
    size_t strokesAfter;         // after two long drags
    size_t pointsInAll;          // after them, at most
  };
  const size_t per = strokes::kMaxPoints / 50;
  const Case cases[] = {
      {"one stroke short of the most strokes", strokes::kMaxStrokes - 1, 1, strokes::kMaxStrokes, 0},
      {"three points short of the most points", 50, per, 51, strokes::kMaxPoints},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStart();
    eng::FloatLists x(c.strokes), y(c.strokes), col(c.strokes, {0.2f, 0.4f, 0.6f});
    for (size_t i = 0; i < c.strokes; ++i) {
      x[i].assign(c.pointsEach, 0.f);
      y[i].assign(c.pointsEach, 0.f);
      for (size_t j = 0; j < c.pointsEach; ++j) x[i][j] = float(j) * 1e-4f, y[i][j] = float(i) * 1e-3f;
    }
    if (c.pointsInAll) x.back().resize(per - 3), y.back().resize(per - 3);
    ASSERT_TRUE(strokes::SaveStrokes(h.e().data(), "AA", {x, y, col}));
    OpenCharacter(TGID_A);
    Stroke(0.3f);
    Stroke(0.6f);
    auto& dm = *h.Get<DrawManager>("DrawManager");
    EXPECT_EQ(dm.DrawnLinesXposition.size(), c.strokesAfter);
    size_t points = 0;
    for (const auto& s : dm.DrawnLinesXposition) points += s.size();
    if (c.pointsInAll) {
      EXPECT_EQ(points, c.pointsInAll) << "the stroke in progress ended at the limit";
    }
    h.log.Clear();
    h.Restart();
    OpenCharacter(TGID_A);
    EXPECT_EQ(h.Get<DrawManager>("DrawManager")->DrawnLinesXposition.size(), c.strokesAfter) << "loaded whole";
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "LineDataXAA.damaged"));
  }
}

}  // namespace
