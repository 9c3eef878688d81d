#include "shell/DebugLog.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiText.h"

eng::ObjectId DebugLog::go;
DebugLog* DebugLog::This = nullptr;
std::int32_t DebugLog::count = 0;
eng::Engine* DebugLog::owner_ = nullptr;

DebugLog* DebugLog::Get(eng::Engine& e) {
  // The overlay must live in this engine's world (tests run many engines in one process).
  if (owner_ != &e || !This || e.world().GetComponent<DebugLog>(go) != This) {
    eng::GameObject& o = e.world().CreateUI("DEBUG LOG OBJECT");
    o.KeepAcrossScenes();
    auto& canvas = o.Add<eng::Canvas>();
    canvas.renderMode = eng::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = 10;
    canvas.Layout();
    auto& label = o.Add<eng::UiText>();
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.fontSize = 20;
    label.color = {0, 0, 0, 1};
    label.font = "Arial.ttf";
    This = &o.Add<DebugLog>();
    This->Start();
    go = o.id();
    owner_ = &e;
  }
  ++count;
  return This;
}

void DebugLog::Start() { text = objectId(); }

DebugLog::~DebugLog() {
  if (This == this) This = nullptr;
}

void DebugLog::WriteLog(const std::string& strMessage) {
  if (auto* label = engine().world().GetComponent<eng::UiText>(text))
    label->text = strMessage + std::to_string(count);
}
