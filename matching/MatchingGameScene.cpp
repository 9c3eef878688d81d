#include "matching/MatchingGameScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "matching/BoardLayout.h"
#include "matching/MainGameCanvas.h"
#include "matching/MatchingArt.h"
#include "matching/MatchingGameBackButton.h"
#include "matching/MatchingGameButtonScript.h"
#include "matching/MatchingGameDifficultyButton.h"
#include "matching/MatchingGameSuccessCanvasScript.h"
#include "ui/UiKit.h"
#include "ui/Units.h"

namespace {

using eng::Color;
using eng::ObjectId;
using eng::RectF;
using eng::Vec2;

constexpr Color kCardFill = eng::Rgb255(255, 251, 236);
constexpr Color kCardRim = eng::Rgb255(255, 196, 64);
constexpr Color kToggleFill = eng::Rgb255(124, 92, 230);
constexpr Color kToggleRim = eng::Rgb255(255, 255, 255);
constexpr Color kStarGold = eng::Rgb255(255, 206, 48);
constexpr Color kStarDim{1, 1, 1, 0.35f};
constexpr Color kValueInk = eng::Rgb255(124, 72, 214);
constexpr float kPictureShare = 0.74f;  // the picture's side, of the card's height
constexpr float kControlDp = 72;        // the column's buttons, when there is room

// Where everything that is not a card goes, in screen pixels: the column left of
// the board, clear of every difficulty's cards, and the area above the banner.
struct Frame {
  float width = 0, height = 0;
  float strip = 0;   // the banner strip at the bottom
  float margin = 0;
  float column = 0;  // the column's width: up to the left edge of the widest board
  float control = 0; // side of the column's buttons
};

Frame MakeFrame(eng::Engine& e) {
  ui::Units u = ui::UnitsOf(e);
  Frame f;
  f.width = float(e.screenWidth());
  f.height = float(e.screenHeight());
  f.strip = ui::BannerStripPx(u);
  f.margin = u.Px(8);
  matching::BoardScaling s = matching::ScalingAboveBanner(u);
  f.column = f.width;
  for (EDifficulty d : {ED_EASY, ED_MEDIUM, ED_HARD})
    f.column = std::min(f.column, matching::BoardBounds(*matching::ComputeBoardLayout(d, s.x, s.y, f.height)).x);
  f.control = std::max(u.Px(ui::kMinTargetDp), std::min(u.Px(kControlDp), f.column - 2 * f.margin));
  return f;
}

// Anchored at a point of the parent, placed by the element's centre.
ui::Place CentredAt(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, anchor, {0.5f, 0.5f}, pos, size}; }

// A canvas in screen pixels: the board's arithmetic is in pixels already.
eng::GameObject& PixelCanvas(eng::Engine& e, const std::string& name, int order) {
  eng::GameObject& o = ui::MakeCanvas(e, name, eng::RenderMode::ScreenSpaceOverlay, order);
  auto* canvas = o.Get<eng::Canvas>();
  canvas->referenceResolution = {0, 0};
  canvas->Layout();
  o.Add<matching::BoxPictures>();
  return o;
}

void Background(eng::Engine& e, ObjectId canvas, const Frame& f) {
  constexpr Vec2 kArt{1280, 720};
  float k = std::max(f.width / kArt.x, f.height / kArt.y);  // covers the screen, cut rather than stretched
  ui::Panel(e, canvas, "Sky", ui::Fill(), ui::kSky).Get<eng::UiImage>()->raycastTarget = false;
  ui::Picture(e, canvas, "Background", "ui/backgrounds/matching", ui::At({0.5f, 0.5f}, {0, 0}, kArt * k), false);
}

matching::BoxStyle& Box(eng::GameObject& o, Color fill, Color rim) {
  auto& box = o.Add<matching::RoundedBox>();
  box.style.fill = fill;
  box.style.rim = rim;
  return box.style;
}

void Star(eng::Engine& e, ObjectId parent, const std::string& name, const ui::Place& p, Color c) {
  eng::GameObject& o = e.world().CreateUI(name, parent);
  ui::ApplyPlace(o, p);
  o.Add<matching::StarShape>().color = c;
}

// The card template: a rounded card with its picture (the card back until it is
// turned), a button and the card's script.
ObjectId CardTemplate(eng::Engine& e) {
  eng::World& world = e.world();
  eng::GameObject& card = world.CreateTemplate("MatchingGameButton");
  ui::ApplyPlace(card, ui::At({0.5f, 0.5f}, {0, 0}, matching::kCardSize));
  Box(card, kCardFill, kCardRim).inset = 0.045f;
  auto& script = card.Add<MatchingGameButtonScript>();
  card.Add<eng::Button>().onClick.Add(&script, &MatchingGameButtonScript::OnButtonClicked);
  eng::GameObject& picture = world.CreateUI("Picture", card.id());
  float side = matching::kCardSize.y * kPictureShare;
  ui::ApplyPlace(picture, ui::At({0.5f, 0.5f}, {0, 0}, {side, side}));
  picture.Add<matching::SquareInParent>().share = kPictureShare;
  auto& raw = picture.Add<eng::UiRawImage>();
  raw.texture = e.resources().LoadSprite(std::string(MainGameCanvas::kImageFolder) + "Face").texture;
  raw.raycastTarget = false;
  return card.id();
}

