#include "menus/TracingGameMenuScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "common/TracingProgress.h"
#include "menus/GameController.h"
#include "menus/TracingGameImageButtonScript.h"
#include "menus/TracingGameMenuPanelScript.h"
#include "menus/TracingGameMenuScript.h"
#include "ui/Shapes.h"
#include "ui/UiKit.h"
#include "ui/Units.h"

namespace {

using eng::Color;
using eng::ObjectId;
using eng::Vec2;

// Layout in canvas units: the canvas is always 720 units tall and as wide as the
// screen's shape makes it (1280 on a 16:9 screen). Items are spaced evenly: the
// carousel measures only the first two.
constexpr float kCanvasHeight = 720;
constexpr float kItemSpacing = 250;
constexpr float kItemSize = 190;
constexpr float kItemRestScale = 0.74f;  // just under the carousel's smallest size
constexpr float kItemRestY = -98;        // the centred item rises about 100 above this
constexpr float kCarouselY = 40;
constexpr float kCarouselHeight = 470;
constexpr float kMarkerY = 1;            // where the centred item ends up, in the scroll area

constexpr std::array<Color, 8> kCardColours = {
    eng::Rgb255(255, 77, 77),  eng::Rgb255(255, 149, 0), eng::Rgb255(255, 190, 0), eng::Rgb255(139, 214, 41),
    eng::Rgb255(0, 184, 169),  eng::Rgb255(41, 171, 226), eng::Rgb255(128, 70, 200), eng::Rgb255(255, 105, 180)};

struct Side {
  const char* prefix;      // "Alphabets" or "Digits": names of the side's objects
  const char* controller;  // the carousel object's name; it keys the remembered item
  TracingGameImageID first;
  TracingGameImageID last;
  const char* title;       // also what the button leading to this side shows
  Color tint;              // of the band
  size_t firstColour;      // the title's characters start here in kCardColours
};

constexpr Side kLetters{"Alphabets", "GameController", TGID_A, TGID_Z, "ABC", {1.0f, 0.94f, 0.72f, 0.8f}, 0};
constexpr Side kDigits{"Digits", "GameControllerNumbers", TGID_1, TGID_10, "123", {0.80f, 0.91f, 1.0f, 0.8f}, 4};

float CanvasWidth(const eng::Engine& e) { return kCanvasHeight * float(e.screenWidth()) / float(e.screenHeight()); }

// Anchored to a point of the parent but placed by its own centre.
ui::Place CentredAt(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, anchor, {0.5f, 0.5f}, pos, size}; }

eng::GameObject& CardImage(eng::Engine& e, ObjectId parent, const std::string& name, const ui::Place& p,
                           eng::Sprite sprite, bool catchesPointer = false) {
  eng::GameObject& o = e.world().CreateUI(name, parent);
  ui::ApplyPlace(o, p);
  auto& img = o.Add<eng::UiImage>();
  img.sprite = sprite;
  img.raycastTarget = catchesPointer;
  return o;
}

// ---- the scene's parts ----

std::string ItemText(TracingGameImageID id) {
  char16_t c = TracingGameMenuScript::GetCharForImageID(id);
  return id == TGID_10 ? "10" : std::string(1, char(c));
}

std::string ItemSound(TracingGameImageID id) {
  return id <= TGID_Z ? "sounds/letters/" + ItemText(id) : "sounds/numbers/" + ItemText(id);
}

// A star on the card for each case of the character traced: a letter's card has a
// place for two (upper case left, lower case right), a digit's one in the middle.
// A place not yet earned shows as a faint star, so a child sees there is more to win.
// The stars hang on the card's bottom edge, below the character's feet (the lowest
// glyph, Q's tail with its outline, ends 14 % above the card's bottom), so they
// never hide a part of it.
constexpr float kStarSide = 50, kStarApart = 46, kStarBelow = 0;  // of a card 190 across

