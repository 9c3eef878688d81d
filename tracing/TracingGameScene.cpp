#include "tracing/TracingGameScene.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "ui/FullPageCue.h"
#include "ui/PaintBrushAnimation.h"
#include "ui/UiKit.h"
#include "strokes/BrushButtonScript.h"
#include "strokes/Palette.h"
#include "strokes/DrawLine.h"
#include "tracing/DrawManager.h"
#include "tracing/TraceGameUICanvasScript.h"
#include "tracing/TracingGameCanvasScript.h"
#include "tracing/TracingGameNevtButtonScript.h"
#include "tracing/TracingGuideScene.h"
#include "tracing/TracingGamePrevButtonScript.h"
#include "tracing/TracingGameResetButtonScript.h"
#include "ui/Shapes.h"
#include "ui/Units.h"
#include "tracing/LetterLayout.h"
#include "tracing/SceneLayout.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"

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

// The label's point sizes suit a holder of this many units per unit of card width.
constexpr float kCardLabelWidth = 2120;

constexpr const char* kBackground = "ui/backgrounds/tracing";
constexpr const char* kHomeIcon = "ui/icons/home";
constexpr const char* kPrevIcon = "ui/icons/prev";
constexpr const char* kNextIcon = "ui/icons/next";
constexpr const char* kResetIcon = "ui/icons/reset";
constexpr const char* kSoundIcon = "ui/icons/sound";

std::string LetterPicturePath(letters::PictureRef ref) {
  switch (ref.set) {
    case letters::PictureSet::Upper: return std::string("TracingLetters/upper_") + char('A' + ref.index);
    case letters::PictureSet::Lower: return std::string("TracingLetters/lower_") + char('a' + ref.index);
    case letters::PictureSet::Digits: break;
  }
  return "TracingLetters/digit_" + std::to_string(ref.index + 1);
}

