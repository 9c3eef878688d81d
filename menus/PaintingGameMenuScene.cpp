#include "menus/PaintingGameMenuScene.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ScrollRect.h"
#include "engine/UiImage.h"
#include "menus/GameControllerPaint.h"
#include "menus/PaintingGameImageButtonScript.h"
#include "menus/PaintingGameMenuBackButtonScript.h"
#include "menus/PaintingGameMenuPanelScript.h"
#include "menus/PaintingGameMenuScript.h"
#include "ui/RoundedPanel.h"
#include "ui/UiKit.h"
#include "ui/Units.h"

namespace {

using eng::ObjectId;
using eng::Vec2;

// The canvas follows the 1920 x 1080 reference across the screen's width, so the
// grid's pixel arithmetic and the carousel's constants (column 0 on the marker at
// strip x 390) agree on every screen.
constexpr Vec2 kReference{1920, 1080};
constexpr Vec2 kCell{460, 390};
// Where the strip stands while the cells are placed: the carousel's first move
// then puts the centred column in the middle of the screen.
constexpr float kStripStartX = 160;
constexpr float kBackButtonDp = 56;

struct Menu {
  eng::Engine& e;
  ObjectId canvas;
  float scale;  // screen pixels per canvas unit
};

// A picture cell: the card, its button and the child that shows the picture.
// The picture cells' card is one of the card pictures; the more-to-come cell's
// is a plain white rounded card, drawn as a mesh.
ObjectId CellTemplate(Menu& m, const std::string& name, bool pictureCard) {
  eng::World& world = m.e.world();
  auto& cell = world.CreateTemplate(name);
  // Anchored at the strip's left edge, so a column's anchored x is its distance
  // along the strip, which the carousel's bounds are measured in.
  ui::ApplyPlace(cell, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCell});
  if (pictureCard) cell.Add<eng::UiImage>();
  else cell.Add<ui::RoundedPanel>().radius = 60;
  auto& script = cell.Add<PaintingGameImageButtonScript>();
  cell.Add<eng::Button>().onClick.Add(&script, &PaintingGameImageButtonScript::OnPaintingGameMenuButtonClicked);
  auto& picture = world.CreateUI("Image", cell.id());
  ui::ApplyPlace(picture, ui::At({0.5f, 0.5f}, {0, 0}, {300, 300}));
  picture.Add<eng::UiRawImage>().raycastTarget = false;
  script.Image = picture.id();
  cell.SetActive(false);  // its picture child is never started or found
  return cell.id();
}

void LoadGridContent(Menu& m, PaintingGameMenuPanelScript& grid) {
  eng::Resources& r = m.e.resources();
  for (int k = 1; k <= 5; ++k) grid.colorpage.push_back(r.LoadSprite("ui/colorpage" + std::to_string(k)));
  grid.ImageAudios.push_back(r.LoadClip("sounds/fx/sparkle"));  // the empty page
  for (int k = 1; k <= 52; ++k) grid.ImageAudios.push_back(r.LoadClip("sounds/painting/PGID_" + std::to_string(k)));
  grid.ImageAudios.push_back(0);  // more to come
}

// The scroll area spans the screen right of the back button and both rows;
// it clips the cells, so none passes under the button.
eng::GameObject& ScrollArea(Menu& m, float left, const PaintingGameMenuPanelScript& grid) {
  const float top = grid.CellPosition(0, 0).y + float(grid.nButtonHeightScaled) / 2 + float(grid.nVerticalSpacing);
  const float bottom = grid.CellPosition(1, 0).y - float(grid.nButtonHeightScaled) / 2 - float(grid.nVerticalSpacing);
  const float w = float(m.e.screenWidth()) - left;
  auto& area = m.e.world().CreateUI("PaintingScrollArea", m.canvas);
  ui::ApplyPlace(area, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {(left + w / 2) / m.scale, (bottom + top) / 2 / m.scale},
                        {w / m.scale, (top - bottom) / m.scale}});
  area.Add<eng::UiImage>().color = {1, 1, 1, 0};  // catches drags between the cells
  area.Add<eng::RectMask>();
  return area;
}