void AddStars(eng::Engine& e, ObjectId item, TracingGameImageID id, const tracing_progress::Traced& traced) {
  const char16_t upper = TracingGameMenuScript::GetCharForImageID(id);
  struct Place {
    char16_t character;
    const char* name;
    float x;
  };
  std::vector<Place> places;
  if (id <= TGID_Z) {
    places = {{upper, "TracedStar", -kStarApart}, {char16_t(upper + 32), "TracedStarLower", kStarApart}};
  } else {
    places = {{upper, "TracedStar", 0}};
  }
  for (const Place& p : places) {
    const bool earned = traced.count(p.character) != 0;
    const std::string name = earned ? p.name : std::string(p.name) + "Place";
    auto& star = ui::Picture(e, item, name, "ui/guide/star", CentredAt({0.5f, 0}, {p.x, kStarBelow}, {kStarSide, kStarSide}));
    auto* image = star.Get<eng::UiImage>();
    image->raycastTarget = false;
    if (!earned) image->color = {1, 1, 1, 0.35f};
  }
}

// An item button, named after its picture. Without its picture it is still a
// bright card with the character on it.
void MakeItem(eng::Engine& e, ObjectId strip, ObjectId panel, TracingGameImageID id, int index,
              const tracing_progress::Traced& traced) {
  std::string picture = TracingGameMenuScript::GetImageNameForImageID(id);
  eng::GameObject& o = e.world().CreateUI(picture, strip);
  ui::ApplyPlace(o, ui::At({0.5f, 0.5f}, {index * kItemSpacing, kItemRestY}, {kItemSize, kItemSize}));
  o.SetLocalScale({kItemRestScale, kItemRestScale, kItemRestScale});
  auto& img = o.Add<eng::UiImage>();
  img.sprite = e.resources().LoadSprite("TracingMenuImages/" + picture);
  img.preserveAspect = true;
  if (!img.sprite) {
    img.color = kCardColours[size_t(index) % kCardColours.size()];
    ui::Label(e, o.id(), "Caption", ItemText(id), 130, ui::Fill(), ui::kWhite);
  }
  auto& script = o.Add<TracingGameImageButtonScript>();
  script.ImageId = id;
  script.TracingGameMenuPanelScript = panel;
  script.ImageAudio = e.resources().LoadClip(ItemSound(id));
  o.Add<eng::Button>().onClick.Add(&script, &TracingGameImageButtonScript::OnTracingGameMenuButtonClicked);
  AddStars(e, o.id(), id, traced);
}

// The side's three title characters, each in its own bright colour, side by side;
// a heading also gets a soft shadow under each.
void ColourfulWord(eng::Engine& e, ObjectId parent, const std::string& name, const Side& side, int fontSize,
                   float step, bool shadow = false) {
  std::string text = side.title;
  for (size_t i = 0; i < text.size(); ++i) {
    const Vec2 at{(float(i) - 1) * step, 4};
    if (shadow)
      ui::Label(e, parent, name + "Shadow" + std::to_string(i + 1), std::string(1, text[i]), fontSize,
                ui::At({0.5f, 0.5f}, at + Vec2{4, -5}, {step + 10, 120}), {0.16f, 0.18f, 0.28f, 0.22f});
    ui::Label(e, parent, name + std::to_string(i + 1), std::string(1, text[i]), fontSize,
              ui::At({0.5f, 0.5f}, at, {step + 10, 120}), kCardColours[(i * 3 + side.firstColour) % kCardColours.size()]);
  }
}