struct Scene {
  eng::Engine& e;
  ObjectId board, toolbar;
  float boardScale = 1;  // screen pixels per canvas unit
  tracing_layout::SceneLayout at;
  float dp = 1;          // screen pixels per dp
  ui::Place Px(eng::RectF r, Vec2 pivot = {0.5f, 0.5f}) const { return ui::PixelPlace(r, boardScale, pivot); }
  float Units(float dpValue) const { return dpValue * dp / boardScale; }  // dp in canvas units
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

void BuildBoard(Scene& s, DrawManager& dm) {
  // Shadow, frame and white face are one picture covering the drawing area: the
  // stroke margins keep every point inside the frame, so it takes no room of its own.
  namespace tl = tracing_layout;
  const float rim = std::min(s.Units(tl::kFrameRimDp), tl::kFrameRimMaxPx / s.boardScale);
  const float shadow = std::min(s.Units(tl::kFrameShadowDp), tl::kFrameShadowMaxPx / s.boardScale);
  auto& board = RoundPanel(s, s.board, "BoardFrame", s.Px(s.at.drawArea),
                           {.fill = ui::kWhite, .radius = s.Units(20), .rim = rim, .rimColor = kFrame,
                            .shadow = {shadow, shadow}, .shadowColor = kShadow});
  board.Get<eng::UiImage>()->raycastTarget = false;
  auto& area = s.e.world().CreateUI("DrawArea", s.board);
  ui::ApplyPlace(area, s.Px(s.at.drawArea));
  // The picture keeps its world rectangle on every screen (the camera is fitted to
  // it); its glyph lies wholly where strokes can reach, descenders included.
  auto& letter = s.e.world().CreateUI("AlphabetLetter", s.board);
  ui::ApplyPlace(letter, s.Px(s.at.letter));
  auto& picture = letter.Add<eng::UiImage>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  picture.color = tracing_layout::kGuideTint;
  dm.DrawArea = area.id();
  dm.AlphabetLetter = letter.id();
}

void BuildLetterCard(Scene& s, DrawManager& dm) {
  auto& card = RoundPanel(s, s.board, "LetterCard", s.Px(s.at.card),
                          {.fill = ui::kWhite, .radius = s.Units(12), .rim = s.Units(3), .rimColor = kCardRim});
  card.Get<eng::UiImage>()->raycastTarget = false;
  // The label sits at a fixed offset inside a holder scaled down to the card,
  // which centres it on the card.
  const float k = card.RectSize().x / kCardLabelWidth;
  auto& holder = s.e.world().CreateUI("LetterLabelHolder", card.id());
  ui::ApplyPlace(holder, ui::At({0.5f, 0.5f}, {177 * k, -50 * k}, {2000, 1300}));
  holder.SetLocalScale({k, k, 1});
  auto& label = ui::Label(s.e, holder.id(), "DisplayText", "", 920, ui::At({0.5f, 0.5f}, {0, 0}, {2000, 1300}),
                          kLabelInk);
  label.SetAnchoredPosition3D({-177, 50, -10});
  dm.DisplayText = label.id();
}

eng::GameObject& Button(Scene& s, ObjectId parent, const std::string& name, const std::string& icon,
                        eng::RectF px) {
  return ui::IconButton(s.e, parent, name, icon, s.Px(px));
}

void BuildCaseButton(Scene& s, TraceGameUICanvasScript& bar, DrawManager& dm) {
  const float side = s.at.caseButton.w / s.boardScale;
  auto& button = RoundPanel(s, s.toolbar, "CaseButton", s.Px(s.at.caseButton),
                            {.fill = kCaseDisc, .radius = side / 2, .rim = side / 16, .rimColor = ui::kWhite});
  button.Add<eng::Button>().onClick.Add(&bar, &TraceGameUICanvasScript::OnChangeCaseButtonClicked);
  auto& caption = ui::Label(s.e, button.id(), "ChangeCaseButtonText", "a", int(side * 0.62f), ui::Fill(), ui::kWhite);
  dm.ChangeCaseButton = button.id();
  dm.ChangeCaseButtonText = caption.id();
}

void BuildSideButtons(Scene& s, TraceGameUICanvasScript& bar, DrawManager& dm) {
  using Script = TraceGameUICanvasScript;
  auto& home = Button(s, s.board, "HomeButton", kHomeIcon, s.at.home);
  home.Get<eng::Button>()->onClick.Add(&dm, &DrawManager::HomeScene);
  auto& prev = Button(s, s.toolbar, "PrevButton", kPrevIcon, s.at.prev);
  prev.Add<TracingGamePrevButtonScript>();
  prev.Get<eng::Button>()->onClick.Add(&bar, &Script::OnPrevButtonClicked);
  auto& next = Button(s, s.toolbar, "NextButton", kNextIcon, s.at.next);
  next.Add<TracingGameNevtButtonScript>();
  next.Get<eng::Button>()->onClick.Add(&bar, &Script::OnFwdButtonClicked);
  auto& reset = Button(s, s.toolbar, "ResetButton", kResetIcon, s.at.reset);
  reset.Add<TracingGameResetButtonScript>();
  reset.Get<eng::Button>()->onClick.Add(&bar, &Script::OnResetButtonClicked);
  auto& sound = Button(s, s.toolbar, "SoundButton", kSoundIcon, s.at.sound);
  sound.Get<eng::Button>()->onClick.Add(&bar, &Script::OnSoundButtonClicked);
  BuildCaseButton(s, bar, dm);
}

// A pencil is a tap cell a finger can hit, which stays put; its picture is the
// pencil the marker raises and moves, the whole pencil where the cell is tall
// enough, else its tip and body.
void BuildPencil(Scene& s, TraceGameUICanvasScript& bar, int n) {
  const std::string name = "Pencil" + std::to_string(n);
  const float lowered = PaintBrushAnimation::kLoweredScale;
  auto& pencil = ui::Panel(s.e, s.toolbar, name, s.Px(s.at.pencils[size_t(n - 1)]), {1, 1, 1, 0});
  const eng::Vec2 cell = pencil.RectSize();
  auto& picture = ui::Picture(s.e, pencil.id(), name + "Picture", "ui/pencils/pencil" + std::to_string(n), ui::Fill(), false);
  auto* image = picture.Get<eng::UiImage>();
  image->raycastTarget = false;  // the cell takes the tap
  const float aspect = image->sprite ? image->sprite.size.y / image->sprite.size.x : 4.f;
  const tracing_layout::PencilPicture fit = tracing_layout::PencilPictureIn(cell, aspect);
  const eng::RectF shown = fit.rect;
  ui::ApplyPlace(picture, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {shown.x + shown.w / 2, shown.y + shown.h / 2},
                           {shown.w / lowered, shown.h / lowered}});
  picture.SetLocalScale({lowered, lowered, 1});
  if (image->sprite)
    image->sprite.source = {0, 0, image->sprite.size.x, image->sprite.size.y * fit.shown};
  else
    image->color = strokes::kBrushColors[size_t(n - 1)];  // still a coloured pencil without its picture
  pencil.Add<BrushButtonScript>().BrushColor = strokes::kBrushColors[size_t(n - 1)];
  pencil.Add<eng::Button>().onClick.Add(&bar, TraceGameUICanvasScript::BrushHandler(n));
  bar.PaintBrushes[size_t(n - 1)] = picture.id();
}

