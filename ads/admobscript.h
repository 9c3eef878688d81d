#pragma once
// The one ad controller of the run: shows the bottom banner 1.5 s after a scene
// asks for it and removes it when a scene says so. Every scene reaches it through
// `instance`; it survives scene loads. It keeps no record of whether a banner is
// showing: each scene says what it wants at its own moments.
#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "ads/AdUnitIds.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/KeptServices.h"
#include "engine/Task.h"

class admobscript : public eng::Component {
  CC_COMPONENT(admobscript)
 public:
  static eng::KeptView<admobscript> instance;  // empty until the first controller starts
  std::string BannerIDDD;

  static constexpr double kBannerDelay = 1.5;  // seconds from a request to the banner
  static constexpr const char* kBannerName = "defaultBanner";

  void Awake() override;
  void Start() override;
  void InitializemyAds();
  void bannerAD();
  void SmartBannerAds();
  eng::Task DisplayAds();
  void DestroyBannerAds();

  // The identifiers InitializemyAds chooses from; the build's own by default.
  AdUnitIds unitIds = BuildAdUnitIds();
  // The ad layer behind the controller: the platform's network unless replaced.
  void SetNetwork(std::shared_ptr<AdNetwork> network) { network_ = std::move(network); }
  AdNetwork* network() const { return network_.get(); }

 private:
  void CheckUnitId(const std::string& id);

  std::shared_ptr<AdNetwork> network_;
  std::string reportedId_;  // the last malformed identifier logged, so it is logged once
};

// Registers the ad controller as a kept object of the run, made by the first scene.
void RegisterAds(eng::Engine& e);

// True when the scenes skip their calls to the ad controller (inside the desktop
// authoring editor).
bool AdsOffForRun(eng::Engine& e);

// A scene's ad call on a device run: `AdsOnDevice(engine(), &admobscript::DestroyBannerAds)`.
// Skipped when ads are off for the run or there is no controller.
void AdsOnDevice(eng::Engine& e, void (admobscript::*call)());
