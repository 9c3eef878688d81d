// The "MenuScreen" scene: a sky background, the title, three big picture buttons
// (tracing, painting, matching), the settings button, the settings pane and the
// loading overlay. Every control has a stable name (docs/menu.md).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/LineMesh.h"
#include "engine/Slider.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "shell/KeptObjects.h"
#include "shell/MenuScreenCanvasScript.h"
#include "shell/PersistentBGMusic.h"
#include "ui/MusicNoteIcon.h"
#include "shell/ParentExportButton.h"
#include "ui/RoundedPanel.h"
#include "ui/Shapes.h"
#include "ui/UiKit.h"
#include "ui/Units.h"

namespace {

using eng::Color;
using eng::RectF;
using eng::Vec2;
using eng::Vertex;

// ---- Layout (canvas units at the 1280 x 720 reference) ---------------------

constexpr float kGameButtonSize = 320;
constexpr float kGameButtonGap = 70;
constexpr float kGameButtonY = 30;     // from the centre; the bottom stays clear for a banner

struct GameButtonDesc {
  const char* name;
  const char* picture;
  const char* caption;  // the catalogue key of the words under the tile
  Color colour;  // caption, and the tile itself when the picture is missing
  void (MenuScreenCanvasScript::*onClick)();
};

const GameButtonDesc kGameButtons[] = {
    {"TracingButton", "ui/menu/tracing", "menu.trace", eng::Rgb255(41, 128, 226),
     &MenuScreenCanvasScript::OnTracingGameButtonClicked},
    {"PaintingButton", "ui/menu/painting", "menu.paint", eng::Rgb255(230, 70, 150),
     &MenuScreenCanvasScript::OnPaintingGameButtonClicked},
    {"MatchingButton", "ui/menu/matching", "menu.match", eng::Rgb255(140, 80, 210),
     &MenuScreenCanvasScript::OnMatchingGameButtonClicked},
};

eng::GameObject& Canvas(eng::Engine& e, const std::string& name, int order) {
  // The pane's panel is measured through the main camera, so the menu's canvases
  // stand in front of it rather than over the screen.
  eng::GameObject& o = ui::MakeCanvas(e, name, eng::RenderMode::ScreenSpaceCamera, order);
  auto* canvas = o.Get<eng::Canvas>();
  // The 1280 x 720 layout scaled to fit inside the screen: 4:3 tablets keep a margin
  // beside the tiles, long phones above and below.
  canvas->matchWidthOrHeight = float(e.screenWidth()) * 720 > float(e.screenHeight()) * 1280 ? 1.f : 0.f;
  canvas->Layout();
  return o;
}

// The sky covers the whole screen at its own proportions; on screens of another
// shape its edges are cut rather than the clouds stretched.
void Background(eng::Engine& e, eng::ObjectId canvas) {
  constexpr Vec2 kArt{1280, 720};
  Vec2 area = e.world().Get(canvas)->RectSize();
  float k = std::max(area.x / kArt.x, area.y / kArt.y);
  auto& bg = ui::Picture(e, canvas, "Background", "ui/backgrounds/menu", ui::At({0.5f, 0.5f}, {0, 0}, kArt * k), false);
  auto* img = bg.Get<eng::UiImage>();
  if (!img->sprite) img->color = ui::kSky;
}

void Title(eng::Engine& e, eng::ObjectId canvas) {
  ui::Words(e, canvas, "TitleShadow", "menu.title", 92, ui::At({0.5f, 1}, {3, -26}, {1100, 130}),
            {0.16f, 0.18f, 0.28f, 0.18f});
  ui::Words(e, canvas, "Title", "menu.title", 92, ui::At({0.5f, 1}, {0, -20}, {1100, 130}),
            eng::Rgb255(255, 112, 67));
}

eng::ObjectId GameButton(eng::Engine& e, eng::ObjectId canvas, MenuScreenCanvasScript& script,
                         const GameButtonDesc& d, float x) {
  eng::GameObject& o = e.world().CreateUI(d.name, canvas);
  ui::ApplyPlace(o, ui::At({0.5f, 0.5f}, {x, kGameButtonY}, {kGameButtonSize, kGameButtonSize}));
  auto& img = o.Add<eng::UiImage>();
  img.sprite = e.resources().LoadSprite(d.picture);
  img.preserveAspect = true;
  if (!img.sprite) img.color = d.colour;  // still a big, clearly coloured target without its picture
  o.Add<eng::Button>().onClick.Add(&script, d.onClick);
  // The caption hangs under the tile and hides with it.
  ui::Words(e, o.id(), "Caption", d.caption, 54, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {360, 70}}, d.colour);
  return o.id();
}

