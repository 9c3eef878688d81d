/*
 * Sets up the guide's canvas, frame, component and sounds, and has to run after the letter card is
 * built, because it finds the card by name.
 */
#include "tracing/TracingGuideScene.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/UiImage.h"
#include "tracing/TracingGuide.h"
#include "ui/UiKit.h"

void AddTracingGuide(eng::Engine& e, eng::ObjectId drawManager) {
  auto& canvas = ui::MakeCanvas(e, "TracingGuideCanvas", eng::RenderMode::ScreenSpaceCamera, 0);
  canvas.Get<eng::Canvas>()->sortingLayer = "Layer4";  // above the strokes and the star effect, under the toolbar
  canvas.Get<eng::Canvas>()->Layout();
  auto& frame = e.world().CreateUI("GuideFrame", canvas.id());

  auto& o = e.world().Create("TracingGuide");
  auto& guide = o.Add<guide::TracingGuide>();
  guide.DrawManagerObject = drawManager;
  guide.Frame = frame.id();
  guide.ShowMeClip = e.resources().LoadClip("sounds/guide/showme");
  guide.CheerClip = e.resources().LoadClip("sounds/guide/cheer");

  // The card with the character's name shows the demonstration again.
  if (eng::GameObject* card = e.world().Get(e.world().Find("LetterCard"))) {
    // BuildLetterCard turned raycasts off for this image; they must be on for the card to receive
    // taps. If no card is found, the guide still works, only without replay.
    if (auto* image = card->Get<eng::UiImage>()) image->raycastTarget = true;
    card->Add<eng::Button>().onClick.Add(&guide, &guide::TracingGuide::ReplayShowMe);
  }

}
