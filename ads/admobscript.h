#pragma once
// The one ad controller of the run: shows the bottom banner 1.5 s after a scene
// asks for it and removes it when a scene says so. Every scene reaches it through
// `instance`; it survives scene loads.
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

class admobscript : public eng::Component {
  CC_COMPONENT(admobscript)
 public:
  static admobscript* instance;  // empty until the first controller starts
  std::string BannerIDDD;

  void Start() override;
  void InitializemyAds();
  void bannerAD();
  void SmartBannerAds();
  eng::Task DisplayAds();
  void DestroyBannerAds();
  ~admobscript() override;
};

// True when the scenes skip their calls to the ad controller (inside the desktop
// authoring editor).
bool AdsOffForRun(eng::Engine& e);