void BuildPencils(Scene& s, TraceGameUICanvasScript& bar) {
  auto& tray = RoundPanel(s, s.toolbar, "PencilTray", s.Px(s.at.tray), {.fill = kTray, .radius = s.Units(14)});
  tray.Get<eng::UiImage>()->raycastTarget = false;
  bar.PencilsPerRow = s.at.pencilsPerRow;
  for (int n = 1; n <= 14; ++n) BuildPencil(s, bar, n);
  const float side = s.at.badge.w / s.boardScale;
  auto& badge = RoundPanel(s, s.toolbar, "MainPencilBadge", s.Px(s.at.badge),
                           {.fill = ui::kWhite, .radius = side / 2, .rim = side / 20, .rimColor = kFrame});
  badge.Get<eng::UiImage>()->raycastTarget = false;
  auto& main = ui::Picture(s.e, badge.id(), "MainPencil", "ui/pencils/main1", ui::Fill(side * 0.06f));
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
  line.width = tracing_layout::kPencilWidth;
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
  using letters::PictureSet;
  // Letter sounds when the family chose them; a letter the language has no sound
  // for says its name.
  const bool sounds = e.settings().GetInt(keys::LetterSounds, keys::LetterSoundsDefault) == 1;
  for (int i = 0; i < 26; ++i) {
    const std::string sound = std::string("sounds/lettersounds/") + char('A' + i);
    dm.Alphabets.push_back(r.LoadSprite(LetterPicturePath({PictureSet::Upper, i})));
    dm.smallAlphabets.push_back(r.LoadSprite(LetterPicturePath({PictureSet::Lower, i})));
    dm.AlphabetAudios.push_back(
        r.LoadClip(sounds && r.HasClip(sound) ? sound : std::string("sounds/letters/") + char('A' + i)));
  }
  for (int i = 0; i < 10; ++i) {
    dm.Numbers.push_back(r.LoadSprite(LetterPicturePath({PictureSet::Digits, i})));
    dm.AlphabetAudios.push_back(r.LoadClip("sounds/numbers/" + std::to_string(i + 1)));
  }
}

// The picture the scene opens on for the character the menu stored, as the draw
// manager picks it: the picture of the character's label.
std::optional<std::string> StoredCharacterPicture(eng::Engine& e) {
  const std::int32_t id = e.settings().GetInt(keys::TracingingGameImageId, keys::TracingingGameImageIdDefault);
  if (id < TGID_A || id > TGID_10) return std::nullopt;
  return LetterPictureFor(tracing_items::CharFor(id));
}

}  // namespace

void BuildTracingGameScene(eng::Engine& e) {
  // The manager starts before the toolbar, so the toolbar's pencil 1 has the
  // last word on the starting colour.
  auto& managerObject = e.world().Create("DrawManager");
  managerObject.Add<eng::AudioSource>();
  auto& dm = managerObject.Add<DrawManager>();
  LoadCharacterContent(e, dm);

  // The camera first: the canvases stand in front of it.
  const ui::Units u = ui::UnitsOf(e);
  const tracing_layout::SceneLayout at = tracing_layout::LayOut(u);
  e.camera() = tracing_layout::CameraFor(at, u);

  auto& board = CameraCanvas(e, "TracingGameCanvas", "Default");
  board.Add<TracingGameCanvasScript>();
  ui::CoverPicture(e, board.id(), "Background", kBackground);
  auto& toolbar = CameraCanvas(e, "TracingGameUICanvas", "UI");

  Scene s{e, board.id(), toolbar.id(), board.Get<eng::Canvas>()->ScaleFactor(), at, u.Px(1)};
  BuildBoard(s, dm);
  BuildLetterCard(s, dm);
  BuildTemplates(s, dm);

  toolbar.Add<PaintBrushAnimation>();  // first, so it is ready when the toolbar picks pencil 1
  auto& bar = toolbar.Add<TraceGameUICanvasScript>();
  bar.MainGameDrawManager = managerObject.id();
  SetPencilColors(bar);
  BuildPencils(s, bar);
  BuildSideButtons(s, bar, dm);
  dm.FullPageMark = ui::MakeFullPageCue(e, toolbar.id(), u.Px(72)).id();
  AddTracingGuide(e, managerObject.id());
}

eng::Camera TracingSceneCamera(const ui::Units& u) { return tracing_layout::CameraFor(TracingSceneLayout(u), u); }

tracing_layout::SceneLayout TracingSceneLayout(const ui::Units& u) { return tracing_layout::LayOut(u); }

std::optional<std::string> LetterPictureFor(char16_t c) {
  auto picture = letters::PictureForLabel(letters::LabelTextFor(c));
  if (!picture) return std::nullopt;
  return LetterPicturePath(*picture);
}

std::vector<eng::WarmUpPicture> TracingGameWarmUp(eng::Engine& e) {
  const tracing_layout::SceneLayout at = TracingSceneLayout(ui::UnitsOf(e));
  auto sizeOf = [](eng::RectF r) { return Vec2{r.w, r.h}; };
  // The background covers the screen; the character's picture and the icons are
  // square, as are the places they fit into.
  std::vector<eng::WarmUpPicture> list{{kBackground, {float(e.screenWidth()), float(e.screenHeight())}}};
  if (auto letter = StoredCharacterPicture(e)) list.push_back({*letter, sizeOf(at.letter)});
  for (auto [icon, place] : {std::pair{kHomeIcon, at.home}, {kPrevIcon, at.prev}, {kNextIcon, at.next},
                             {kResetIcon, at.reset}, {kSoundIcon, at.sound}})
    list.push_back({icon, sizeOf(place)});
  return list;
}
