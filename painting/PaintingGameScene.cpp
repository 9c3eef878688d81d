#include "painting/PaintingGameScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/UiImage.h"
#include "painting/FullPageCue.h"
#include "painting/PaintingGameCanvasScript.h"
#include "painting/PaintingGameDrawManager.h"
#include "painting/PaintFillLayer.h"
#include "painting/PaintingGameUICanvasScript.h"
#include "painting/PaintingLayout.h"
#include "painting/PaintingSceneArt.h"
#include "strokes/BrushButtonScript.h"
#include "strokes/DrawLine.h"
#include "strokes/Palette.h"
#include "ui/PaintBrushAnimation.h"
#include "ui/Shapes.h"
#include "ui/UiKit.h"
#include "ui/Units.h"

namespace {

using eng::Color;
using eng::ObjectId;
using eng::RectF;
using eng::Vec2;
namespace pl = painting_layout;

constexpr Color kPaperRim = eng::Rgb255(255, 178, 72);
constexpr Color kShadow{0.45f, 0.20f, 0.30f, 0.20f};
// White at 60 percent, so the background still shows through behind the brushes and the buttons.
constexpr Color kTray{1, 1, 1, 0.6f};

struct Scene {
  eng::Engine& e;
  ui::Units u;
  pl::Layout l;
  ObjectId board, picture, toolbar;
  float Scale() const { return 1; }  // pixels per canvas unit
};

// Canvases in front of the camera, one unit a pixel: the layout is in pixels, and a
// whole-pixel place stays whole (a dp canvas at 1.5 or 3 pixels a unit would put
// the picture at 327.9999 and a truncating blit a pixel off).
eng::GameObject& DpCanvas(Scene& s, const std::string& name, const std::string& layer) {
  auto& o = ui::MakeCanvas(s.e, name, eng::RenderMode::ScreenSpaceCamera, 0);
  auto& c = *o.Get<eng::Canvas>();
  c.sortingLayer = layer;
  c.referenceResolution = {float(s.u.width), float(s.u.height)};
  c.matchWidthOrHeight = 1;
  c.Layout();
  return o;
}

// Anchors and pivot all sit at the bottom-left corner, so the position is simply the corner of the
// rectangle. At 320 dpi the scale is 2, and 300 x 200 pixels at (100, 40) become 150 x 100 units
// at (50, 20).
ui::Place PixelPlace(const Scene& s, RectF r) {
  const float k = s.Scale();
  return {{0, 0}, {0, 0}, {0, 0}, {r.x / k, r.y / k}, {r.w / k, r.h / k}};
}

// As PixelPlace, but with the pivot in the middle, so the position given is the centre of a
// square.
ui::Place CentredPixelPlace(const Scene& s, Vec2 centre, float side) {
  const float k = s.Scale();
  return {{0, 0}, {0, 0}, {0.5f, 0.5f}, {centre.x / k, centre.y / k}, {side / k, side / k}};
}

// A soft shape made at the pixel size it is shown at.
eng::GameObject& Shape(Scene& s, ObjectId parent, const std::string& name, RectF px, ui::BoxStyle style) {
  auto& o = s.e.world().CreateUI(name, parent);
  ui::ApplyPlace(o, PixelPlace(s, px));
  auto& img = o.Add<eng::UiImage>();
  img.sprite = ui::RoundedBox(s.e, {px.w, px.h}, style, name + "Shape");
  // Decoration must not catch touches: the paper lies under the drawing area and the trays under
  // the buttons.
  img.raycastTarget = false;
  return o;
}

void BuildPage(Scene& s, PaintingGameDrawManager& dm) {
  ui::CoverPicture(s.e, s.board, "Background", "ui/backgrounds/painting_menu");
  // The rim and its rounded corners lie wholly outside the picture's rectangle, so a
  // snapshot of that rectangle holds nothing of them.
  const float shadow = std::round(s.u.Px(5));
  const pl::PaperEdge edge = pl::PaperEdgeFor(s.l, s.u);
  RectF sheet{s.l.paper.x, s.l.paper.y - shadow, s.l.paper.w + shadow, s.l.paper.h + shadow};
  Shape(s, s.board, "Paper", sheet,
        {.fill = ui::kWhite, .radius = edge.radius, .rim = edge.rim, .rimColor = kPaperRim,
         .shadow = {shadow, shadow}, .shadowColor = kShadow});
  // Fills lie on the paper, under every stroke and under the line art.
  auto& fills = s.e.world().CreateUI("FillLayer", s.board);
  ui::ApplyPlace(fills, PixelPlace(s, s.l.picture));
  fills.Add<PaintFillLayer>();
  dm.FillLayer = fills.id();
  auto& area = s.e.world().CreateUI("DrawArea", s.board);
  ui::ApplyPlace(area, PixelPlace(s, s.l.picture));
  dm.DrawArea = area.id();
  // The line art sits above the paint, so a child colours inside the lines
  // and never paints the outline away.
  auto& main = s.e.world().CreateUI("MainImage", s.picture);
  ui::ApplyPlace(main, PixelPlace(s, s.l.picture));
  dm.MainImage = main.id();
}

// Finds its parent by name, so BuildPage must have run. No sprite is set here: the toolbar's
// ShowPicture loads it into the returned id.
ObjectId BuildPictureImage(Scene& s) {
  auto& img = s.e.world().CreateUI("ImgMain", s.e.world().Find("MainImage"));
  ui::ApplyPlace(img, ui::Fill());
  auto& picture = img.Add<eng::UiImage>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  return img.id();
}

void BuildTemplates(Scene& s, PaintingGameDrawManager& dm) {
  eng::World& world = s.e.world();
  auto& stroke = world.CreateTemplate("DrawLine");
  auto& line = stroke.Add<eng::LineRenderer>();
  line.width = pl::kBrushWidth;
  // Between the board's Default layer and the line art's Layer3, which keeps strokes over the
  // fills and under the outline.
  line.sortingLayerName = "Layer2";
  // Paint reaches the picture's edges: the points stay half a brush inside them.
  auto& follow = stroke.Add<DrawLine>();
  // The brush width is in world units and the margin in pixels, so half the width is scaled by
  // pixels per world unit. A width of 0.4 on a picture 10 units and 800 pixels high would give 0.2
  // * 800 / 10 = 16 pixels.
  const float halfBrush = line.width / 2 * s.l.picture.h / painting_layout::kPictureWorld.y;
  follow.sideMargin = follow.topMargin = follow.bottomMargin = halfBrush;
  dm.DrawLinePrefab = stroke.id();

  auto& star = world.CreateTemplate("StarParticles");
  // DrawPage finds the star systems by this tag and hides them while the snapshot is drawn; with
  // another tag they would end up in the saved picture.
  star.tag = "ParticleSystem";
  auto& ps = star.Add<eng::ParticleSystem>();
  ps.sortingLayerName = "Layer3";
  ps.sortingOrder = 10;
  ps.emissionRate = 30;
  ps.burst = 18;
  ps.startSize = 1.3f;
  ps.startSpeed = 6;
  ps.gravity = -5;
  dm.StarPartciles = star.id();
  eng::Sprite starSprite = s.e.resources().LoadSprite("ui/star");
  // One material for each brush colour in palette order: index 0 is Star1. The toolbar's brushNo
  // counts from 0 in the same way.
  for (size_t i = 0; i < strokes::kBrushColors.size(); ++i)
    dm.paticleMaterial.push_back({"Star" + std::to_string(i + 1), strokes::kBrushColors[i], starSprite});
}

// A brush is a tap cell that stays put; its picture is a round paint pot centred
// in it, which the marker raises and moves, drawn at its raised size so it stays
// crisp when it grows.
void BuildBrushes(Scene& s, PaintingGameUICanvasScript& bar) {
  Shape(s, s.toolbar, "BrushTray", s.l.brushTray, {.fill = kTray, .radius = s.u.Px(18)});
  const float side = s.l.brushSide, big = side * pl::kRaisedScale;
  // Brushes are numbered from 1 and the arrays from 0, so brush 14 takes its colour, cell and
  // PaintBrushes entry from index 13.
  for (int n = 1; n <= 14; ++n) {
    const Color c = strokes::kBrushColors[size_t(n - 1)];
    const std::string name = "Brush" + std::to_string(n);
    // Fully transparent: the cell is there for the tap, the pot inside it for the eye.
    auto& cell = ui::Panel(s.e, s.toolbar, name, PixelPlace(s, s.l.brushCells[size_t(n - 1)]), {1, 1, 1, 0});
    auto& pot = s.e.world().CreateUI(name + "Picture", cell.id());
    ui::ApplyPlace(pot, ui::At({0.5f, 0.5f}, {0, 0}, {side / s.Scale(), side / s.Scale()}));
    pot.SetLocalScale({pl::kLoweredScale, pl::kLoweredScale, 1});
    auto& img = pot.Add<eng::UiImage>();
    img.sprite = ui::RoundedBox(s.e, {big, big},
                                {.fill = c, .radius = big / 2, .rim = big * 0.09f, .rimColor = ui::kWhite,
                                 .shadow = {big * 0.04f, big * 0.05f}, .shadowColor = kShadow},
                                name + "Pot");
    img.raycastTarget = false;  // the cell takes the tap
    cell.Add<BrushButtonScript>().BrushColor = c;
    cell.Add<eng::Button>().onClick.Add(&bar, PaintingGameUICanvasScript::BrushHandler(n));
    // The script gets the pot and not the cell, so raising a brush leaves its tap area where it
    // was.
    bar.PaintBrushes[size_t(n - 1)] = pot.id();
  }
}

void BuildBadge(Scene& s, PaintingGameUICanvasScript& bar) {
  const RectF b = s.l.badge;
  Shape(s, s.toolbar, "MainBrushBadge", b, {.fill = ui::kWhite, .radius = b.w / 2, .rim = s.u.Px(3), .rimColor = kPaperRim});
  auto& main = ui::Picture(s.e, s.toolbar, "MainBrush", "ui/brushes/main1",
                           PixelPlace(s, {b.x + b.w * 0.1f, b.y + b.h * 0.1f, b.w * 0.8f, b.h * 0.8f}));
  bar.MainBrush = main.id();
  for (int i = 1; i <= 8; ++i) bar.NewPaintBrushes.push_back(s.e.resources().LoadSprite("ui/brushes/main" + std::to_string(i)));
  // The star is centred at 85 percent of the badge both ways, so it juts out at the top right. On
  // a badge of 100 pixels it is 45 wide and reaches to 107.5.
  const float star = b.w * 0.45f;
  auto& starObject = s.e.world().CreateUI("Star", s.toolbar);
  ui::ApplyPlace(starObject, CentredPixelPlace(s, {b.x + b.w * 0.85f, b.y + b.h * 0.85f}, star));
  starObject.Add<eng::UiImage>().raycastTarget = false;
  bar.Star = starObject.id();
  // In palette order, because ChooseBrush picks the star for brush n at index n - 1. The image
  // above has no sprite until then.
  for (size_t i = 0; i < strokes::kBrushColors.size(); ++i)
    bar.Stars.push_back(painting_art::StarSprite(s.e, int(star), strokes::kBrushColors[i], "Star" + std::to_string(i + 1)));
}

// Undo, redo and the fill tool, with signs drawn at the size they are shown.
void BuildToolButtons(Scene& s, PaintingGameUICanvasScript& bar) {
  using T = PaintingGameUICanvasScript;
  using painting_art::ToolSign;
  struct Row {
    pl::Button slot;
    const char* name;
    ToolSign sign;
    Color body;
    void (T::*handler)();
  };
  const Row kRows[] = {{pl::kUndo, "UndoButton", ToolSign::kUndo, eng::Rgb255(150, 110, 220), &T::OnUndoButtonClicked},
                       {pl::kRedo, "RedoButton", ToolSign::kRedo, eng::Rgb255(150, 110, 220), &T::OnRedoButtonClicked},
                       {pl::kFill, "FillButton", ToolSign::kFill, eng::Rgb255(245, 175, 40), &T::OnFillButtonClicked}};
  for (const Row& r : kRows) {
    const RectF px = s.l.buttons[r.slot];
    auto& o = s.e.world().CreateUI(r.name, s.toolbar);
    ui::ApplyPlace(o, PixelPlace(s, px));
    o.Add<eng::UiImage>().sprite = painting_art::ToolIcon(s.e, int(px.w), r.sign, r.body);
    o.Add<eng::Button>().onClick.Add(&bar, r.handler);
  }
  // Around the fill button while filling: the toolbar shows which tool is chosen.
  const RectF fill = s.l.buttons[pl::kFill];
  // Added on each side: with 8 pixels, a button of 96 gets a ring of 112.
  const float grow = s.u.Px(4);
  auto& mark = s.e.world().CreateUI("FillChosenMark", s.toolbar);
  ui::ApplyPlace(mark, PixelPlace(s, {fill.x - grow, fill.y - grow, fill.w + 2 * grow, fill.h + 2 * grow}));
  auto& ring = mark.Add<eng::UiImage>();
  ring.sprite = painting_art::ChosenRing(s.e, int(fill.w + 2 * grow), eng::Rgb255(255, 120, 40));
  // The ring's rectangle covers the whole fill button and would otherwise take its taps.
  ring.raycastTarget = false;
  // Hidden until ShowTool sets it from the manager's FillChosen, at the start and after each tap
  // on the fill button.
  mark.SetActive(false);
  bar.FillChosenMark = mark.id();
}

void BuildButtons(Scene& s, PaintingGameUICanvasScript& bar) {
  using T = PaintingGameUICanvasScript;
  Shape(s, s.toolbar, "ButtonTray", s.l.buttonTray, {.fill = kTray, .radius = s.u.Px(18)});
  struct Row {
    pl::Button slot;
    const char* name;
    const char* icon;
    void (T::*handler)();
  };
  // Back leads to the picture menu and home to the main menu. Redraw is wired to
  // OnFwdButtonClicked, which draws the same picture again.
  constexpr Row kRows[] = {{pl::kBack, "BackButton", "ui/icons/back", &T::OnPrevButtonClicked},
                           {pl::kHome, "HomeButton", "ui/icons/home", &T::loadHome},
                           {pl::kReset, "ResetButton", "ui/icons/reset", &T::OnResetButtonClicked},
                           {pl::kRedraw, "RedrawButton", "ui/icons/playagain", &T::OnFwdButtonClicked}};
  for (const Row& r : kRows)
    ui::IconButton(s.e, s.toolbar, r.name, r.icon, PixelPlace(s, s.l.buttons[r.slot]))
        .Get<eng::Button>()->onClick.Add(&bar, r.handler);
  BuildToolButtons(s, bar);
  auto& sketch = s.e.world().Create("SketchAudio");
  sketch.Add<eng::AudioSource>();
  // Clip k lands at index k - 1, and PlaySound uses the stored number as the index: 0 plays PGID_1
  // and 51 plays PGID_52.
  for (int k = 1; k <= 52; ++k) bar.clips.push_back(s.e.resources().LoadClip("sounds/painting/PGID_" + std::to_string(k)));
  auto& sound = ui::IconButton(s.e, s.toolbar, "SoundButton", "ui/icons/sound", PixelPlace(s, s.l.buttons[pl::kSound]));
  const ObjectId audio = sketch.id();
  // Keeps ids rather than a reference to the script and looks it up at each tap, so a tap does
  // nothing once the script is gone.
  sound.Get<eng::Button>()->onClick.Add([&e = s.e, barId = bar.objectId(), audio] {
    if (auto* b = e.world().GetComponent<T>(barId)) b->PlaySound(audio);
  });
}

// Hidden until a press on a page that holds all a drawing may: the ring answers it.
void BuildFullPageCue(Scene& s, PaintingGameDrawManager& dm) {
  const float side = s.u.Px(72);
  auto& cue = s.e.world().CreateUI("FullPageCue", s.toolbar);
  ui::ApplyPlace(cue, CentredPixelPlace(s, {0, 0}, side));
  auto& ring = cue.Add<eng::UiImage>();
  ring.sprite = painting_art::ChosenRing(s.e, int(side), eng::Rgb255(255, 120, 40));
  ring.raycastTarget = false;
  cue.Add<FullPageCue>();
  cue.SetActive(false);
  dm.FullPageMark = cue.id();
}

}  // namespace

