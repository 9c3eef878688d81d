#pragma once
// The picture grid: 2 rows of 27 cells (the empty page, the 52 pictures and a
// more-to-come cell) laid out from the screen size, each on a card of a random
// colour, showing the child's snapshot once the picture has been painted. It
// filters scrolls from taps and passes a chosen picture to the menu controller.
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/WarmUps.h"

class PaintingGameMenuPanelScript : public eng::Component {
  CC_COMPONENT(PaintingGameMenuPanelScript)
 public:
  std::vector<eng::Sprite> colorpage;  // card backgrounds, at least 5
  eng::ObjectId m_panel;               // the scrolling content that holds the cells
  eng::ObjectId PaintingGameMenuButtonPrefab;
  eng::ObjectId PaintingGameMenuMoreToComePrefab;
  eng::ObjectId PaintingGameMenuScript;  // object of the menu controller
  eng::Vec2 ScreenSize;
  float xScalingFactor = 1, yScalingFactor = 1;
  std::vector<std::vector<eng::ObjectId>> aMenuButtons;  // [row][column]
  std::int32_t nRows = 2, nColumns = 27;
  std::int32_t nButtonWidth = 460, nButtonHeight = 390;
  std::int32_t nButtonWidthScaled = 0, nButtonHeightScaled = 0;
  float fButtonWidthMultiplier = 1, fButtonHeightMultiplier = 1;
  std::int32_t nXPadding = 270, nYPadding = 110;
  std::int32_t nHorizontalSpacing = 40, nVerticalSpacing = 20;
  std::vector<eng::ClipId> ImageAudios;  // one per identifier
  eng::Vec3 mouseDownPosition;
  eng::Vec3 vecButtonScale{1, 1, 1};

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  CC_HANDLES(m_panel, PaintingGameMenuButtonPrefab, PaintingGameMenuMoreToComePrefab, PaintingGameMenuScript, aMenuButtons)

  void OnButtonClicked(std::int32_t imgId, eng::ClipId AudioToPlay);
  void OnImageSelected(std::int32_t imgId, eng::ClipId AudioToPlay);
  void ShowChosen(std::int32_t imgId);

  // Sizes of a cell's picture, in the cell's own units: unpainted, and painted
  // (0 x 0: the unpainted size, 100 wider).
  static eng::Vec2 ImageDimension(int row, int column);
  static eng::Vec2 ImageDimensionAfterDrawn(int row, int column);
  // What the grid draws first, for a warm-up while the loading overlay before it
  // shows: the pictures without a snapshot in the columns on screen, the middle
  // ones first, at the screen size they are drawn at.
  static std::vector<eng::WarmUpPicture> WarmUp(eng::Engine& e);
  // Where the cell in row r and column c stands, in screen pixels (bottom-left origin).
  eng::Vec3 CellPosition(int r, int c) const;
  // The sizes, paddings and spacings for this screen, from the 1920 x 1080 reference.
  void ComputeSizes();
  // Whether a cell shows the child's snapshot rather than the plain picture.
  bool ShowsSnapshot(eng::ObjectId cell) const;

 private:
  // A painted cell away from the screen: its thumbnail is read on a worker thread.
  struct Thumbnail {
    eng::ObjectId cell;
    int row = 0, column = 0;
    std::string picture;
    eng::Vec2 bounds;
    std::optional<eng::Image> image;
    std::vector<std::string> log;  // what reading it had to say, logged on the main thread
  };
  bool NearTheScreen(int column) const;
  // How many columns either side of the centred one show, even in part.
  static int ColumnsEitherSide(float screenWidth, int cellWidth, int spacing);
  void StartReadingThumbnails();
  void ShowThumbnail(eng::ObjectId cell, int r, int c, const std::string& picture, std::optional<eng::Image> image);
  void ShowPlainPicture(eng::ObjectId cell, const std::string& picture);
  void TakeReadThumbnails();
  std::vector<Thumbnail> toRead_;
  // The worker's result; a copy of the grid (a template's) starts without one.
  struct Reading {
    std::future<std::vector<Thumbnail>> result;
    Reading() = default;
    Reading(const Reading&) {}
    Reading& operator=(const Reading&) { return *this; }
  };
  Reading reading_;
  int framesReading_ = 0;
  eng::ObjectId MakeCell(int r, int c);
  void FillPicture(eng::ObjectId cell, int r, int c);
  void SizePictureChildren(eng::GameObject& cell, int r, int c, bool painted);
  std::vector<eng::ObjectId> snapshots_;  // cells that show a snapshot
};