// The pane is laid out in dp, so its sliders and close button are as large under
// a finger on a phone as on a tablet; `k` is canvas units per dp.
struct PaneMetrics {
  float k;
  Vec2 size;       // the panel
  float rowStep;   // from one volume row to the next
  float iconSide, sliderHeight, closeSide;
  float choiceWidth;  // the column right of the sliders: the language and the letters
  float ChoiceX() const { return size.x / 2 - k * 16 - choiceWidth / 2; }
  float Dp(float v) const { return v * k; }
};

PaneMetrics PaneFor(eng::Engine& e, float pixelsPerUnit) {
  const ui::Units u = ui::UnitsOf(e);
  PaneMetrics m{u.Px(1) / pixelsPerUnit, {}, 0, 0, 0, 0, 0};
  const float room = u.HeightDp() - ui::StripDp(u) - 16;
  const float height = std::min(room, 250.f);
  m.size = {m.Dp(std::min(u.WidthDp() - 16, 420.f)), m.Dp(height)};
  m.sliderHeight = m.Dp(52);
  m.iconSide = m.Dp(44);
  m.closeSide = m.Dp(52);
  m.choiceWidth = m.Dp(std::min(132.f, m.size.x / m.k * 0.32f));
  m.rowStep = m.Dp(std::min(86.f, (height - 76) / 2));
  return m;
}

eng::GameObject& VolumeRow(eng::Engine& e, eng::ObjectId panel, MenuScreenCanvasScript& script, const PaneMetrics& m,
                           const char* name, const char* caption, float y, Color fill,
                           void (MenuScreenCanvasScript::*onChange)(float)) {
  const float left = -m.size.x / 2 + m.Dp(16) + m.iconSide + m.Dp(14);
  const float width = m.size.x / 2 - m.Dp(16) - m.choiceWidth - m.Dp(18) - left;
  ui::Words(e, panel, std::string(name) + "Label", caption, int(m.Dp(19)),
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {left, y + m.sliderHeight / 2 - m.Dp(6)}, {width, m.Dp(26)}}, ui::kInk)
      .Get<eng::UiText>()
      ->alignment = eng::TextAnchor::MiddleLeft;
  eng::GameObject& o = e.world().CreateUI(name, panel);
  ui::ApplyPlace(o, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {left, y}, {width, m.sliderHeight}});
  auto& slider = o.Add<eng::Slider>();
  slider.fillColor = fill;
  slider.trackColor = {0.88f, 0.90f, 0.95f, 1};
  slider.onValueChanged.Add(&script, onChange);
  return o;
}