void BuildCarousel(Menu& m, eng::GameObject& area, ObjectId strip) {
  auto& scroll = area.Add<eng::ScrollRect>();
  scroll.content = strip;
  auto& marker = m.e.world().CreateUI("PaintingCenter", m.canvas);
  ui::ApplyPlace(marker, ui::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
  auto& carousel = m.e.world().Create("GameControllerPaint").Add<GameControllerPaint>();
  carousel.leftOffset = GameControllerPaint::kMarkerX;  // column 0 on the marker at most
  carousel.m_panel = area.id();
  carousel.m_srcollPanel = carousel.ScrollPanelRect = strip;
  carousel.center = marker.id();
  scroll.onBeginDrag.Add(&carousel, &GameControllerPaint::StartDrag);
  scroll.onEndDrag.Add(&carousel, &GameControllerPaint::EndDrag);
}

eng::GameObject& BackButton(Menu& m, PaintingGameMenuScript& menu) {
  ui::Units u = ui::UnitsOf(m.e);
  const float side = u.Px(kBackButtonDp), margin = u.Px(12);
  auto& back = ui::IconButton(m.e, m.canvas, "BackButton", "ui/icons/back",
                              {{0, 1}, {0, 1}, {0, 1}, {margin / m.scale, -margin / m.scale},
                               {side / m.scale, side / m.scale}});
  back.Add<PaintingGameMenuBackButtonScript>();
  back.Get<eng::Button>()->onClick.Add(&menu, &PaintingGameMenuScript::OnBackButtonClicked);
  return back;
}

}  // namespace

void BuildPaintingGameMenuScene(eng::Engine& e) {
  eng::World& world = e.world();
  auto& menuObject = world.Create("PaintingGameMenuScript");
  menuObject.Add<eng::AudioSource>();
  auto& menu = menuObject.Add<PaintingGameMenuScript>();

  auto& canvasObject = ui::MakeCanvas(e, "PaintingGameMenuCanvas", eng::RenderMode::ScreenSpaceOverlay, 0);
  auto& canvas = *canvasObject.Get<eng::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.matchWidthOrHeight = 0;
  canvas.Layout();
  Menu m{e, canvasObject.id(), canvas.ScaleFactor()};
  ui::Panel(e, m.canvas, "Sky", ui::Fill(), ui::kSky).Get<eng::UiImage>()->raycastTarget = false;
  ui::CoverPicture(e, m.canvas, "Background", "ui/backgrounds/painting_menu");
  auto& back = BackButton(m, menu);

  // The grid comes before the carousel: the carousel reads the grid's first row when it starts.
  auto& grid = world.Create("PaintingGameMenuPanel").Add<PaintingGameMenuPanelScript>();
  grid.PaintingGameMenuScript = menuObject.id();
  grid.PaintingGameMenuButtonPrefab = CellTemplate(m, "PaintingGameMenuButtonPrefab", true);
  grid.PaintingGameMenuMoreToComePrefab = CellTemplate(m, "PaintingGameMenuMoreToComePrefab", false);
  LoadGridContent(m, grid);
  grid.ComputeSizes();  // also done when it starts; here to place the scroll area around it
  const eng::RectF backRect = e.ScreenRectOf(back.id());
  auto& area = ScrollArea(m, backRect.Right() + ui::UnitsOf(e).Px(8), grid);
  auto& strip = world.CreateUI("PaintingStrip", area.id());
  ui::ApplyPlace(strip, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {kStripStartX, 0}, {27 * 500, 0}});
  strip.rect().sizeDelta.y = area.RectSize().y;
  grid.m_panel = strip.id();
  BuildCarousel(m, area, strip.id());

  auto& loading = ui::LoadingOverlay(e, m.canvas, "Loading");
  // Taps still reach the cells under the overlay: a second choice made while it
  // shows is the one the painting scene opens on.
  loading.Get<eng::UiImage>()->raycastTarget = false;
  menu.Loading = loading.id();
}
