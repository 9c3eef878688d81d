// Keeping the pictures: `--export DIR` writes every painted picture (the whole
// 4:3 page, its fills and strokes under the line art, on white, at the line art's
// scale) and every traced character (the strokes over the guide character) as a
// PNG that shows what the scene showed, each version under a dated name of its
// own; it only reads the data folder, never writes over anything in DIR, and
// names files from the game's own tables.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <ctime>
#include <functional>
#include <iterator>
#include <map>

#include "app/Export.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "engine/FloatListCodec.h"
#include "engine/Png.h"
#include "engine/UiText.h"
#include "painting/FillFile.h"
#include "painting/PaintedPage.h"
#include "shell/ParentExportButton.h"
#include "strokes/Palette.h"
#include "tracing/TracedPage.h"
#include "tests/GameHarness.h"
#include "tests/TapTargets.h"

namespace {

namespace fs = std::filesystem;

std::optional<eng::Image> ReadPng(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return eng::DecodePng(bytes);
}

// Every file of a folder with its bytes, to see that nothing changed.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::directory_iterator(dir)) {
    if (f.is_directory()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    files[f.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// The versions of a drawing exported into `dir`: "apple-2027-01-03.png",
// "apple-2027-01-03-2.png", ..., in name order.
std::vector<std::string> VersionsOf(const fs::path& dir, const std::string& base) {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(dir)) {
    const std::string name = f.path().filename().string();
    const std::string rest = name.rfind(base + "-", 0) == 0 ? name.substr(base.size() + 1) : "";
    // YYYY-MM-DD, an optional -N, .png
    const bool dated = rest.size() >= 14 && std::isdigit(static_cast<unsigned char>(rest[0])) && rest[4] == '-' &&
                       rest[7] == '-' && rest.ends_with(".png") && (rest.size() == 14 || rest[10] == '-');
    if (dated) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The one exported version of a drawing (empty when there is none or several).
fs::path Exported(const fs::path& dir, const std::string& base) {
  const std::vector<std::string> v = VersionsOf(dir, base);
  return v.size() == 1 ? dir / v[0] : fs::path();
}

// The picture files in a folder (the game's hidden list left out).
size_t PictureCount(const fs::path& dir) {
  size_t n = 0;
  for (const auto& f : fs::directory_iterator(dir)) n += f.path().extension() == ".png";
  return n;
}

int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {24, 16, 8}) d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return d;
}

// The share of a grid of points across `rect` of the screen where the exported
// picture (covering the same rectangle) has the screen's colour.
double Agreement(const eng::Image& screen, eng::RectF rect, const eng::Image& exported) {
  int same = 0, all = 0;
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 40; ++j) {
      const float fx = (i + 0.5f) / 40, fy = (j + 0.5f) / 40;  // fy from the top
      const int sx = int(rect.x + fx * rect.w), sy = screen.height - 1 - int(rect.y + (1 - fy) * rect.h);
      const int ex = int(fx * exported.width), ey = int(fy * exported.height);
      same += Distance(screen.Pixel(sx, sy), exported.Pixel(ex, ey)) < 40;
      ++all;
    }
  return double(same) / all;
}

struct Painted {
  eng::Image paintingShot, tracingShot;
  eng::RectF picture, board;
};

// A child paints the apple and traces A; the screens as they looked, without the stars
// (and, for the tracing, without the guide's marks).
Painted PaintAppleAndTraceA(GameHarness& h) {
  Painted p;
  h.e().settings().SetInt(keys::PaintingGameImageId, painting_items::IdForName("apple"));
  h.Load("PaintingGame");
  h.Frames(2);
  h.Drag(h.PointIn("DrawArea", 0.2f, 0.45f), h.PointIn("DrawArea", 0.8f, 0.55f));
  h.Drag(h.PointIn("DrawArea", 0.5f, 0.2f), h.PointIn("DrawArea", 0.45f, 0.8f));
  h.Wait(3);
  p.picture = h.Rect("MainImage");
  p.paintingShot = h.Screenshot();

  h.e().settings().SetInt(keys::TracingingGameImageId, TGID_A);
  h.Load("TracingGame");
  h.Frames(2);
  h.Drag(h.PointIn("DrawArea", 0.3f, 0.5f), h.PointIn("DrawArea", 0.7f, 0.5f));
  h.Drag(h.PointIn("DrawArea", 0.5f, 0.2f), h.PointIn("DrawArea", 0.5f, 0.9f));
  h.Wait(3);
  // The guide's start dots and arrows help on screen; the exported page is the
  // child's work over the character alone.
  if (eng::GameObject* guide = h.Object("StrokeGuide")) guide->SetActive(false);
  p.board = tracing_page::PageRect(ui::UnitsOf(h.e()));
  p.tracingShot = h.Screenshot();
  return p;
}

ExportRequest RequestFor(GameHarness& h, const fs::path& folder) {
  return {h.dataDir(), fs::path(CC_SOURCE_DIR) / "assets", folder, ui::UnitsOf(h.e())};
}

// An export into `folder` whose log holds its own lines only.
ExportSummary ExportWithFreshLog(GameHarness& h, const fs::path& folder) {
  h.log.Clear();
  return ExportPictures(RequestFor(h, folder), h.log);
}

}  // namespace