void BuildPaintingGameScene(eng::Engine& e) {
  Scene s{e, ui::UnitsOf(e), {}, {}, {}, {}};
  s.l = pl::Compute(s.u);
  e.camera() = pl::CameraFor(s.l, s.u);

  // The manager starts before the toolbar, so the toolbar's brush 1 has the last
  // word on the starting colour.
  auto& dm = e.world().Create("PaintingGameDrawManager").Add<PaintingGameDrawManager>();
  auto& board = DpCanvas(s, "PaintingGameCanvas", "Default");
  board.Add<PaintingGameCanvasScript>();
  s.board = board.id();
  s.picture = DpCanvas(s, "PaintingPictureCanvas", "Layer3").id();
  auto& toolbar = DpCanvas(s, "PaintingGameUICanvas", "UI");
  s.toolbar = toolbar.id();
  BuildPage(s, dm);
  BuildTemplates(s, dm);

  toolbar.Add<PaintBrushAnimation>();  // first, so it is ready when the toolbar picks brush 1
  auto& bar = toolbar.Add<PaintingGameUICanvasScript>();
  bar.PaintingGameDrawManager = dm.objectId();
  bar.ImgMain = BuildPictureImage(s);
  bar.SetBrushColours(strokes::kBrushColors);
  BuildButtons(s, bar);
  BuildBrushes(s, bar);
  BuildBadge(s, bar);
  BuildFullPageCue(s, dm);
}

