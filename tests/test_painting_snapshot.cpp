// Snapshots of painted pictures: the screen rectangle cut out of a read-back
// frame, the file written atomically, the thumbnail beside it, and files that
// are damaged, stale or far too large.
#include <cerrno>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/DataDir.h"
#include "engine/ImageOps.h"
#include "engine/Png.h"
#include "tests/TestDirs.h"
#include "ui/Snapshot.h"

namespace {

// A frame whose every pixel tells where it is: red = x, green = row from the top.
eng::Image Frame(int w, int h) {
  eng::Image img{w, h, std::vector<std::uint8_t>(size_t(w) * size_t(h) * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = std::uint8_t(x), p[1] = std::uint8_t(y), p[2] = 7, p[3] = 255;
    }
  return img;
}

class SnapshotFiles : public ::testing::Test {
 protected:
  SnapshotFiles() : dir_("cc-snap"), data(dir_.path(), log) {
    log.SetEcho(false);
    log.SetCapture(true);
  }
  bool Logged(const std::string& part) {
    for (const std::string& l : log.Lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) { ASSERT_TRUE(data.WriteAtomic(name, bytes)); }

  TestDir dir_;
  eng::Log log;
  eng::DataDir data;
};

TEST(SnapshotCrop, TakesTheWholePixelsOfTheRectangleTopRowFirst) {
  struct Case {
    eng::RectF rect;
    int w, h, firstX, firstRow;  // size, and the frame pixel at the crop's top-left
  };
  // Frame 200 x 100; rows from the top, the rectangle from the bottom.
  const Case cases[] = {
      {{10, 20, 30, 40}, 30, 40, 10, 100 - 60},
      {{10.7f, 20.2f, 42.7f, 30.2f}, 42, 30, 10, 100 - 50},  // truncated, as 420.7 x 300.2 gives 420 x 300
      {{-15, 0, 40, 100}, 25, 100, 0, 0},                     // clamped at the left edge
      {{180, 90, 50, 50}, 20, 10, 180, 0},                    // and at the top right
  };
  const eng::Image frame = Frame(200, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h);
    eng::Image shot = eng::CropScreenRect(frame, c.rect);
    ASSERT_EQ(shot.width, c.w);
    ASSERT_EQ(shot.height, c.h);
    EXPECT_EQ(shot.Pixel(0, 0), frame.Pixel(c.firstX, c.firstRow));
    EXPECT_EQ(shot.Pixel(c.w - 1, c.h - 1), frame.Pixel(c.firstX + c.w - 1, c.firstRow + c.h - 1));
  }
  for (eng::RectF gone : {eng::RectF{300, 10, 50, 50}, eng::RectF{10, 10, 0.5f, 40}, eng::RectF{-80, -80, 40, 40}})
    EXPECT_TRUE(eng::CropScreenRect(frame, gone).Empty());
}

TEST(SnapshotEncoding, FastEncodingIsAPlainPngWithEveryPixel) {
  eng::Image img = Frame(123, 45);
  img.rgba[3] = 10;  // alpha survives too
  auto png = ui::EncodeSnapshot(img);
  ASSERT_FALSE(png.empty());
  auto back = eng::DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 123);
  EXPECT_EQ(back->rgba, img.rgba);
  EXPECT_TRUE(ui::EncodeSnapshot(eng::Image{}).empty());
}

TEST(SnapshotEncoding, ShrinkKeepsProportionsAndAverages) {
  eng::Image img{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 0)};
  for (int i = 0; i < 4; ++i) img.rgba[size_t(i) * 4] = 200;  // top row red at 200, bottom row 0
  eng::Image small = eng::ShrinkToFit(img, 2, 2);
  EXPECT_EQ(small.width, 2);
  EXPECT_EQ(small.height, 1);
  EXPECT_EQ(small.rgba[0], 100);
  EXPECT_EQ(eng::ShrinkToFit(img, 10, 10).rgba, img.rgba) << "already fits";
}

