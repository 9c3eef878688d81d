#include "tracing/TracingGameScene.h"

#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "ui/PaintBrushAnimation.h"
#include "ui/UiKit.h"
#include "strokes/BrushButtonScript.h"
#include "strokes/Palette.h"
#include "strokes/DrawLine.h"
#include "tracing/DrawManager.h"
#include "tracing/TraceGameUICanvasScript.h"
#include "tracing/TracingGameCanvasScript.h"
#include "tracing/TracingGameNevtButtonScript.h"
#include "tracing/TracingGamePrevButtonScript.h"
#include "tracing/TracingGameResetButtonScript.h"
#include "ui/Shapes.h"

namespace {

using eng::Color;
using eng::ObjectId;
using eng::Vec2;

constexpr Color kFrame = eng::Rgb255(255, 178, 72);
constexpr Color kShadow{0.45f, 0.30f, 0.10f, 0.18f};
constexpr Color kCardRim = eng::Rgb255(130, 196, 255);
constexpr Color kLabelInk = eng::Rgb255(112, 72, 200);
constexpr Color kCaseDisc = eng::Rgb255(250, 110, 170);
constexpr Color kTray{1, 1, 1, 0.55f};

// Board and toolbar geometry, in canvas units of a 1280 x 720 reference screen.
constexpr float kBoardWidth = 820;
constexpr float kBoardBottom = 205;  // room for the pencil row above the ad banner
constexpr float kBoardTop = 30;
constexpr float kFrameWidth = 14;
constexpr Vec2 kBoardShadow{6, 8};
constexpr float kColumnX = 115;      // centre of the button columns at each side
constexpr float kPencilSpacing = 58;
constexpr Vec2 kPencilSize{40, 160};
constexpr float kPencilBottom = -42;  // pencils stand in from below the screen edge, clear of the banner
constexpr float kLetterOverBoard = 1.0f;
constexpr float kCardLabelScale = 0.1f;  // the label's point sizes are ten times its card

struct Scene {
  eng::Engine& e;
  ObjectId board, toolbar;
  float boardScale = 1;  // screen pixels per canvas unit
};

// Canvases grow to keep at least the reference size in both directions.
eng::GameObject& CameraCanvas(eng::Engine& e, const std::string& name, const std::string& layer) {
  auto& o = ui::MakeCanvas(e, name, eng::RenderMode::ScreenSpaceCamera, 0);
  auto& c = *o.Get<eng::Canvas>();
  c.sortingLayer = layer;
  c.matchWidthOrHeight = float(e.screenWidth()) * 720 > float(e.screenHeight()) * 1280 ? 1.f : 0.f;
  c.Layout();
  return o;
}

// A rounded panel whose picture is made at the size it is shown; the style is
// in canvas units.
eng::GameObject& RoundPanel(Scene& s, ObjectId parent, const std::string& name, const ui::Place& p,
                            ui::BoxStyle style) {
  auto& o = ui::Panel(s.e, parent, name, p, ui::kWhite);
  style.radius *= s.boardScale;
  style.rim *= s.boardScale;
  style.shadow = style.shadow * s.boardScale;
  o.Get<eng::UiImage>()->sprite = ui::RoundedBox(s.e, o.RectSize() * s.boardScale, style, name + "Shape");
  return o;
}

ui::Place BoardPlace(float grow) {
  return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, (kBoardBottom - kBoardTop) / 2},
          {kBoardWidth + 2 * grow, -(kBoardBottom + kBoardTop) + 2 * grow}};
}

void BuildBoard(Scene& s, DrawManager& dm) {
  // Shadow, frame and white face are one picture; the drawing area is the face.
  ui::Place frame = BoardPlace(kFrameWidth);
  frame.size = frame.size + kBoardShadow;
  frame.pos = frame.pos + Vec2{kBoardShadow.x / 2, -kBoardShadow.y / 2};
  auto& board = RoundPanel(s, s.board, "BoardFrame", frame,
                           {.fill = ui::kWhite, .radius = 40, .rim = kFrameWidth, .rimColor = kFrame,
                            .shadow = kBoardShadow, .shadowColor = kShadow});
  board.Get<eng::UiImage>()->raycastTarget = false;
  auto& area = s.e.world().CreateUI("DrawArea", s.board);
  ui::ApplyPlace(area, BoardPlace(0));
  // The pictures leave room above and below their characters; shown as tall as
  // the board, the tallest (d, g, j, y) still end inside it.
  auto& letter = s.e.world().CreateUI("AlphabetLetter", area.id());
  float side = area.RectSize().y * kLetterOverBoard;
  ui::ApplyPlace(letter, ui::At({0.5f, 0.5f}, {0, 0}, {side, side}));
  auto& picture = letter.Add<eng::UiImage>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  dm.DrawArea = area.id();
  dm.AlphabetLetter = letter.id();
}