// The side's background: a soft band the carousel runs along and a title.
ObjectId MakeSideBackground(eng::Engine& e, ObjectId canvas, const Side& side, const std::string& name) {
  eng::GameObject& back = e.world().CreateUI(name, canvas);
  ui::ApplyPlace(back, ui::Fill());
  int bandWidth = int(CanvasWidth(e)) - 40;
  eng::Sprite band = ui::RoundedBox(e, {float(bandWidth), 390}, {side.tint, 70, 6, {1, 1, 1, 0.75f}},
                                    std::string(side.prefix) + "Band");
  CardImage(e, back.id(), "Band", ui::At({0.5f, 0.5f}, {0, kCarouselY}, {float(bandWidth), 390}), band);
  // A heading, not a button: bare letters with a shadow, where the switch below
  // is a framed pill a child can press.
  eng::GameObject& title = e.world().CreateUI("Title", back.id());
  ui::ApplyPlace(title, CentredAt({0.5f, 1}, {0, -70}, {340, 110}));
  ColourfulWord(e, title.id(), "TitleLetter", side, 96, 84, true);
  return back.id();
}

struct Carousel {
  ObjectId panel;       // the side's TracingGameMenuPanelScript object
  ObjectId controller;  // the GameController object
};

// The scroll area, its strip of items and the centre marker, plus the carousel
// that keeps the strip snapped.
Carousel MakeCarousel(eng::Engine& e, ObjectId canvas, ObjectId menu, const Side& side,
                      const tracing_progress::Traced& traced) {
  eng::World& world = e.world();
  std::string prefix = side.prefix;
  eng::GameObject& panel = world.CreateUI("MenuPanel" + prefix, canvas);
  ui::ApplyPlace(panel, ui::Fill());
  panel.Add<TracingGameMenuPanelScript>().TracingGameMenuScript = menu;

  eng::GameObject& area = world.CreateUI(prefix + "ScrollArea", panel.id());
  ui::ApplyPlace(area, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, kCarouselY}, {0, kCarouselHeight}});  // full width
  area.Add<eng::UiImage>().color = {1, 1, 1, 0};  // catches drags between the items
  area.Add<eng::RectMask>();
  auto& scroll = area.Add<eng::ScrollRect>();

  eng::GameObject& marker = CardImage(e, area.id(), prefix + "Center", ui::At({0.5f, 0.5f}, {0, kMarkerY}, {400, 400}),
                                      ui::Glow(e, prefix + "Glow", 256, {1, 1, 1, 0.85f}));
  eng::GameObject& strip = world.CreateUI(prefix + "Strip", area.id());
  int count = side.last - side.first + 1;
  ui::ApplyPlace(strip, ui::At({0.5f, 0.5f}, {0, 0}, {count * kItemSpacing, kCarouselHeight}));
  scroll.content = strip.id();

  eng::GameObject& holder = world.Create(side.controller);
  auto& carousel = holder.Add<GameController>();
  carousel.m_panel = area.id();
  carousel.m_srcollPanel = strip.id();
  carousel.ScrollPanelRect = strip.id();
  carousel.center = marker.id();
  // Half a step of give at either end before the strip stops following the finger.
  carousel.leftOffset = kItemSpacing / 2;
  carousel.rightOffset = -(count - 1) * kItemSpacing - kItemSpacing / 2;
  for (int i = 0; i < count; ++i) {
    MakeItem(e, strip.id(), panel.id(), TracingGameImageID(side.first + i), i, traced);
    carousel.bttn.push_back(strip.children().back());
  }
  scroll.onBeginDrag.Add(&carousel, &GameController::StartDrag);
  scroll.onEndDrag.Add(&carousel, &GameController::EndDrag);
  return {panel.id(), holder.id()};
}

// A big friendly pill that leads to the side `to`, showing that side's title.
// It stands just above the banner strip.
ObjectId MakeSwitchButton(eng::Engine& e, ObjectId canvas, const std::string& name, const Side& to) {
  const float strip = ui::BannerStripPx(ui::UnitsOf(e)) / e.world().Get(canvas)->Get<eng::Canvas>()->ScaleFactor();
  eng::Sprite pill = ui::RoundedBox(e, {280, 116}, {{1, 1, 1, 0.96f}, 58, 8, eng::Rgb255(41, 171, 226)}, name + "Card");
  eng::GameObject& o = CardImage(e, canvas, name, CentredAt({0.5f, 0}, {0, strip + 10 + 58}, {280, 116}), pill, true);
  ColourfulWord(e, o.id(), "Caption", to, 76, 74);
  o.Add<eng::Button>();
  return o.id();
}