// A choice in the column right of a slider: its caption above, as the slider's,
// and a pill of 44 dp that a tap moves on to the next value. Gives the pill's text.
eng::GameObject& ChoiceButton(eng::Engine& e, eng::ObjectId panel, MenuScreenCanvasScript& script,
                              const PaneMetrics& m, float pixelsPerUnit, const char* name, const char* captionKey,
                              float y, Color fill, void (MenuScreenCanvasScript::*onClick)()) {
  const float x = m.ChoiceX(), height = m.Dp(44);
  ui::Words(e, panel, std::string(name) + "Label", captionKey, int(m.Dp(19)),
            ui::At({0.5f, 0.5f}, {x, y + m.sliderHeight / 2 - m.Dp(6) + m.Dp(17)}, {m.choiceWidth, m.Dp(26)}), ui::kInk)
      .Get<eng::UiText>()
      ->alignment = eng::TextAnchor::MiddleLeft;
  auto& o = e.world().CreateUI(name, panel);
  ui::ApplyPlace(o, ui::At({0.5f, 0.5f}, {x, y}, {m.choiceWidth, height}));
  const Vec2 px{m.choiceWidth * pixelsPerUnit, height * pixelsPerUnit};
  o.Add<eng::UiImage>().sprite = ui::RoundedBox(e, px, {.fill = fill, .radius = px.y / 2}, std::string(name) + "Shape");
  o.Add<eng::Button>().onClick.Add(&script, onClick);
  return ui::Label(e, o.id(), std::string(name) + "Text", "", int(m.Dp(17)), ui::Fill(m.Dp(6)), ui::kWhite);
}

// The parent's button in the pane's top-left corner (the close button has the other):
// a round orange badge with the painting picture, which needs a 3 s hold.
void ExportButton(eng::Engine& e, eng::ObjectId panel, const PaneMetrics& m, float pixelsPerUnit,
                  eng::ObjectId title, PictureKeeper keep) {
  auto& o = e.world().CreateUI("ExportButton", panel);
  ui::ApplyPlace(o, ui::At({0, 1}, {m.Dp(8), -m.Dp(8)}, {m.closeSide, m.closeSide}));
  const float px = m.closeSide * pixelsPerUnit;
  o.Add<eng::UiImage>().sprite =
      ui::RoundedBox(e, {px, px}, {.fill = eng::Rgb255(255, 178, 72), .radius = px / 2, .rim = px * 0.07f,
                                   .rimColor = ui::kWhite},
                     "ExportButtonShape");
  o.Add<eng::Button>();  // a control like the others; a tap alone does nothing
  ui::Picture(e, o.id(), "ExportIcon", "ui/menu/painting", ui::Fill(m.Dp(10)));
  auto& status = ui::Label(e, panel, "ExportStatus", "", int(m.Dp(14)),
                           ui::At({0.5f, 1}, {0, -m.Dp(10)}, {m.size.x - 2 * (m.closeSide + m.Dp(14)), m.Dp(48)}),
                           ui::kInk, false);
  status.SetActive(false);
  auto& hold = o.Add<ParentExportButton>();
  hold.keepPictures = std::move(keep);
  hold.Status = status.id();
  hold.Title = title;
}