// The picture keeps its proportions inside the picture's place (ImgMain preserves its aspect).
std::vector<eng::WarmUpPicture> PaintingGameWarmUp(eng::Engine& e) {
  // An id of -1 is the empty page, which has no picture to warm up; the list is then empty.
  const std::int32_t id = e.settings().GetInt(keys::PaintingGameImageId, keys::PaintingGameImageIdDefault);
  const std::string name = id == -1 ? std::string() : painting_items::ImageNameFor(id);
  if (name.empty()) return {};
  const eng::RectF place = painting_layout::Compute(ui::UnitsOf(e)).picture;
  const std::string path = "PaintingGameMenuButtonImages/" + name;
  if (!e.resources().Exists(path)) return {};  // the scene logs it as it loads
  const eng::Sprite sprite = e.resources().LoadSprite(path);
  // Written as a negation so that a NaN size is refused along with zero, before the divisions
  // below.
  if (!(sprite.size.x > 0 && sprite.size.y > 0)) return {};
  // The smaller ratio makes the whole picture fit: 1000 x 800 in a place of 500 x 500 gives
  // min(0.5, 0.625) = 0.5, so 500 x 400.
  const float k = std::min(place.w / sprite.size.x, place.h / sprite.size.y);
  return {{path, {sprite.size.x * k, sprite.size.y * k}}};
}