void LoadSounds(eng::Engine& e, MainGameCanvas& board) {
  eng::Resources& r = e.resources();
  board.DealAudio = r.LoadClip("sounds/fx/deal");
  board.FlipAudio = r.LoadClip("sounds/fx/flip");
  board.MatchCorrectAudio = r.LoadClip("sounds/fx/pair_found");
  board.MatchWrongAudio = r.LoadClip("sounds/fx/pair_missed");
  board.GameCompleteAudio = r.LoadClip("sounds/fx/complete");
  for (int t = ECT_ONE; t <= ECT_TWELVE; ++t)
    board.*MainGameCanvas::AnimalAudioField(ECardType(t)) =
        r.LoadClip("sounds/matching/" + MainGameCanvas::PictureName(ECardType(t)));
}

// One face of the toggle: a tall pill with one to three gold stars, filled from
// the bottom like a meter. Tapping it moves on to the next difficulty.
ObjectId ToggleFace(eng::Engine& e, ObjectId parent, const std::string& name, int level, const ui::Place& p,
                    MainGameCanvas& board, void (MainGameCanvas::*onTap)()) {
  eng::GameObject& face = e.world().CreateUI(name, parent);
  ui::ApplyPlace(face, p);
  Box(face, kToggleFill, kToggleRim).radius = 0.3f;
  face.Add<eng::Button>().onClick.Add(&board, onTap);
  float step = p.size.y / 3.4f, star = std::min(p.size.x * 0.7f, step * 0.95f);
  for (int i = 0; i < 3; ++i)
    Star(e, face.id(), "Star" + std::to_string(i + 1), ui::At({0.5f, 0.5f}, {0, (float(i) - 1) * step}, {star, star}),
         i < level ? kStarGold : kStarDim);
  return face.id();
}

void DifficultyToggle(eng::Engine& e, ObjectId canvas, MainGameCanvas& board, const Frame& f) {
  eng::GameObject& holder = e.world().CreateUI("DifficultyToggle", canvas);
  ui::ApplyPlace(holder, ui::Fill());
  holder.Add<MatchingGameDifficultyButton>().MainGameCanvas = board.objectId();
  Vec2 size{f.control, f.control * 1.6f};
  float top = f.margin + f.control + 2 * f.margin;
  ui::Place p = CentredAt({0, 1}, {f.column / 2, -(top + size.y / 2)}, size);
  board.DifficultyButtonsOBJ = {ToggleFace(e, holder.id(), "DifficultyEasy", 1, p, board, &MainGameCanvas::EasyDiff),
                                ToggleFace(e, holder.id(), "DifficultyMedium", 2, p, board, &MainGameCanvas::MidDiff),
                                ToggleFace(e, holder.id(), "DifficultyHard", 3, p, board, &MainGameCanvas::HardDiff)};
  e.world().Get(board.DifficultyButtonsOBJ[1])->SetActive(false);
  e.world().Get(board.DifficultyButtonsOBJ[2])->SetActive(false);
}

// The results panel's place: right of the column, above the banner strip, centred
// on the screen when it fits there.
RectF ResultsPanelRect(const Frame& f) {
  RectF area{f.column + f.margin, f.strip + f.margin, f.width - f.column - 2 * f.margin,
             f.height - f.strip - 2 * f.margin};
  float h = area.h, w = std::min(area.w, h * 1.2f);
  float x = std::max(area.x, f.width / 2 - w / 2);
  return {std::min(x, area.Right() - w), area.y, w, h};
}

struct RowDesc {
  const char* caption;  // the row's name, which its caption object is named after
  const char* key;      // its words
  const char* value;
  ObjectId MatchingGameSuccessCanvasScript::*field;
};