TEST(Export, EveryDrawingBecomesAPictureThatShowsWhatTheSceneShowed) {
  GameHarness h;
  const Painted p = PaintAppleAndTraceA(h);
  TestDir out("cc-export");
  const ExportSummary s = ExportPictures(RequestFor(h, out.path()), h.log);
  EXPECT_EQ(s.Line(), "Exported 1 painting and 1 tracing to " + out.path().string());

  // Only the drawn ones, by the tables' names: no file for an untouched picture.
  ASSERT_EQ(PictureCount(out.path()), 2u);
  auto apple = ReadPng(Exported(out.path(), "apple")), art = ReadPng(fs::path(CC_SOURCE_DIR) / "assets/PaintingGameMenuButtonImages/apple.png");
  auto traced = ReadPng(Exported(out.path(), "tracing-upper-A"));
  ASSERT_TRUE(apple && art && traced);
  // The whole 4:3 page, at the line art's scale.
  EXPECT_EQ(apple->width, 1365);
  EXPECT_EQ(apple->height, art->height);
  const painting_page::PageFrame frame = painting_page::FrameFor(art->width, art->height);

  // Paint under the line art: the first brush's colour in the middle of the stroke,
  // the art's black outline above the paint, and white where nothing is.
  EXPECT_LT(Distance(apple->Pixel(apple->width / 2, apple->height / 2), 0xFF4D4DFF), 24);
  EXPECT_EQ(apple->Pixel(2, 2), 0xFFFFFFFFu);
  int outlineOverPaint = 0;
  for (int x = 0; x < art->width; ++x) {
    const int y = art->height / 2;
    if ((art->Pixel(x, y) & 255) == 255 && (art->Pixel(x, y) >> 8) == 0)
      outlineOverPaint += apple->Pixel(x + frame.artX, y + frame.artY) == 0x000000FFu;
  }
  EXPECT_GT(outlineOverPaint, 0) << "the line art is drawn over the paint";

  // Both pictures agree with the screens they came from, point for point.
  EXPECT_GT(Agreement(p.paintingShot, p.picture, *apple), 0.97);
  EXPECT_GT(Agreement(p.tracingShot, p.board, *traced), 0.97);
  EXPECT_NEAR(double(traced->width) / traced->height, double(p.board.w) / p.board.h, 0.01);
}

namespace {

// A moment of a local day, as the file clock counts it.
fs::file_time_type LocalTime(int year, int month, int day, int hour) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_isdst = -1;
  const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&t));
  return std::chrono::file_clock::from_sys(sys);
}