void BuildLetterCard(Scene& s, DrawManager& dm) {
  auto& card = RoundPanel(s, s.board, "LetterCard", ui::At({1, 1}, {-kColumnX, -82}, {212, 136}),
                          {.fill = ui::kWhite, .radius = 30, .rim = 7, .rimColor = kCardRim});
  card.Get<eng::UiImage>()->raycastTarget = false;
  // The label sits at a fixed offset inside a holder scaled down to the card,
  // which centres it on the card.
  auto& holder = s.e.world().CreateUI("LetterLabelHolder", card.id());
  ui::ApplyPlace(holder, ui::At({0.5f, 0.5f}, {177 * kCardLabelScale, -50 * kCardLabelScale}, {2000, 1300}));
  holder.SetLocalScale({kCardLabelScale, kCardLabelScale, 1});
  auto& label = ui::Label(s.e, holder.id(), "DisplayText", "", 920, ui::At({0.5f, 0.5f}, {0, 0}, {2000, 1300}),
                          kLabelInk);
  label.SetAnchoredPosition3D({-177, 50, -10});
  dm.DisplayText = label.id();
}

eng::GameObject& Button(Scene& s, ObjectId parent, const std::string& name, const std::string& icon,
                        const ui::Place& p) {
  return ui::IconButton(s.e, parent, name, icon, p);
}

void BuildCaseButton(Scene& s, TraceGameUICanvasScript& bar, DrawManager& dm) {
  auto& button = RoundPanel(s, s.toolbar, "CaseButton", ui::At({1, 0.5f}, {-kColumnX, -95}, {112, 112}),
                            {.fill = kCaseDisc, .radius = 56, .rim = 7, .rimColor = ui::kWhite});
  button.Add<eng::Button>().onClick.Add(&bar, &TraceGameUICanvasScript::OnChangeCaseButtonClicked);
  auto& caption = ui::Label(s.e, button.id(), "ChangeCaseButtonText", "a", 70, ui::Fill(), ui::kWhite);
  dm.ChangeCaseButton = button.id();
  dm.ChangeCaseButtonText = caption.id();
}

void BuildSideButtons(Scene& s, TraceGameUICanvasScript& bar, DrawManager& dm) {
  using T = TraceGameUICanvasScript;
  auto& home = Button(s, s.board, "HomeButton", "ui/icons/home", ui::At({0, 1}, {kColumnX - 20, -72}, {110, 110}));
  home.Get<eng::Button>()->onClick.Add(&dm, &DrawManager::HomeScene);
  auto& prev = Button(s, s.toolbar, "PrevButton", "ui/icons/prev", ui::At({0, 0.5f}, {kColumnX, 75}, {140, 140}));
  prev.Add<TracingGamePrevButtonScript>();
  prev.Get<eng::Button>()->onClick.Add(&bar, &T::OnPrevButtonClicked);
  auto& next = Button(s, s.toolbar, "NextButton", "ui/icons/next", ui::At({1, 0.5f}, {-kColumnX, 75}, {140, 140}));
  next.Add<TracingGameNevtButtonScript>();
  next.Get<eng::Button>()->onClick.Add(&bar, &T::OnFwdButtonClicked);
  auto& reset = Button(s, s.toolbar, "ResetButton", "ui/icons/reset", ui::At({0, 0.5f}, {kColumnX, -95}, {112, 112}));
  reset.Add<TracingGameResetButtonScript>();
  reset.Get<eng::Button>()->onClick.Add(&bar, &T::OnResetButtonClicked);
  auto& sound = Button(s, s.toolbar, "SoundButton", "ui/icons/sound", ui::At({1, 0}, {-95, 86}, {124, 124}));
  sound.Get<eng::Button>()->onClick.Add(&bar, &T::OnSoundButtonClicked);
  BuildCaseButton(s, bar, dm);
}

void BuildPencils(Scene& s, TraceGameUICanvasScript& bar) {
  auto& tray = RoundPanel(s, s.toolbar, "PencilTray",
                          {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, -2}, {kPencilSpacing * 14 + 24, 120}},
                          {.fill = kTray, .radius = 34});
  tray.Get<eng::UiImage>()->raycastTarget = false;
  for (int n = 1; n <= 14; ++n) {
    float x = (float(n) - 7.5f) * kPencilSpacing;
    auto& pencil = ui::Picture(s.e, s.toolbar, "Pencil" + std::to_string(n), "ui/pencils/pencil" + std::to_string(n),
                               {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, kPencilBottom}, kPencilSize});
    pencil.SetLocalScale({PaintBrushAnimation::kLoweredScale, PaintBrushAnimation::kLoweredScale, 1});
    auto* image = pencil.Get<eng::UiImage>();
    image->raycastTarget = true;
    if (!image->sprite) image->color = strokes::kBrushColors[size_t(n - 1)];  // still a coloured pencil without its picture
    pencil.Add<BrushButtonScript>().BrushColor = strokes::kBrushColors[size_t(n - 1)];
    pencil.Add<eng::Button>().onClick.Add(&bar, TraceGameUICanvasScript::BrushHandler(n));
    bar.PaintBrushes[size_t(n - 1)] = pencil.id();
  }
  auto& badge = RoundPanel(s, s.toolbar, "MainPencilBadge", ui::At({0, 0}, {95, 86}, {150, 150}),
                           {.fill = ui::kWhite, .radius = 75, .rim = 7, .rimColor = kFrame});
  badge.Get<eng::UiImage>()->raycastTarget = false;
  auto& main = ui::Picture(s.e, s.toolbar, "MainPencil", "ui/pencils/main1", ui::At({0, 0}, {95, 90}, {150, 150}));
  bar.MainPencil = main.id();
  for (int i = 1; i <= 8; ++i) bar.NewPaintPencil.push_back(s.e.resources().LoadSprite("ui/pencils/main" + std::to_string(i)));
}

