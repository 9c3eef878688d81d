/*
 * Shows messages in an overlay label that is built on demand. Get finds the kept component or
 * builds and claims a new one, then counts the call; WriteLog shows that count after the message.
 */
#include "shell/DebugLog.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiText.h"

eng::KeptObjectView<DebugLog> DebugLog::go;
eng::KeptView<DebugLog> DebugLog::This;
std::int32_t DebugLog::count = 0;

DebugLog* DebugLog::Get(eng::Engine& e) {
  DebugLog* log = e.kept().Get<DebugLog>();
  if (!log) {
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
    log = &o.Add<DebugLog>();
    e.kept().Claim(*log, {&go, &This});
    // Called here so that text is set before a caller can use WriteLog.
    log->Start();
  }
  ++count;
  return log;
}

void DebugLog::Start() { text = objectId(); }

// After three Get calls "Hi" shows as "Hi3"; without a label the message is dropped.
void DebugLog::WriteLog(const std::string& strMessage) {
  if (auto* label = engine().world().GetComponent<eng::UiText>(text))
    label->text = strMessage + std::to_string(count);
}