// A snapshot shows the page drawn again when every channel of every pixel is
// within the tolerance; the first pixel further off is named, rows from the top.
TEST(SnapshotCompare, PixelsFurtherApartThanTheToleranceAreCountedAndTheFirstNamed) {
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, int>> changes;  // byte of the page, and by how much
    size_t pixels;
    int firstX, firstY;
  };
  const int t = ui::kSnapshotTolerance;
  const size_t row = 40 * 4;  // bytes of a row of the 40 x 30 page
  const Case cases[] = {
      {"the same", {}, 0, -1, -1},
      {"soft edges a rounding apart", {{5 * row + 8, t}, {9 * row + 1, -t}, {7, t}}, 0, -1, -1},
      {"a channel one level further", {{3 * row + 12 * 4 + 2, t + 1}}, 1, 12, 3},
      {"alpha counts too", {{2 * row + 3, -(t + 1)}}, 1, 0, 2},
      {"a stroke missing", {{4 * row + 80, 120}, {4 * row + 84, 120}, {4 * row + 88, 120}, {6 * row + 1, 90}}, 4, 20, 4},
  };
  eng::Image page = Frame(40, 30);
  for (size_t i = 3; i < page.rgba.size(); i += 4) page.rgba[i] = 128;  // room for alpha both ways
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Image snapshot = page;
    for (auto [byte, by] : c.changes) snapshot.rgba[byte] = std::uint8_t(int(snapshot.rgba[byte]) + by);
    const eng::ImageDifference d = eng::CompareImages(snapshot, page, t);
    EXPECT_EQ(d.pixels, c.pixels);
    EXPECT_EQ(d.firstX, c.firstX);
    EXPECT_EQ(d.firstY, c.firstY);
    if (c.pixels) {
      EXPECT_EQ(d.actual, snapshot.Pixel(c.firstX, c.firstY));
    }
    const std::string said = ui::SnapshotDifference(snapshot, page);
    EXPECT_EQ(said.empty(), c.pixels == 0) << said;
  }
  eng::Image one = page;
  one.rgba[0] = 200;
  EXPECT_EQ(ui::SnapshotDifference(one, page), "1 pixels differ by more than " + std::to_string(t) +
                                                   ", the first at (0, 0): 0xC8000780, expected 0x00000780");
  EXPECT_EQ(ui::SnapshotDifference(Frame(40, 29), page), "40x29, expected 40x30");
  EXPECT_EQ(ui::SnapshotDifference(eng::Image{}, page), "0x0, expected 40x30");
}

TEST_F(SnapshotFiles, SavedSnapshotLoadsBackAsTheCroppedPixelsWithAThumbnail) {
  const eng::Image frame = Frame(200, 100);
  ASSERT_TRUE(ui::SaveSnapshot(data, log, "apple", frame, {20, 10, 120, 60}, {30, 30}));
  auto full = ui::LoadSnapshot(data, log, "apple");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->rgba, eng::CropScreenRect(frame, {20, 10, 120, 60}).rgba);
  EXPECT_TRUE(data.Exists("apple.thumb"));
  auto thumb = ui::LoadSnapshotThumbnail(data, log, "apple", {30, 30});
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->width, 30);
  EXPECT_EQ(thumb->height, 15);
  EXPECT_FALSE(ui::LoadSnapshot(data, log, "clock")) << "never painted";
}

// A thumbnail made on a small screen is not scaled up on a larger one: the grid
// then shrinks the snapshot itself, which has more pixels, to the size shown.
TEST_F(SnapshotFiles, AThumbnailSmallerThanTheScreenShowsGivesWayToTheSnapshot) {
  const eng::Image frame = Frame(200, 100);
  ASSERT_TRUE(ui::SaveSnapshot(data, log, "apple", frame, {20, 10, 120, 60}, {30, 30}));  // a 30 x 15 thumbnail
  struct Case {
    eng::Vec2 bounds;
    int width, height;
  };
  for (Case c : {Case{{30, 30}, 30, 15},     // the screen it was made for: the thumbnail
                 Case{{31, 31}, 30, 15},     // a pixel of rounding: still the thumbnail
                 Case{{60, 60}, 60, 30},     // twice as large: the snapshot, shrunk
                 Case{{400, 400}, 120, 60},  // larger than the snapshot: all of it, not enlarged
                 Case{{20, 20}, 20, 10}}) {  // smaller: the thumbnail, shrunk
    SCOPED_TRACE(testing::Message() << c.bounds.x << " x " << c.bounds.y);
    auto shown = ui::LoadSnapshotThumbnail(data, log, "apple", c.bounds);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, c.width);
    EXPECT_EQ(shown->height, c.height);
  }
}

TEST_F(SnapshotFiles, AThumbnailOfAnOlderSnapshotIsNotShown) {
  const eng::Image frame = Frame(200, 100);
  ASSERT_TRUE(ui::SaveSnapshot(data, log, "apple", frame, {0, 0, 100, 100}, {200, 200}));
  auto stale = data.ReadAll("apple.thumb");
  eng::Image other = Frame(60, 40);
  other.rgba.assign(other.rgba.size(), 99);
  ASSERT_TRUE(ui::SaveSnapshot(data, log, "apple", other, {0, 0, 60, 40}, {200, 200}));
  Put("apple.thumb", *stale);  // as if the game stopped between the two writes
  auto shown = ui::LoadSnapshotThumbnail(data, log, "apple", {200, 200});
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, 60);
  EXPECT_EQ(shown->rgba[0], 99) << "the snapshot itself, not its old thumbnail";
}