void SetPencilColors(TraceGameUICanvasScript& bar) {
  eng::Color* fields[14] = {&bar.Brush1Color,  &bar.Brush2Color,  &bar.Brush3Color,  &bar.Brush4Color,
                            &bar.Brush5Color,  &bar.Brush6Color,  &bar.Brush7Color,  &bar.Brush8Color,
                            &bar.Brush9Color,  &bar.Brush10Color, &bar.Brush11Color, &bar.Brush12Color,
                            &bar.Brush13Color, &bar.Brush14Color};
  for (size_t i = 0; i < 14; ++i) *fields[i] = strokes::kBrushColors[i];
}

// The stroke and star templates, and the per-pencil star materials.
void BuildTemplates(Scene& s, DrawManager& dm) {
  eng::World& world = s.e.world();
  auto& stroke = world.CreateTemplate("DrawLine");
  auto& line = stroke.Add<eng::LineRenderer>();
  line.width = 0.25f;               // about a child's fingertip
  line.sortingLayerName = "Layer2";  // from the first frame, before DrawLine starts
  stroke.Add<DrawLine>();
  dm.DrawLinePrefab = stroke.id();

  auto& star = world.CreateTemplate("StarParticles");
  star.tag = "ParticleSystem";
  auto& ps = star.Add<eng::ParticleSystem>();
  ps.sortingLayerName = "Layer3";  // above the strokes, below the toolbar
  ps.emissionRate = 30;
  ps.burst = 18;
  ps.startSize = 0.55f;
  dm.StarPartciles = star.id();
  eng::Sprite starSprite = s.e.resources().LoadSprite("ui/star");
  for (size_t i = 0; i < strokes::kBrushColors.size(); ++i)
    dm.paticleMaterial.push_back({"Star" + std::to_string(i + 1), strokes::kBrushColors[i], starSprite});
}

void LoadCharacterContent(eng::Engine& e, DrawManager& dm) {
  eng::Resources& r = e.resources();
  for (char c = 'A'; c <= 'Z'; ++c) {
    dm.Alphabets.push_back(r.LoadSprite(std::string("TracingLetters/upper_") + c));
    dm.smallAlphabets.push_back(r.LoadSprite(std::string("TracingLetters/lower_") + char(c + 32)));
    dm.AlphabetAudios.push_back(r.LoadClip(std::string("sounds/letters/") + c));
  }
  for (int d = 1; d <= 10; ++d) {
    dm.Numbers.push_back(r.LoadSprite("TracingLetters/digit_" + std::to_string(d)));
    dm.AlphabetAudios.push_back(r.LoadClip("sounds/numbers/" + std::to_string(d)));
  }
}

}  // namespace

void BuildTracingGameScene(eng::Engine& e) {
  // The manager starts before the toolbar, so the toolbar's pencil 1 has the
  // last word on the starting colour.
  auto& managerObject = e.world().Create("DrawManager");
  managerObject.Add<eng::AudioSource>();
  auto& dm = managerObject.Add<DrawManager>();
  LoadCharacterContent(e, dm);

  auto& board = CameraCanvas(e, "TracingGameCanvas", "Default");
  board.Add<TracingGameCanvasScript>();
  ui::Picture(e, board.id(), "Background", "ui/backgrounds/tracing", ui::Fill(), false);
  auto& toolbar = CameraCanvas(e, "TracingGameUICanvas", "UI");

  Scene s{e, board.id(), toolbar.id(), board.Get<eng::Canvas>()->ScaleFactor()};
  BuildBoard(s, dm);
  BuildLetterCard(s, dm);
  BuildTemplates(s, dm);

  toolbar.Add<PaintBrushAnimation>();  // first, so it is ready when the toolbar picks pencil 1
  auto& bar = toolbar.Add<TraceGameUICanvasScript>();
  bar.MainGameDrawManager = managerObject.id();
  SetPencilColors(bar);
  BuildPencils(s, bar);
  BuildSideButtons(s, bar, dm);
}