void BindSwitch(eng::Engine& e, ObjectId button, TracingGameMenuScript& menu, void (TracingGameMenuScript::*fn)()) {
  if (auto* b = e.world().GetComponent<eng::Button>(button)) b->onClick.Add(&menu, fn);
}

}  // namespace

void BuildTracingGameMenuScene(eng::Engine& e) {
  eng::World& world = e.world();
  // The controller comes first so it settles which side shows before any carousel starts.
  eng::GameObject& menuObject = world.Create("TracingGameMenuScript");
  menuObject.Add<eng::AudioSource>();
  auto& menu = menuObject.Add<TracingGameMenuScript>();
  menu.AlphabetsAudio = e.resources().LoadClip("sounds/menu/letters");
  menu.DigitsAudio = e.resources().LoadClip("sounds/menu/numbers");

  auto& canvas = ui::MakeCanvas(e, "TracingGameMenuCanvas", eng::RenderMode::ScreenSpaceOverlay, 0);
  // The canvas follows the screen's height: every shape keeps the rows apart, and
  // wider screens simply show more tiles.
  canvas.Get<eng::Canvas>()->matchWidthOrHeight = 1;
  canvas.Get<eng::Canvas>()->Layout();
  ui::Panel(e, canvas.id(), "Sky", ui::Fill(), ui::kSky).Get<eng::UiImage>()->raycastTarget = false;
  ui::CoverPicture(e, canvas.id(), "Background", "ui/backgrounds/tracing_menu");
  menu.AlphabelsPanel = MakeSideBackground(e, canvas.id(), kLetters, "AlphabelsPanel");
  menu.DigitsPanel = MakeSideBackground(e, canvas.id(), kDigits, "DigitsPanel");

  const tracing_progress::Traced traced = tracing_progress::Load(e.data(), e.log());
  Carousel letters = MakeCarousel(e, canvas.id(), menuObject.id(), kLetters, traced);
  Carousel digits = MakeCarousel(e, canvas.id(), menuObject.id(), kDigits, traced);
  menu.MenuPanelAlphabets = letters.panel;
  menu.GameControllerAlphabets = letters.controller;
  menu.MenuPanelDigits = digits.panel;
  menu.GameControllerDigits = digits.controller;

  menu.GOSwitchToDigits = MakeSwitchButton(e, canvas.id(), "SwitchToDigitsButton", kDigits);
  menu.GOSwitchToAlphabets = MakeSwitchButton(e, canvas.id(), "SwitchToAlphabetsButton", kLetters);
  BindSwitch(e, menu.GOSwitchToDigits, menu, &TracingGameMenuScript::SwitchToDigits);
  BindSwitch(e, menu.GOSwitchToAlphabets, menu, &TracingGameMenuScript::SwitchToAlphabets);

  auto& back = ui::IconButton(e, canvas.id(), "BackButton", "ui/icons/back", CentredAt({0, 1}, {82, -72}, {112, 112}));
  back.Get<eng::Button>()->onClick.Add(&menu, &TracingGameMenuScript::OnBackButtonClicked);

  auto& loading = ui::LoadingOverlay(e, canvas.id(), "Loading");
  // Taps still reach the items under the overlay: a second choice made while it
  // shows is the one the tracing scene opens on.
  loading.Get<eng::UiImage>()->raycastTarget = false;
  menu.Loading = loading.id();

  // As authored the digits side is hidden; the controller shows the letters when it starts.
  for (ObjectId id : {menu.DigitsPanel, digits.panel, digits.controller, menu.GOSwitchToAlphabets})
    world.Get(id)->SetActive(false);
}