TEST_F(SnapshotFiles, DamagedOrOversizedFilesGiveNothingAndOneLine) {
  auto good = ui::EncodeSnapshot(Frame(8, 8));
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"garbage", {'n', 'o', 't', ' ', 'p', 'n', 'g'}},
      {"truncated", truncated},
      {"empty", {}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    Put(std::string(name) + ".png", bytes);
    log.Clear();
    EXPECT_FALSE(ui::LoadSnapshot(data, log, name));
    EXPECT_FALSE(ui::LoadSnapshotThumbnail(data, log, name, {100, 100}));
    EXPECT_TRUE(Logged(std::string("Snapshot of ") + name + " is not a usable PNG"));
  }
  // The decoded size is checked against a bound before anything is allocated.
  auto png = ui::EncodeSnapshot(Frame(64, 64));
  EXPECT_FALSE(eng::DecodePng(png, 64 * 64 * 4 - 1));
  EXPECT_TRUE(eng::DecodePng(png, 64 * 64 * 4));
}

TEST_F(SnapshotFiles, NothingIsWrittenForTheEmptyPageOrAPictureOffScreen) {
  const eng::Image frame = Frame(200, 100);
  EXPECT_FALSE(ui::SaveSnapshot(data, log, "", frame, {0, 0, 50, 50}, {10, 10}));
  EXPECT_TRUE(Logged("the empty page has no picture name"));
  EXPECT_FALSE(std::filesystem::exists(data.Root() / ".png"));
  EXPECT_FALSE(ui::LoadSnapshot(data, log, "")) << "nothing ever reads the empty page's snapshot";

  ASSERT_TRUE(ui::SaveSnapshot(data, log, "apple", frame, {0, 0, 50, 50}, {10, 10}));
  auto before = data.ReadAll("apple.png");
  EXPECT_FALSE(ui::SaveSnapshot(data, log, "apple", frame, {500, 0, 50, 50}, {10, 10}));
  EXPECT_TRUE(Logged("is not on screen; the old snapshot is kept"));
  EXPECT_EQ(data.ReadAll("apple.png"), before);
  EXPECT_FALSE(ui::SaveSnapshot(data, log, "../apple", frame, {0, 0, 50, 50}, {10, 10}));
  EXPECT_FALSE(std::filesystem::exists(data.Root().parent_path() / "apple.png"));
}

// A failed write leaves the old file whole on disk and keeps the new snapshot in
// memory, where the game reads it, until a later save point stores it.
TEST_F(SnapshotFiles, AFailedWriteKeepsTheOldFileWholeAndTheNewSnapshotInMemory) {
  const eng::Image frame = Frame(200, 100);
  ASSERT_TRUE(ui::SaveSnapshot(data, log, "apple", frame, {0, 0, 50, 50}, {10, 10}));
  auto before = data.ReadAll("apple.png");
  // The temporary file cannot be made: the write fails before the old file is touched.
  data.SetFaultHook([](eng::FileStep step, std::string_view) { return step == eng::FileStep::BeforeWrite ? EROFS : 0; });
  log.Clear();
  EXPECT_FALSE(ui::SaveSnapshot(data, log, "apple", frame, {10, 10, 80, 80}, {10, 10}));
  EXPECT_TRUE(Logged("cannot write apple.png"));
  eng::Log quiet;
  quiet.SetEcho(false);
  auto onDisk = [&] { return eng::DataDir(dir_.path(), quiet, eng::DataDir::Temporaries::Keep).ReadAll("apple.png"); };
  EXPECT_EQ(onDisk(), before);
  auto shown = ui::LoadSnapshot(data, log, "apple");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->rgba, eng::CropScreenRect(frame, {10, 10, 80, 80}).rgba) << "the game shows the new one";
  auto thumb = ui::LoadSnapshotThumbnail(data, log, "apple", {10, 10});
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->rgba, eng::ShrinkToFit(*shown, 10, 10).rgba) << "the old thumbnail does not stand in for it";
  data.SetFaultHook({});
  EXPECT_TRUE(data.RetryUnsaved());
  EXPECT_EQ(onDisk(), data.ReadAll("apple.png"));
  EXPECT_NE(onDisk(), before);
}

}  // namespace
