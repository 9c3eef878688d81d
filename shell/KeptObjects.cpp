#include "shell/KeptObjects.h"

#include "ads/admobscript.h"
#include "engine/Engine.h"
#include "shell/PersistentBGMusic.h"

namespace {
constexpr const char* kAdControllerName = "AdController";
}

void CreateKeptObjects(eng::Engine& e) {
  if (!e.world().FindAny(PersistentBGMusic::kObjectName)) MakeBackgroundMusic(e);
  if (!e.world().FindAny(kAdControllerName)) e.world().Create(kAdControllerName).Add<admobscript>();
}