void ResultRows(eng::Engine& e, ObjectId panel, MatchingGameSuccessCanvasScript& script, RectF r) {
  static constexpr RowDesc kRows[] = {
      {"Pairs", "results.pairs", "TextPairs", &MatchingGameSuccessCanvasScript::TextPairs},
      {"Attempts", "results.attempts", "TextAttempts", &MatchingGameSuccessCanvasScript::TextAttempts},
      {"Misses", "results.misses", "TextMisses", &MatchingGameSuccessCanvasScript::TextMisses},
      {"Accuracy", "results.accuracy", "TextAccuracy", &MatchingGameSuccessCanvasScript::TextAccuracy},
      {"Time", "results.time", "TextTotalTime", &MatchingGameSuccessCanvasScript::TextTotalTime},
  };
  float rowH = r.h * 0.08f, top = -r.h * 0.29f, half = r.w * 0.38f;
  int font = int(rowH * 0.7f);
  for (size_t i = 0; i < std::size(kRows); ++i) {
    float y = top - rowH * (float(i) + 0.5f);
    auto& caption = ui::Words(e, panel, std::string(kRows[i].caption) + "Caption", kRows[i].key, font,
                              {{0.5f, 1}, {0.5f, 1}, {1, 0.5f}, {-r.w * 0.02f, y}, {half, rowH}}, ui::kInk, false);
    caption.Get<eng::UiText>()->alignment = eng::TextAnchor::MiddleRight;
    auto& value = ui::Label(e, panel, kRows[i].value, "", font,
                            {{0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {r.w * 0.02f, y}, {half, rowH}}, kValueInk, true);
    value.Get<eng::UiText>()->alignment = eng::TextAnchor::MiddleLeft;
    script.*kRows[i].field = value.id();
  }
}

ObjectId ResultsScreen(eng::Engine& e, const Frame& f, MainGameCanvas& board) {
  eng::GameObject& canvas = PixelCanvas(e, "ResultsCanvas", 5);
  eng::GameObject& screen = e.world().CreateUI("ResultsScreen", canvas.id());
  ui::ApplyPlace(screen, ui::Fill());
  auto& script = screen.Add<MatchingGameSuccessCanvasScript>();
  script.MainGameCanvas = board.objectId();
  ui::Panel(e, screen.id(), "ResultsBackdrop", ui::Fill(), {0.10f, 0.08f, 0.32f, 0.45f});  // keeps taps off the board

  RectF r = ResultsPanelRect(f);
  eng::GameObject& panel = e.world().CreateUI("ResultsPanel", screen.id());
  ui::ApplyPlace(panel, {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h}});
  matching::BoxStyle& style = Box(panel, ui::kWhite, kCardRim);
  style.radius = 0.07f;
  style.rimWidth = 0.025f;
  style.shadowDrop = 0.03f;
  float big = r.h * 0.22f, small = r.h * 0.16f;
  Star(e, panel.id(), "ResultsStar1", CentredAt({0.5f, 1}, {-big * 1.05f, -r.h * 0.17f}, {small, small}), kStarGold);
  Star(e, panel.id(), "ResultsStar2", CentredAt({0.5f, 1}, {0, -r.h * 0.15f}, {big, big}), kStarGold);
  Star(e, panel.id(), "ResultsStar3", CentredAt({0.5f, 1}, {big * 1.05f, -r.h * 0.17f}, {small, small}), kStarGold);
  ResultRows(e, panel.id(), script, r);

  // Above the panel's rim and shadow, below the last row.
  float play = std::max(r.h * 0.17f, ui::UnitsOf(e).Px(48));
  auto& again = ui::IconButton(e, panel.id(), "PlayAgainButton", "ui/icons/playagain",
                               CentredAt({0.5f, 0}, {0, r.h * 0.10f + play / 2}, {play, play}));
  again.Get<eng::Button>()->onClick.Add(&script, &MatchingGameSuccessCanvasScript::OnResetButtonClicked);
  screen.SetActive(false);  // hidden as authored: its start (the banner's removal) runs at the win
  return screen.id();
}

// Above the results: the back button stays reachable on a results screen too
// (phones without a back key), and the loading overlay covers everything.
void TopLayer(eng::Engine& e, const Frame& f, MainGameCanvas& board) {
  eng::GameObject& canvas = PixelCanvas(e, "MatchingTopCanvas", 10);
  auto& back = ui::IconButton(e, canvas.id(), "BackButton", "ui/icons/back",
                              CentredAt({0, 1}, {f.column / 2, -(f.margin + f.control / 2)}, {f.control, f.control}));
  auto& script = back.Add<MatchingGameBackButton>();
  script.MainGameCanvas = board.objectId();
  back.Get<eng::Button>()->onClick.Add(&script, &MatchingGameBackButton::OnClicked);
  auto& loading = ui::LoadingOverlay(e, canvas.id(), "Loading");
  if (eng::GameObject* text = e.world().Get(loading.children().front()))
    text->Get<eng::UiText>()->fontSize = int(ui::UnitsOf(e).Px(36));
  script.Loading = loading.id();
}

}  // namespace

void BuildMatchingGameScene(eng::Engine& e) {
  Frame f = MakeFrame(e);
  eng::GameObject& canvas = PixelCanvas(e, "MatchingGameCanvas", 0);
  Background(e, canvas.id(), f);
  canvas.Add<eng::AudioSource>();
  auto& board = canvas.Add<MainGameCanvas>();
  LoadSounds(e, board);
  board.MatchingGameButtonPrefab = CardTemplate(e);
  DifficultyToggle(e, canvas.id(), board, f);
  board.GoMainGameSuccessCanvas = ResultsScreen(e, f, board);
  TopLayer(e, f, board);
}
