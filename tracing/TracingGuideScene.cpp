#include "tracing/TracingGuideScene.h"

#include "engine/Canvas.h"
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

}