// The drawing `key` last changed at `when` (each of its files).
void ChangedAt(const fs::path& data, const std::string& key, fs::file_time_type when) {
  for (const char* prefix : {"LineDataX", "LineDataY", "LineColor", "FillData"})
    if (fs::exists(data / (prefix + key))) fs::last_write_time(data / (prefix + key), when);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// A parent who exports every week keeps every version: each file is named with the
// local day its drawing last changed, a later change of the same day gets the next
// number, a version exported already is not written again, and no file the game
// did not write there (an earlier export's undated one, another program's, a
// folder) is ever written over.
TEST(Export, EveryVersionKeepsAFileOfItsOwnAndNothingThereIsWrittenOver) {
  GameHarness h;
  PaintAppleAndTraceA(h);
  h.e().settings().Save();
  ChangedAt(h.dataDir(), "apple", LocalTime(2027, 1, 3, 10));
  ChangedAt(h.dataDir(), "AA", LocalTime(2027, 1, 3, 10));
  const auto before = Contents(h.dataDir());
  TestDir out("cc-export");
  fs::create_directories(out.path());
  std::ofstream(out.path() / "apple.png") << "an export of an earlier version";

  struct Step {
    const char* what;
    std::function<void()> change;
    int paintings, tracings, unchanged;
    std::vector<std::string> apples, tracingsThere;
  };
  const Step steps[] = {
      {"the first export", [] {}, 1, 1, 0, {"apple-2027-01-03.png"}, {"tracing-upper-A-2027-01-03.png"}},
      {"nothing changed", [] {}, 0, 0, 2, {"apple-2027-01-03.png"}, {"tracing-upper-A-2027-01-03.png"}},
      {"the apple changed later that day",
       [&] { ChangedAt(h.dataDir(), "apple", LocalTime(2027, 1, 3, 15)); },
       1, 0, 1, {"apple-2027-01-03-2.png", "apple-2027-01-03.png"}, {"tracing-upper-A-2027-01-03.png"}},
      {"another program's file has the next name",
       [&] {
         std::ofstream(out.path() / "apple-2027-01-03-3.png") << "someone else's";
         ChangedAt(h.dataDir(), "apple", LocalTime(2027, 1, 3, 16));
       },
       1, 0, 1, {"apple-2027-01-03-2.png", "apple-2027-01-03-3.png", "apple-2027-01-03-4.png", "apple-2027-01-03.png"},
       {"tracing-upper-A-2027-01-03.png"}},
      {"a folder has the name of the next day's",
       [&] {
         fs::create_directories(out.path() / "tracing-upper-A-2027-01-04.png");
         ChangedAt(h.dataDir(), "AA", LocalTime(2027, 1, 4, 9));
       },
       0, 1, 1, {"apple-2027-01-03-2.png", "apple-2027-01-03-3.png", "apple-2027-01-03-4.png", "apple-2027-01-03.png"},
       {"tracing-upper-A-2027-01-03.png", "tracing-upper-A-2027-01-04-2.png", "tracing-upper-A-2027-01-04.png"}},
  };
  std::map<std::string, std::string> kept;  // every file as it was first written
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const ExportSummary s = ExportWithFreshLog(h, out.path());
    EXPECT_EQ(s.paintings, step.paintings);
    EXPECT_EQ(s.tracings, step.tracings);
    EXPECT_EQ(s.unchanged, step.unchanged);
    EXPECT_EQ(s.failed, 0);
    EXPECT_EQ(VersionsOf(out.path(), "apple"), step.apples);
    EXPECT_EQ(VersionsOf(out.path(), "tracing-upper-A"), step.tracingsThere);
    for (const auto& [name, bytes] : Contents(out.path())) {
      if (name.front() == '.') continue;
      if (!kept.count(name)) kept[name] = bytes;
      EXPECT_EQ(bytes, kept[name]) << name << " was written over";
    }
  }
  EXPECT_EQ(ReadAll(out.path() / "apple.png"), "an export of an earlier version");
  EXPECT_EQ(ReadAll(out.path() / "apple-2027-01-03-3.png"), "someone else's");
  EXPECT_TRUE(ReadPng(out.path() / "apple-2027-01-03-4.png"));
  EXPECT_TRUE(fs::is_directory(out.path() / "tracing-upper-A-2027-01-04.png"));
  EXPECT_TRUE(fs::exists(out.path() / ".crayon-corner-exports")) << "the list of what the game wrote";
  EXPECT_EQ(Contents(h.dataDir()), before) << "the data folder is only read";
  for (const auto& [name, bytes] : Contents(out.path()))
    EXPECT_FALSE(name.ends_with(".tmp")) << "a temporary file was left: " << name;
}

// The export goes outside the game's own folder: into it, it would write over the
// game's snapshots, which are PNG files named after the pictures too.
TEST(Export, APlaceInsideTheDataFolderIsRefused) {
  GameHarness h;
  PaintAppleAndTraceA(h);
  h.e().settings().Save();
  TestDir link("cc-export-link");
  fs::create_directory_symlink(h.dataDir(), link.path());
  const auto before = Contents(h.dataDir());
  for (const fs::path& place : {h.dataDir(), h.dataDir() / "pictures", link.path() / "x"}) {
    SCOPED_TRACE(place.string());
    const ExportSummary s = ExportWithFreshLog(h, place);
    EXPECT_EQ(s.paintings + s.tracings, 0);
    EXPECT_NE(s.Line().find("cannot go into the game's own data folder"), std::string::npos) << s.Line();
    const std::string cmd = std::string(CC_GAME_EXE) + " --export " + place.string() + " --data-dir " +
                            h.dataDir().string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_EQ(Contents(h.dataDir()), before);
  }
  fs::remove(link.path());
}

