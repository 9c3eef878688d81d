// Stroke files that are damaged, disagree, or cannot be written: the scene goes
// on, nothing the child drew on screen is lost, and the next stroke heals the set.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "GameHarness.h"
#include "engine/FloatListCodec.h"
#include "engine/LineRenderer.h"
#include "engine/UiImage.h"
#include "menus/TracingGameMenuScript.h"
#include "common/SettingsKeys.h"
#include "strokes/DrawLine.h"
#include "tracing/DrawManager.h"
#include "strokes/SaveLoad.h"
#include "strokes/StrokeFiles.h"
#include "strokes/StrokeRaster.h"

namespace {

namespace fs = std::filesystem;
using eng::FloatLists;

class TracingFiles : public ::testing::Test {
 protected:
  // Stores the character's id before loading, because the scene opens on the stored one. Calling
  // it again reloads the scene and so reads the stroke files afresh. With the default id, A, the
  // files end in "AA".
  void Open(int id = TGID_A) {
    h.e().settings().SetInt(keys::TracingingGameImageId, id);
    h.Load("TracingGame");
    h.Frames(2);
  }
  void Write(const std::string& name, const FloatLists& lists) {
    ASSERT_TRUE(h.e().data().WriteAtomic(name, eng::EncodeFloatLists(lists)));
  }
  // The three files run in parallel: entry i of each holds the x values, the y values and the
  // colour of stroke i.
  void WriteSet(const FloatLists& x, const FloatLists& y, const FloatLists& c) {
    Write("LineDataXAA", x);
    Write("LineDataYAA", y);
    Write("LineColorAA", c);
  }
  size_t OnScreen() {
    size_t n = 0;
    // Objects waiting to be destroyed are still in the snapshot, so they are left out; otherwise
    // strokes already removed would be counted.
    for (eng::ObjectId id : h.world().Snapshot())
      if (auto* o = h.world().Get(id); o && !o->destroyPending() && o->Get<DrawLine>()) ++n;
    return n;
  }
  // What the disk holds, not what the game keeps of a failed write.
  size_t InFile(const std::string& name) {
    // A second `DataDir` on the same folder reads past anything the game's own one holds in
    // memory. It keeps its hands off temporary files, and its separate log leaves the counts taken
    // from `h.log` alone. A missing file, one that cannot be decoded and an empty list all give 0.
    eng::Log quiet;
    auto bytes = eng::DataDir(h.dataDir(), quiet, eng::DataDir::Temporaries::Keep).ReadAll(name);
    auto lists = bytes ? eng::DecodeFloatLists(*bytes) : std::nullopt;
    return lists ? lists->size() : 0;
  }
  // Draws a level stroke from 30% to 70% of the drawing area's width; a different `fy` sets the
  // next stroke apart from it.
  void Stroke(float fy) { h.Drag(h.PointIn("DrawArea", 0.3f, fy), h.PointIn("DrawArea", 0.7f, fy)); }
  size_t LinesStartingWith(const std::string& prefix) {
    size_t n = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    for (const std::string& line : h.log.Lines()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  // Every write of `name` fails as a full disk would, until unblocked.
  void BlockWrites(const std::string& name, int error = ENOSPC) {
    // Returning 0 lets a step go ahead; any other value is the error it fails with. The name is
    // captured by copy because the hook outlives this call.
    h.e().data().SetFaultHook([name, error](eng::FileStep step, std::string_view file) {
      return step == eng::FileStep::BeforeWrite && file == name ? error : 0;
    });
  }
  // Clears the one hook there is, whatever name is passed.
  void UnblockWrites(const std::string&) { h.e().data().SetFaultHook({}); }

  size_t LinesMentioning(const std::string& text) {
    size_t n = 0;
    for (const std::string& line : h.log.Lines()) n += line.find(text) != std::string::npos;
    return n;
  }

  // Looked up on each call because loading the scene makes a new manager; do not keep the
  // reference across `Open`.
  DrawManager& Manager() { return *h.Get<DrawManager>("DrawManager"); }
  GameHarness h;
};

const std::vector<float> kRed{1, 0, 0};

TEST_F(TracingFiles, ListsThatDisagreeLoadTheStrokesAllThreeAgreeOn) {
  // `loaded` is the number of strokes that should survive, and `logged` says whether the
  // disagreement is reported.
  struct Case {
    const char* what;
    FloatLists x, y, c;
    size_t loaded;
    bool logged;
  } cases[] = {
      {"all agree", {{1, 2}, {3}}, {{1, 2}, {3}}, {kRed, kRed}, 2, false},
      {"fewer y strokes", {{1, 2}, {3}, {4}}, {{1, 2}, {3}}, {kRed, kRed, kRed}, 2, true},
      {"fewer colours", {{1, 2}, {3}}, {{1, 2}, {3}}, {kRed}, 1, true},
      {"x and y lengths differ", {{1, 2}, {3, 4, 5}, {6}}, {{1, 2}, {3, 4}, {6}}, {kRed, kRed, kRed}, 2, true},
      {"colour of four parts", {{1}, {2}}, {{1}, {2}}, {{1, 0, 0, 1}, kRed}, 1, true},
      {"nothing agrees", {{1, 2}}, {{1}}, {kRed}, 0, true},
      {"no strokes", {}, {}, {}, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    h.log.Clear();
    WriteSet(k.x, k.y, k.c);
    Open();
    EXPECT_EQ(OnScreen(), k.loaded);
    DrawManager& dm = Manager();
    EXPECT_EQ(dm.DrawnLinesXposition.size(), k.loaded);
    EXPECT_EQ(dm.DrawnLinesYposition.size(), k.loaded);
    EXPECT_EQ(dm.DrawnLinesColor.size(), k.loaded);
    for (size_t i = 0; i < dm.DrawnLinesXposition.size(); ++i)
      EXPECT_EQ(dm.DrawnLinesXposition[i].size(), dm.DrawnLinesYposition[i].size());
    EXPECT_EQ(LinesStartingWith("DrawManager: the stroke files of AA disagree"), k.logged ? 1u : 0u);
    // The next stroke writes a set that agrees again.
    Stroke(0.5f);
    // The new files hold the surviving strokes and the new one. What was dropped at loading is
    // gone from them, so the next load finds nothing to report.
    EXPECT_EQ(InFile("LineDataXAA"), k.loaded + 1);
    EXPECT_EQ(InFile("LineDataYAA"), k.loaded + 1);
    EXPECT_EQ(InFile("LineColorAA"), k.loaded + 1);
  }
}

TEST_F(TracingFiles, ACharacterMissingOneFileStartsEmpty) {
  for (const char* spoiled : {"LineDataYAA", "LineColorAA"}) {
    SCOPED_TRACE(spoiled);
    h.log.Clear();
    WriteSet({{1, 2}, {3}}, {{1, 2}, {3}}, {kRed, kRed});
    ASSERT_TRUE(h.e().data().Remove(spoiled));
    Open();
    EXPECT_EQ(OnScreen(), 0u);
    // A missing file is not treated as damage, so no message names any of the stroke files.
    for (const std::string& line : h.log.Lines()) EXPECT_EQ(line.find("Line"), std::string::npos) << line;
    Stroke(0.5f);  // the new set holds what was drawn since
    // The two strokes left in this file are replaced and not joined by the new one, since the
    // scene started empty.
    EXPECT_EQ(InFile("LineDataXAA"), 1u);
    EXPECT_EQ(InFile("LineDataYAA"), 1u);
    EXPECT_EQ(InFile("LineColorAA"), 1u);
  }
}

// A file that cannot be used takes its whole set aside, so the next stroke never
// writes over strokes that could still be recovered from the other two.
TEST_F(TracingFiles, ADamagedFileKeepsTheWholeSetAsideAndNothingIsOverwritten) {
  const std::uint8_t junk[] = {'C', 'C', 'F', 'L', 9, 9};
  struct Case {
    const char* what;
    const char* spoiled;
    std::function<void(const fs::path&)> spoil;
  } cases[] = {
      {"two bytes of the x header flipped", "LineDataXAA",
       [](const fs::path& p) {
         // Opening for update keeps the file's length; only the bytes at offsets 4 and 5 change.
         std::FILE* f = std::fopen(p.string().c_str(), "r+b");
         std::fseek(f, 4, SEEK_SET);
         std::fputc(0x7f, f);
         std::fputc(0x7f, f);
         std::fclose(f);
       }},
      {"damaged colour file", "LineColorAA",
       [&](const fs::path& p) {
         std::FILE* f = std::fopen(p.string().c_str(), "wb");
         std::fwrite(junk, 1, sizeof junk, f);
         std::fclose(f);
       }},
      {"a folder in the y file's place", "LineDataYAA",
       [](const fs::path& p) {
         // The file has to go before a folder can take its name. The inner folder keeps the new
         // one from being empty, so it cannot simply be removed or replaced by a rename.
         fs::remove(p);
         fs::create_directories(p / "inside");
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Frees the names used by the case before; otherwise this set would go to the next free name
    // and the checks below would look at old files. One of them may be a folder, hence
    // `remove_all`.
    for (const char* n : {"LineDataXAA", "LineDataYAA", "LineColorAA"}) fs::remove_all(h.dataDir() / (std::string(n) + ".damaged"));
    WriteSet({{1, 2}, {3}, {4}}, {{1, 2}, {3}, {4}}, {kRed, kRed, kRed});
    const auto intact = h.e().data().ReadAll("LineDataXAA");
    k.spoil(h.dataDir() / k.spoiled);
    h.log.Clear();
    Open();
    EXPECT_EQ(OnScreen(), 0u);
    // One line speaks for the whole set, although three files are moved.
    EXPECT_EQ(LinesMentioning("LineData") + LinesMentioning("LineColor"), 1u);
    EXPECT_EQ(LinesStartingWith("DrawManager: "), 1u);
    Stroke(0.5f);
    EXPECT_EQ(InFile("LineDataXAA"), 1u);
    EXPECT_EQ(InFile("LineColorAA"), 1u);
    // The old set is still there, whole, beside the new one.
    EXPECT_TRUE(fs::exists(h.dataDir() / (std::string(k.spoiled) + ".damaged")));
    // When x was not the spoiled file, it must have been moved byte for byte.
    if (std::string(k.spoiled) != "LineDataXAA") {
      EXPECT_EQ(h.e().data().ReadAll("LineDataXAA.damaged"), intact);
    }
    // In the last case the thing moved is a folder, which cannot be read as strokes and counts as
    // 0. Otherwise the y file is intact with its 3 strokes.
    EXPECT_EQ(InFile("LineDataYAA.damaged"), std::string(k.spoiled) == "LineDataYAA" ? 0u : 3u);
  }
}

// A damaged set kept aside is never written over: the next one takes a name of its own.
TEST_F(TracingFiles, EveryDamagedSetIsKeptUnderANameOfItsOwn) {
  const std::uint8_t junk[] = {'n', 'o'};
  for (int round = 0; round < 3; ++round) {
    // The round number is the x value, so the files kept aside show which round each came from.
    WriteSet({{float(round)}}, {{1}}, {kRed});
    ASSERT_TRUE(h.e().data().WriteAtomic("LineColorAA", junk));
    Open();
  }
  EXPECT_EQ(h.e().data().ReadAll("LineDataXAA.damaged"), eng::EncodeFloatLists({{0}}));
  EXPECT_EQ(h.e().data().ReadAll("LineDataXAA.damaged.2"), eng::EncodeFloatLists({{1}}));
  EXPECT_EQ(h.e().data().ReadAll("LineDataXAA.damaged.3"), eng::EncodeFloatLists({{2}}));
  size_t damaged = 0;
  for (const auto& e : fs::directory_iterator(h.dataDir()))
    damaged += e.path().filename().string().find(".damaged") != std::string::npos;
  // Three rounds of three files: the x and y files go aside with the damaged colour file.
  EXPECT_EQ(damaged, 9u);
}

// Beyond the limits a drawing loads what fits, and the full file is kept aside,
// never written over by the cut-down list.
TEST_F(TracingFiles, AnOversizeDrawingLoadsWhatFitsAndKeepsTheFileAside) {
  struct Case {
    const char* what;
    size_t strokes, points, loaded;
  } cases[] = {
      {"one stroke too long", 1, strokes::kMaxPointsPerStroke + 10, 1},
      {"too many strokes", strokes::kMaxStrokes + 5, 1, strokes::kMaxStrokes},
      {"too many points in all", 40, 20000, strokes::kMaxPoints / 20000},
  };
  std::string aside = "LineDataXAA.damaged";  // each set keeps a name of its own
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FloatLists x(k.strokes, std::vector<float>(k.points)), c(k.strokes, kRed);
    for (size_t i = 0; i < k.strokes; ++i)
      for (size_t j = 0; j < k.points; ++j) x[i][j] = -2.f + 4.f * float(j % 100) / 100.f + 0.001f * float(i % 7);
    WriteSet(x, x, c);
    const auto original = h.e().data().ReadAll("LineDataXAA");
    h.log.Clear();
    Open();
    EXPECT_EQ(LinesMentioning("LineData") + LinesMentioning("LineColor"), 1u);
    EXPECT_EQ(LinesMentioning("holds more than a drawing may"), 1u);
    DrawManager& dm = Manager();
    ASSERT_EQ(dm.DrawnLinesXposition.size(), k.loaded);
    for (const auto& stroke : dm.DrawnLinesXposition) EXPECT_LE(stroke.size(), strokes::kMaxPointsPerStroke);
    EXPECT_EQ(OnScreen(), k.loaded);
    // What is shown is what is kept: the strokes that fit are written back at
    // once, so the next visit shows them again.
    EXPECT_EQ(InFile("LineDataXAA"), k.loaded);
    EXPECT_EQ(InFile("LineColorAA"), k.loaded);
    h.Restart();
    Open();
    EXPECT_EQ(OnScreen(), k.loaded) << "the second visit";
    // What fits may fill the page: then no stroke begins, and none is written.
    const bool full = strokes::PointsLeft({Manager().DrawnLinesXposition, Manager().DrawnLinesYposition,
                                           Manager().DrawnLinesColor}) == 0;
    Stroke(0.5f);
    EXPECT_EQ(InFile("LineDataXAA"), full ? k.loaded : k.loaded + 1);
    EXPECT_EQ(OnScreen(), full ? k.loaded : k.loaded + 1);
    EXPECT_EQ(h.e().data().ReadAll(aside), original);
    aside = "LineDataXAA.damaged." + std::to_string(&k - cases + 2);
  }
}

// Points no screen can draw (not a number, infinite, or millions of units away)
// are mended as the files are read: every good stroke and every good point stays,
// the set as it was is kept aside with one line, and the mended strokes are what
// the files hold from then on.
TEST_F(TracingFiles, StrayPointsAreMendedAndEveryGoodStrokeStays) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const FloatLists x{{-1, nan, 0, 3e30f, 1}, {-2, -1}, {inf, -inf}, {0.5f, 0.5f}};
  const FloatLists y{{0, 1, nan, -0.5f, 0}, {1, 1}, {0, 0}, {-1e9f, 1}};
  const FloatLists c{{1, 0, 0}, {0, nan, 1}, kRed, kRed};
  WriteSet(x, y, c);
  const auto original = h.e().data().ReadAll("LineDataXAA");
  {
    // A reader beside the game (the export) mends what it reads and changes nothing.
    FloatLists rx, ry, rc;
    std::string problem;
    fs::file_time_type newest;
    strokes::ReadStrokes(h.dataDir(), "AA", {rx, ry, rc}, &problem, &newest);
    EXPECT_EQ(rx.size(), 4u);
    EXPECT_EQ(rx[0], (std::vector<float>{-1, strokes::kFarthestPoint, 1}));
    eng::Image picture = strokes::PlainPicture(64, 64, {1, 1, 1, 1});
    strokes::PaintStrokes(picture, rx, ry, rc, {.left = -4, .top = 4, .pixelsPerUnit = 8}, 0.5f);
    EXPECT_NE(picture.Pixel(24, 32), 0xFFFFFFFFu) << "the good stroke is painted";
    EXPECT_EQ(h.e().data().ReadAll("LineDataXAA"), original);
  }
  h.log.Clear();
  Open();
  EXPECT_EQ(LinesMentioning("LineData") + LinesMentioning("no screen can draw"), 1u)
      << ::testing::PrintToString(h.log.Lines());
  DrawManager& dm = Manager();
  const FloatLists wantX{{-1, strokes::kFarthestPoint, 1}, {-2, -1}, {}, {0.5f, 0.5f}};
  const FloatLists wantY{{0, -0.5f, 0}, {1, 1}, {}, {-strokes::kFarthestPoint, 1}};
  EXPECT_EQ(dm.DrawnLinesXposition, wantX);
  EXPECT_EQ(dm.DrawnLinesYposition, wantY);
  ASSERT_EQ(dm.DrawnLinesColor.size(), 4u);
  EXPECT_EQ(dm.DrawnLinesColor[1], (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(OnScreen(), 4u);
  EXPECT_EQ(h.e().data().ReadAll("LineDataXAA.damaged"), original) << "the set as it was, kept aside";
  EXPECT_EQ(h.e().data().ReadAll("LineDataXAA"), eng::EncodeFloatLists(wantX)) << "the mended set in its place";
  (void)h.Screenshot();
  h.log.Clear();
  Open();  // the next visit reads the mended set: nothing more to mend or keep aside
  EXPECT_EQ(Manager().DrawnLinesXposition, wantX);
  EXPECT_EQ(LinesMentioning("LineData"), 0u);
  EXPECT_FALSE(h.e().data().Exists("LineDataXAA.damaged.2"));
}

TEST_F(TracingFiles, AFailedWriteKeepsTheStrokesAndTheNextStrokeWritesThemAgain) {
  for (int error : {ENOSPC, EROFS, EISDIR}) {
    SCOPED_TRACE(std::strerror(error));
    // Each error starts from an empty page; strokes from the round before would spoil the counts.
    for (const char* n : {"LineDataXAA", "LineDataYAA", "LineColorAA"}) h.e().data().Remove(n);
    h.log.Clear();
    Open();
    // x is the first file of the set to be written, so its failure stops the save before y and
    // colour are touched.
    BlockWrites("LineDataXAA", error);
    Stroke(0.4f);
    EXPECT_EQ(LinesStartingWith("DataDir: cannot write"), 1u);  // one line, not one per file
    EXPECT_EQ(OnScreen(), 1u);
    EXPECT_EQ(Manager().DrawnLinesXposition.size(), 1u);
    EXPECT_FALSE(h.e().data().Exists("LineDataXAA"));
    EXPECT_FALSE(h.e().data().Exists("LineDataYAA"));  // the set is not left half new
    for (const std::string& line : h.log.Lines()) EXPECT_EQ(line.find(" failed"), std::string::npos) << line;

    UnblockWrites("LineDataXAA");
    // The first stroke is still in the manager's lists, so this save writes both.
    Stroke(0.6f);
    EXPECT_EQ(OnScreen(), 2u);
    EXPECT_EQ(InFile("LineDataXAA"), 2u);
    EXPECT_EQ(InFile("LineDataYAA"), 2u);
    EXPECT_EQ(InFile("LineColorAA"), 2u);
    // After a restart nothing is left in memory, so the two strokes must come from the disk.
    h.Restart();
    Open();
    EXPECT_EQ(OnScreen(), 2u);
  }
}

TEST_F(TracingFiles, AWriteThatFailsHalfwayLeavesASetThatStillLoads) {
  Open();
  Stroke(0.3f);
  // Blocking y lets x through first, which leaves the files one stroke apart.
  BlockWrites("LineDataYAA");
  Stroke(0.5f);  // x gets two strokes, y and colour keep one
  EXPECT_EQ(InFile("LineDataXAA"), 2u);
  EXPECT_EQ(InFile("LineDataYAA"), 1u);
  EXPECT_EQ(OnScreen(), 2u);
  h.Restart();
  Open();
  // x holds 2 strokes, y and colour 1 each, so only the first is complete and loads.
  EXPECT_EQ(OnScreen(), 1u);
  EXPECT_EQ(LinesStartingWith("DrawManager: the stroke files of AA disagree"), 1u);
}

TEST_F(TracingFiles, SaveLoadReadsBackExactlyAndMissingFilesAreQuiet) {
  eng::DataDir& dir = h.e().data();
  // Covers values that text or rounding could alter, and an empty stroke in the middle, which must
  // keep its place.
  FloatLists lists{{0.1f, -3.5e7f, 1e-30f}, {}, {42}};
  ASSERT_TRUE(SaveLoad::SaveFile(dir, "LineDataXq", lists));
  auto back = SaveLoad::LoadFile(dir, "LineDataXq", h.log);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, lists);
  h.log.Clear();
  EXPECT_FALSE(SaveLoad::LoadFile(dir, "LineDataYq", h.log));
  // Deleting a file that does not exist counts as success and logs nothing.
  EXPECT_TRUE(SaveLoad::DeleteFile(dir, "LineDataYq"));
  EXPECT_TRUE(SaveLoad::DeleteFile(dir, "LineDataXq"));
  EXPECT_FALSE(dir.Exists("LineDataXq"));
  EXPECT_TRUE(h.log.Lines().empty());
}

}  // namespace

namespace {

// Without any pictures, sounds or fonts (an install missing its assets) the
// scene still opens, draws, stores and steps through the characters.
TEST(TracingWithoutAssets, TheSceneStillWorks) {
  // The path is the same on every run, so leftovers are cleared first. The assets folder exists
  // but is empty.
  fs::path root = fs::temp_directory_path() / "cc-test-tracing-no-assets";
  fs::remove_all(root);
  fs::create_directories(root / "assets");
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  eng::EngineDesc d;
  d.dataDir = root / "data";
  d.assetsDir = root / "assets";
  {
    // The engine lives inside this block, so it is gone before its folder is deleted and before
    // the log it writes to.
    auto e = eng::Engine::Create(d, log);
    ASSERT_TRUE(e);
    RegisterGameScenes(*e);
    e->settings().SetInt(keys::TracingingGameImageId, TGID_Y);
    e->LoadSceneNow("TracingGame");
    auto frame = [&] { e->Frame(1.0f / 60.0f); };
    // Every event gets a frame of its own, so a press, each move and the release are seen one
    // after another as from a real pointer.
    auto push = [&](eng::InputKind k, eng::Vec2 p) {
      e->input().Push({k, p});
      frame();
    };
    frame();
    frame();
    eng::RectF area = e->ScreenRectOf(e->world().Find("DrawArea"));
    eng::Vec2 a{area.x + area.w * 0.3f, area.y + area.h / 2}, b{area.x + area.w * 0.7f, area.y + area.h / 2};
    push(eng::InputKind::PointerDown, a);
    // Five moves, each a fifth of the way, give the stroke points between its ends.
    for (int i = 1; i <= 5; ++i) push(eng::InputKind::PointerMove, a + (b - a) * (float(i) / 5));
    push(eng::InputKind::PointerUp, b);
    EXPECT_TRUE(e->data().Exists("LineDataXYY"));
    eng::RectF next = e->ScreenRectOf(e->world().Find("NextButton"));
    eng::Vec2 c{next.x + next.w / 2, next.y + next.h / 2};
    // A press and release on the next button steps from Y to Z, which shows that the controls work
    // without their pictures.
    push(eng::InputKind::PointerDown, c);
    push(eng::InputKind::PointerUp, c);
    auto* dm = e->world().GetComponent<DrawManager>(e->world().Find("DrawManager"));
    EXPECT_EQ(dm->CurrentCharacter, u'Z');
    auto* picture = e->world().GetComponent<eng::UiImage>(e->world().Find("AlphabetLetter"));
    EXPECT_EQ(picture->color.a, 0.f);  // no empty box where the picture would be
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(" failed"), std::string::npos) << line;
  }
  fs::remove_all(root);
}

}  // namespace
