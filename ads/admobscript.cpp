// Stand-in until the ad layer is built: the calls exist and do nothing.
#include "ads/admobscript.h"

#include "engine/Engine.h"

admobscript* admobscript::instance = nullptr;

void admobscript::Start() {}
void admobscript::InitializemyAds() {}
void admobscript::bannerAD() {}
void admobscript::SmartBannerAds() {}
eng::Task admobscript::DisplayAds() { co_return; }
void admobscript::DestroyBannerAds() {}
admobscript::~admobscript() {
  if (instance == this) instance = nullptr;
}

bool AdsOffForRun(eng::Engine& e) { return e.platform() == eng::Platform::WindowsEditor; }