TEST(Export, ADamagedDrawingIsReportedAndTheOthersAreStillKept) {
  GameHarness h;
  PaintAppleAndTraceA(h);
  std::ofstream(h.dataDir() / "LineDataXbumblebee", std::ios::binary) << "not strokes";
  std::ofstream(h.dataDir() / "LineDataYbumblebee", std::ios::binary) << "not strokes";
  std::ofstream(h.dataDir() / "LineColorbumblebee", std::ios::binary) << "not strokes";
  const auto before = Contents(h.dataDir());
  TestDir out("cc-export");
  const ExportSummary s = ExportWithFreshLog(h, out.path());
  EXPECT_EQ(s.paintings, 1);
  EXPECT_EQ(s.tracings, 1);
  EXPECT_EQ(s.failed, 1);  // one drawing, however many of its files
  EXPECT_TRUE(h.log.Contains("Export: LineDataXbumblebee is damaged; that drawing is not exported"));
  EXPECT_FALSE(fs::exists(out.path() / "bumblebee.png"));
  EXPECT_EQ(Contents(h.dataDir()), before) << "a damaged file is left where it is for the game to deal with";
}

namespace {

std::uint32_t BrushRgba(int brush) {
  const eng::Color c = strokes::kBrushColors[size_t(brush - 1)];
  auto b = [](float v) { return std::uint32_t(std::lround(v * 255)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 0xff;
}

// The pixel of an exported page under a screen point of the painting scene: the
// page covers the picture's whole place.
std::pair<int, int> ExportedPoint(GameHarness& h, const eng::Image& page, eng::Vec2 screen) {
  const eng::RectF r = h.Rect("MainImage");
  const int x = int((screen.x - r.x) / r.w * float(page.width)), y = int((r.y + r.h - screen.y) / r.h * float(page.height));
  return {std::clamp(x, 0, page.width - 1), std::clamp(y, 0, page.height - 1)};
}
std::uint32_t ExportedAt(GameHarness& h, const eng::Image& exported, eng::Vec2 screen) {
  const auto [x, y] = ExportedPoint(h, exported, screen);
  return exported.Pixel(x, y);
}

// The child fills the apple's body with the third brush, then paints a stroke across it.
void FillTheAppleAndPaintOverIt(GameHarness& h) {
  h.e().settings().SetInt(keys::PaintingGameImageId, painting_items::IdForName("apple"));
  h.Load("PaintingGame");
  h.Frames(2);
  h.TapObject("FillButton");
  h.TapObject("Brush3");
  h.Tap(h.PointIn("DrawArea", 0.5f, 0.3f));
  h.TapObject("FillButton");  // back to the brush
  h.TapObject("Brush1");
  h.Drag(h.PointIn("DrawArea", 0.2f, 0.55f), h.PointIn("DrawArea", 0.8f, 0.55f));
  h.Wait(3);
}

}  // namespace

TEST(Export, AFillLiesUnderTheStrokesAndTheLineArtAsTheSceneShowsIt) {
  GameHarness h;
  FillTheAppleAndPaintOverIt(h);
  ASSERT_TRUE(fs::exists(h.dataDir() / "FillDataapple"));
  const eng::Image shot = h.Screenshot();
  TestDir out("cc-export");
  const ExportSummary s = ExportPictures(RequestFor(h, out.path()), h.log);
  EXPECT_EQ(s.paintings, 1);
  EXPECT_EQ(s.failed, 0);
  auto apple = ReadPng(Exported(out.path(), "apple")), art = ReadPng(fs::path(CC_SOURCE_DIR) / "assets/PaintingGameMenuButtonImages/apple.png");
  ASSERT_TRUE(apple && art);
  const painting_page::PageFrame frame = painting_page::FrameFor(art->width, art->height);

  // The fill's colour in its region, the stroke over it, white in the paper around the apple.
  EXPECT_LT(Distance(ExportedAt(h, *apple, h.PointIn("DrawArea", 0.5f, 0.3f)), BrushRgba(3)), 8);
  EXPECT_LT(Distance(ExportedAt(h, *apple, h.PointIn("DrawArea", 0.5f, 0.55f)), BrushRgba(1)), 24);
  EXPECT_EQ(apple->Pixel(2, 2), 0xFFFFFFFFu);
  // The outline stays black over the fill, and the fill reaches it with no white seam.
  int outlineOverFill = 0, seam = 0;
  const int y = ExportedPoint(h, *apple, h.PointIn("DrawArea", 0.5f, 0.3f)).second, artY = y - frame.artY;
  for (int x = 1; x < art->width; ++x) {
    const bool line = (art->Pixel(x, artY) & 255) == 255 && (art->Pixel(x, artY) >> 8) == 0;
    const int px = x + frame.artX;
    outlineOverFill += line && apple->Pixel(px, y) == 0x000000FFu;
    seam += Distance(apple->Pixel(px, y), 0xFFFFFFFFu) < 16 && Distance(apple->Pixel(px - 1, y), BrushRgba(3)) < 16;
  }
  EXPECT_GT(outlineOverFill, 0) << "the line art is drawn over the fill";
  EXPECT_EQ(seam, 0) << "white touching the fill: the paint does not reach under the line";
  EXPECT_GT(Agreement(shot, h.Rect("MainImage"), *apple), 0.97);
}

// A fill is a change of the drawing: one made after an export is a new version.
TEST(Export, AFillMadeAfterAnExportIsANewVersion) {
  GameHarness h;
  FillTheAppleAndPaintOverIt(h);
  ChangedAt(h.dataDir(), "apple", LocalTime(2027, 1, 3, 10));
  TestDir out("cc-export");
  ExportPictures(RequestFor(h, out.path()), h.log);
  fs::last_write_time(h.dataDir() / "FillDataapple", LocalTime(2027, 1, 3, 11));
  const ExportSummary s = ExportPictures(RequestFor(h, out.path()), h.log);
  EXPECT_EQ(s.paintings, 1);
  EXPECT_EQ(VersionsOf(out.path(), "apple"), (std::vector<std::string>{"apple-2027-01-03-2.png", "apple-2027-01-03.png"}));
}

// The whole page as the scene shows it: paint in the outer eighths beside the
// square line art is in the file too, where it lies on screen.
TEST(Export, PaintBesideTheLineArtIsOnThePage) {
  GameHarness h;
  h.e().settings().SetInt(keys::PaintingGameImageId, painting_items::IdForName("apple"));
  h.Load("PaintingGame");
  h.Frames(2);
  h.Drag(h.PointIn("DrawArea", 0.05f, 0.3f), h.PointIn("DrawArea", 0.05f, 0.7f));
  h.Drag(h.PointIn("DrawArea", 0.95f, 0.3f), h.PointIn("DrawArea", 0.95f, 0.7f));
  h.Wait(3);
  TestDir out("cc-export");
  ExportPictures(RequestFor(h, out.path()), h.log);
  auto apple = ReadPng(Exported(out.path(), "apple"));
  ASSERT_TRUE(apple);
  for (float x : {0.05f, 0.95f})
    EXPECT_LT(Distance(ExportedAt(h, *apple, h.PointIn("DrawArea", x, 0.5f)), BrushRgba(1)), 24) << x;
  EXPECT_EQ(ExportedAt(h, *apple, h.PointIn("DrawArea", 0.02f, 0.5f)), 0xFFFFFFFFu) << "paper beside the paint";
}

TEST(Export, TheEmptyPageFillsAsOneSheetAndAFillAloneIsAPainting) {
  GameHarness h;
  h.e().settings().SetInt(keys::PaintingGameImageId, -1);  // the page without a picture
  h.Load("PaintingGame");
  h.Frames(2);
  h.TapObject("FillButton");
  h.TapObject("Brush5");
  h.Tap(h.PointIn("DrawArea", 0.4f, 0.6f));
  h.Wait(1);
  TestDir out("cc-export");
  EXPECT_EQ(ExportPictures(RequestFor(h, out.path()), h.log).paintings, 1);
  auto page = ReadPng(Exported(out.path(), "empty-page"));
  ASSERT_TRUE(page);
  for (auto [x, y] : {std::pair{0, 0}, {page->width - 1, 0}, {page->width / 2, page->height / 2}, {0, page->height - 1},
                      {page->width - 1, page->height - 1}})
    EXPECT_EQ(page->Pixel(x, y), BrushRgba(5)) << x << "," << y;
}

TEST(Export, ADamagedFillFileLeavesThePictureItsStrokesAndTheDataFolderAsItWas) {
  const std::vector<std::uint8_t> good = painting::EncodeFills({{.region = 1, .r = 0, .g = 0, .b = 1}}, 0);
  std::vector<std::uint8_t> cut = good, colour = good, count = good;
  cut.resize(good.size() - 5);
  const std::uint32_t nan = 0x7fc00000;
  for (int i = 0; i < 4; ++i) colour[painting::kFillHeaderBytes + 8 + i] = std::uint8_t(nan >> (8 * i));
  count[12] = 0xff, count[13] = 0xff, count[14] = 0xff, count[15] = 0xff;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"not a fill file", {'n', 'o', 't', ' ', 'f', 'i', 'l', 'l', 's'}, "it is not a fill file"},
      {"cut short", cut, "it is cut short"},
      {"a colour that is no number", colour, "some of its fills are damaged"},
      {"a count far past its records", count, "it is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h;
    FillTheAppleAndPaintOverIt(h);
    h.e().settings().Save();
    std::ofstream(h.dataDir() / "FillDataapple", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    const auto before = Contents(h.dataDir());
    TestDir out("cc-export");
    const ExportSummary s = ExportWithFreshLog(h, out.path());
    EXPECT_EQ(s.paintings, 1);
    EXPECT_EQ(s.failed, 1);
    EXPECT_TRUE(h.log.Contains(std::string("Export: FillDataapple cannot be used (") + c.problem +
                               "); the picture is exported without its fills"));
    auto apple = ReadPng(Exported(out.path(), "apple"));
    auto art = ReadPng(fs::path(CC_SOURCE_DIR) / "assets/PaintingGameMenuButtonImages/apple.png");
    ASSERT_TRUE(apple && art);
    EXPECT_LT(Distance(ExportedAt(h, *apple, h.PointIn("DrawArea", 0.5f, 0.55f)), BrushRgba(1)), 24);
    EXPECT_EQ(ExportedAt(h, *apple, h.PointIn("DrawArea", 0.5f, 0.3f)), 0xFFFFFFFFu) << "no fill";
    EXPECT_EQ(Contents(h.dataDir()), before) << "the damaged file is left where it is for the game to deal with";
  }
}

TEST(Export, TheCommandLineWritesTheFilesAndSaysSoInOneLine) {
  GameHarness h;
  PaintAppleAndTraceA(h);
  TestDir out("cc-export");
  const fs::path said = out.path().string() + ".out";
  const std::string cmd = std::string(CC_GAME_EXE) + " --export " + out.path().string() + " --data-dir " +
                          h.dataDir().string() + " >" + said.string() + " 2>/dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  std::ifstream in(said);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "Exported 1 painting and 1 tracing to " + out.path().string() + "\n");
  EXPECT_TRUE(ReadPng(Exported(out.path(), "apple")));
  fs::remove(said);

  // A folder that cannot be made is one warning and exit code 1.
  std::ofstream(out.path() / "plain") << "x";
  const std::string bad = std::string(CC_GAME_EXE) + " --export " + (out.path() / "plain" / "sub").string() +
                          " --data-dir " + h.dataDir().string() + " >/dev/null 2>&1";
  const int badStatus = std::system(bad.c_str());
  EXPECT_EQ(WIFEXITED(badStatus) ? WEXITSTATUS(badStatus) : -1, 1);
}

TEST(Export, TheFamilysPicturesFolder) {
  TestDir dir;
  fs::create_directories(dir.path() / "config");
  std::ofstream(dir.path() / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                             "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string home = (dir.path() / "home").string(), config = (dir.path() / "config").string();
  struct Case {
    const char* config;
    const char* pictures;
    fs::path expected;
  };
  const Case cases[] = {
      {config.c_str(), nullptr, fs::path(home) / "Bilder" / "Crayon Corner"},
      {"/no/such/config", nullptr, fs::path(home) / "Pictures" / "Crayon Corner"},
      {config.c_str(), "/srv/photos", fs::path("/srv/photos") / "Crayon Corner"},
      {config.c_str(), "relative", fs::path(home) / "Bilder" / "Crayon Corner"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FamilyPicturesFolder(home.c_str(), c.config, c.pictures), c.expected) << (c.pictures ? c.pictures : "");
}

namespace {

// The pictures folder of a family whose XDG_PICTURES_DIR is a scratch folder.
struct ScratchPictures {
  TestDir dir{"cc-pictures"};
  ScratchPictures() { ::setenv("XDG_PICTURES_DIR", dir.path().c_str(), 1); }
  ~ScratchPictures() { ::unsetenv("XDG_PICTURES_DIR"); }
  fs::path folder() const { return dir.path() / "Crayon Corner"; }
};

void OpenSettings(GameHarness& h) {
  h.Load("MenuScreen");
  h.Frames(2);
  h.TapObject("SettingsButton");
  h.Wait(0.3);
}

// A press on the export button held for `seconds`, optionally sliding off it on the way.
void Hold(GameHarness& h, double seconds, bool slideOff = false) {
  const eng::Vec2 at = h.PointIn("ExportButton");
  h.Down(at);
  h.Wait(seconds / 2);
  if (slideOff) h.Move(h.PointIn("SettingsImage", 0.5f, 0.5f));
  h.Wait(seconds / 2);
  h.Up(slideOff ? h.PointIn("SettingsImage", 0.5f, 0.5f) : at);
}

// The worker that writes the pictures runs beside the frames; the frames go on
// until it is done (it is given a generous bound, not a time it must beat).
void UntilSaved(GameHarness& h) {
  auto* button = h.Get<ParentExportButton>("ExportButton");
  for (int i = 0; i < 60000 && button && button->saving(); ++i) {
    h.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string StatusText(GameHarness& h) {
  auto* text = h.Get<eng::UiText>("ExportStatus");
  return text ? text->text : "(hidden)";
}

}  // namespace

TEST(ParentsExport, OnlyAThreeSecondHoldOnTheButtonSavesThePicturesAndThePaneSaysWhere) {
  ScratchPictures pictures;
  GameHarness h;
  PaintAppleAndTraceA(h);
  OpenSettings(h);

  // The button is a control like the others: large enough, clear of the rest.
  const auto targets = taptargets::VisibleTargets(h.e());
  ASSERT_TRUE(std::any_of(targets.begin(), targets.end(), [](const auto& t) { return t.name == "ExportButton"; }));
  EXPECT_EQ(taptargets::Problems(h.e()), std::vector<std::string>{});

  // What a small child does: a tap, a long press that lets go too soon, one that slides off.
  h.TapObject("ExportButton");
  h.Wait(4);
  Hold(h, 2.8);
  h.Wait(1);
  Hold(h, 4, /*slideOff=*/true);
  h.Wait(1);
  UntilSaved(h);
  EXPECT_FALSE(fs::exists(pictures.folder())) << "nothing is saved without a 3 s hold";
  EXPECT_EQ(StatusText(h), "(hidden)");
  EXPECT_TRUE(h.Find("SettingsTitle"));

  // A parent's hold: the pictures are saved and the pane says where, in place of its title.
  const eng::Vec2 at = h.PointIn("ExportButton");
  h.Down(at);
  h.Wait(1);
  EXPECT_EQ(StatusText(h), "Keep holding to save the pictures...");
  h.Wait(2.2);
  h.Up(at);
  UntilSaved(h);
  h.Frames(1);
  EXPECT_EQ(StatusText(h), "Saved 1 painting and 1 tracing in\n" + pictures.folder().string());
  EXPECT_FALSE(h.Find("SettingsTitle"));
  EXPECT_TRUE(ReadPng(Exported(pictures.folder(), "apple")));
  EXPECT_TRUE(ReadPng(Exported(pictures.folder(), "tracing-upper-A")));
  EXPECT_TRUE(h.e().world().Get(h.e().world().FindAny("SettingsCanvas"))->activeSelf()) << "the pane stays open";

  // A second hold with nothing drawn since writes nothing new, and says so.
  Hold(h, 3.2);
  UntilSaved(h);
  h.Frames(1);
  EXPECT_EQ(StatusText(h), "Every picture is saved already in\n" + pictures.folder().string());
  EXPECT_EQ(PictureCount(pictures.folder()), 2u);
}

TEST(ParentsExport, PhonesHaveNoExportButton) {
  for (eng::Platform p : {eng::Platform::Android, eng::Platform::IPhonePlayer}) {
    GameHarness h(GameHarness::Options{.platform = p});
    OpenSettings(h);
    EXPECT_FALSE(h.Find("ExportButton"));
  }
}

namespace {

// An export the test holds: it runs until let go or asked to stop, with a bound
// only a main thread that waits for it would reach.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool letGo = false;
  std::atomic<bool> running{false};

  // A keeper for the button (of either shape: with a stop token or without).
  auto Keeper() {
    return [this](auto... stop) -> std::string {
      running = true;
      std::unique_lock<std::mutex> lock(m);
      bool stopped = false;
      for (int i = 0; i < 200 && !letGo && !stopped; ++i) {
        cv.wait_for(lock, std::chrono::milliseconds(50));
        if constexpr (sizeof...(stop) > 0) stopped = (stop.stop_requested() || ...);
      }
      running = false;
      return stopped ? "stopped" : letGo ? "saved" : "never let go";
    };
  }
  void LetGo() {
    {
      const std::lock_guard<std::mutex> lock(m);
      letGo = true;
    }
    cv.notify_all();
  }
};

// Opens the pane, swaps the button's export for the gate's, and holds the button
// until the export runs.
void StartHeldExport(GameHarness& h, Gate& gate) {
  OpenSettings(h);
  h.Get<ParentExportButton>("ExportButton")->keepPictures = gate.Keeper();
  Hold(h, 3.2);
  for (int i = 0; i < 5000 && !gate.running; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(gate.running);
}

bool LoggedWithin(GameHarness& h, const std::string& line) {
  for (int i = 0; i < 10000 && !h.log.Contains(line); ++i) {
    h.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return h.log.Contains(line);
}

}  // namespace

// Leaving the menu while the pictures are being saved never waits for them: the
// export goes on on its worker and its line is logged in whatever scene shows;
// the game closing asks it to stop and still logs its line.
TEST(ParentsExport, LeavingTheMenuDuringAnExportNeverWaitsForIt) {
  ScratchPictures pictures;
  GameHarness h;
  Gate gate;
  StartHeldExport(h, gate);
  h.Load("TracingGameMenu");
  h.Frames(3);
  EXPECT_TRUE(gate.running) << "leaving the menu waited for the export to end";
  gate.LetGo();
  EXPECT_TRUE(LoggedWithin(h, "ExportButton: saved"));

  // Back in the menu while a second export runs, the pane says so; then the game closes.
  Gate second;
  StartHeldExport(h, second);
  h.Load("MatchingGame");
  h.Frames(2);
  OpenSettings(h);
  h.Frames(2);
  EXPECT_EQ(StatusText(h), "Saving the pictures...");
  h.Restart();
  EXPECT_TRUE(h.log.Contains("ExportButton: stopped")) << "the line of an export the closing game stopped";
  EXPECT_FALSE(second.running);
}

// An earlier version's folder that held a drawing of the same picture left its
// copy beside the new one's: both are exported, each as a version of its own.
TEST(Export, ADrawingKeptFromAnEarlierFolderIsExportedBesideTheOneInUse) {
  GameHarness h;
  PaintAppleAndTraceA(h);
  for (const char* f : {"LineDataXapple", "LineDataYapple", "LineColorapple"}) {
    const fs::path aside = h.dataDir() / (std::string(f) + ".from-earlier-folder");
    fs::copy_file(h.dataDir() / f, aside);
    fs::last_write_time(aside, LocalTime(2026, 12, 1, 12));
  }
  ChangedAt(h.dataDir(), "apple", LocalTime(2027, 1, 3, 12));
  TestDir out("cc-export");
  const ExportSummary s = ExportWithFreshLog(h, out.path());
  EXPECT_EQ(s.paintings, 2);
  EXPECT_EQ(VersionsOf(out.path(), "apple"), (std::vector<std::string>{"apple-2026-12-01.png", "apple-2027-01-03.png"}));
  EXPECT_TRUE(ReadPng(out.path() / "apple-2026-12-01.png"));
}

namespace {

// A drawing of one stroke across the page, `dy` world units off the middle.
void WriteDrawing(const fs::path& folder, const std::string& key, float dy, fs::file_time_type when) {
  fs::create_directories(folder);
  const eng::FloatLists x{{-6, 0, 6}}, y{{dy, dy, dy}}, color{{0.2f, 0.4f, 0.9f}};
  const std::pair<const char*, const eng::FloatLists*> files[] = {{"LineDataX", &x}, {"LineDataY", &y}, {"LineColor", &color}};
  for (const auto& [prefix, lists] : files) {
    const std::vector<std::uint8_t> bytes = eng::EncodeFloatLists(*lists);
    std::ofstream(folder / (prefix + key), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    fs::last_write_time(folder / (prefix + key), when);
  }
}

int RunWithHome(const fs::path& home, const std::string& args) {
  const std::string cmd = "env HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "share").string() +
                          " XDG_STATE_HOME=" + (home / "state").string() + " " + CC_GAME_EXE + " " + args +
                          " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// An earlier version's folder beside the one in use, not yet joined (the game has
// not started since): the export finds its drawings too, and knows them again
// once the game has moved them in.
TEST(Export, AnEarlierFolderStillToJoinIsExportedAndKnownAgainOnceItHas) {
  TestDir home("cc-home");
  const fs::path share = home.path() / "share", folder = share / "crayon-corner";
  const fs::path legacy = share / "CrayonCorner" / "CrayonCorner", out = home.path() / "out";
  WriteDrawing(folder, "apple", 1, LocalTime(2027, 1, 3, 12));
  WriteDrawing(legacy, "apple", -2, LocalTime(2026, 11, 20, 12));
  WriteDrawing(legacy, "bumblebee", 0, LocalTime(2026, 11, 21, 12));
  EXPECT_EQ(RunWithHome(home.path(), "--export " + out.string()), 0);
  const std::vector<std::string> apples{"apple-2026-11-20.png", "apple-2027-01-03.png"};
  EXPECT_EQ(VersionsOf(out, "apple"), apples);
  EXPECT_EQ(VersionsOf(out, "bumblebee"), std::vector<std::string>{"bumblebee-2026-11-21.png"});
  EXPECT_TRUE(fs::exists(legacy)) << "an export changes no data folder";

  EXPECT_EQ(RunWithHome(home.path(), "--headless --frames 2"), 0);  // the folders join
  EXPECT_FALSE(fs::exists(legacy));
  const auto before = Contents(out);
  EXPECT_EQ(RunWithHome(home.path(), "--export " + out.string()), 0);
  EXPECT_EQ(Contents(out), before) << "the same three versions, known again";
}