eng::ObjectId SettingsPane(eng::Engine& e, MenuScreenCanvasScript& script, const PictureKeeperFor& keeperFor) {
  eng::GameObject& pane = Canvas(e, "SettingsCanvas", 5);
  const PaneMetrics m = PaneFor(e, pane.Get<eng::Canvas>()->ScaleFactor());
  ui::Panel(e, pane.id(), "SettingsBackdrop", ui::Fill(), {0.12f, 0.20f, 0.40f, 0.38f});
  eng::GameObject& panel = e.world().CreateUI("SettingsImage", pane.id());
  // Centred in the screen above the banner strip.
  const float strip = ui::StripDp(ui::UnitsOf(e));
  ui::ApplyPlace(panel, ui::At({0.5f, 0.5f}, {0, m.Dp(strip / 2)}, m.size));
  panel.Add<ui::RoundedPanel>().radius = m.Dp(20);
  script.SettingsImage = panel.id();

  auto& title = ui::Words(e, panel.id(), "SettingsTitle", "settings.title", int(m.Dp(26)),
                          ui::At({0.5f, 1}, {0, -m.Dp(12)}, {m.Dp(240), m.Dp(40)}), ui::kInk);
  // The desktop keeps the pictures in a folder the family can open, a page hands
  // them over as a download; a phone has neither.
  if (keeperFor && (e.platform() == eng::Platform::Desktop || e.platform() == eng::Platform::Web))
    ExportButton(e, panel.id(), m, pane.Get<eng::Canvas>()->ScaleFactor(), title.id(), keeperFor(e));
  const float musicY = -m.size.y / 2 + m.Dp(14) + m.rowStep + m.sliderHeight / 2;
  const float soundY = musicY - m.rowStep;
  const float iconX = -m.size.x / 2 + m.Dp(16) + m.iconSide / 2;
  auto& music = e.world().CreateUI("MusicIcon", panel.id());
  ui::ApplyPlace(music, ui::At({0.5f, 0.5f}, {iconX, musicY}, {m.iconSide, m.iconSide}));
  music.Add<ui::MusicNoteIcon>();
  ui::Picture(e, panel.id(), "SoundIcon", "ui/icons/sound", ui::At({0.5f, 0.5f}, {iconX, soundY}, {m.iconSide, m.iconSide}));
  script.MusicSlider = VolumeRow(e, panel.id(), script, m, "MusicSlider", "settings.music", musicY, eng::Rgb255(160, 100, 230),
                                 &MenuScreenCanvasScript::OnMusicVolumeChanged).id();
  script.SoundSlider = VolumeRow(e, panel.id(), script, m, "SoundSlider", "settings.sounds", soundY, eng::Rgb255(0, 184, 169),
                                 &MenuScreenCanvasScript::OnSoundVolumeChanged).id();
  const float ppu = pane.Get<eng::Canvas>()->ScaleFactor();
  script.LanguageText = ChoiceButton(e, panel.id(), script, m, ppu, "LanguageButton", "settings.language", musicY,
                                       eng::Rgb255(255, 150, 60), &MenuScreenCanvasScript::OnLanguageButtonClicked)
                              .id();
  script.LetterSoundsText = ChoiceButton(e, panel.id(), script, m, ppu, "LetterSoundsButton", "settings.letters",
                                           soundY, eng::Rgb255(41, 128, 226),
                                           &MenuScreenCanvasScript::OnLetterSoundsButtonClicked)
                                  .id();
  script.ShowChoices();
  ui::IconButton(e, panel.id(), "CloseSettingsButton", "ui/icons/close",
                 ui::At({1, 1}, {-m.Dp(8), -m.Dp(8)}, {m.closeSide, m.closeSide}))
      .Get<eng::Button>()
      ->onClick.Add(&script, &MenuScreenCanvasScript::HideSettings);
  return pane.id();
}

}  // namespace

void BuildMenuScreenScene(eng::Engine& e, const PictureKeeperFor& keeperFor) {
  CreateKeptObjects(e);  // already there when the run began at the splash screen
  eng::GameObject& canvas = Canvas(e, "MenuCanvas", 0);
  auto& click = canvas.Add<eng::AudioSource>();
  click.clip = e.resources().LoadClip("sounds/fx/click");
  auto& script = canvas.Add<MenuScreenCanvasScript>();
  script.AudioSource = canvas.id();
  script.BGMusic = e.world().FindAny(PersistentBGMusic::kObjectName);

  Background(e, canvas.id());
  Title(e, canvas.id());
  float x = -(kGameButtonSize + kGameButtonGap);
  for (const GameButtonDesc& d : kGameButtons) {
    script.MenuBtns.push_back(GameButton(e, canvas.id(), script, d, x));
    x += kGameButtonSize + kGameButtonGap;
  }
  // Never under 56 dp, however small the screen draws the rest.
  const float side = std::max(120.f, ui::UnitsOf(e).Px(56) / canvas.Get<eng::Canvas>()->ScaleFactor());
  auto& settings = ui::IconButton(e, canvas.id(), "SettingsButton", "ui/icons/settings",
                                  ui::At({1, 1}, {-28, -28}, {side, side}));
  settings.Get<eng::Button>()->onClick.Add(&script, &MenuScreenCanvasScript::OnSettingsButtonClicked);
  script.MenuBtns.push_back(settings.id());
  script.Loading = ui::LoadingOverlay(e, canvas.id()).id();
  script.GOSettingsCanvas = SettingsPane(e, script, keeperFor);
}
