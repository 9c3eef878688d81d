#include "ads/admobscript.h"

#include "engine/Engine.h"

eng::KeptView<admobscript> admobscript::instance;

namespace {
constexpr const char* kAdControllerName = "AdController";
}

void RegisterAds(eng::Engine& e) {
  e.kept().Register(kAdControllerName, [](eng::Engine& engine) {
    engine.world().Create(kAdControllerName).Add<admobscript>();
  });
}

void admobscript::Awake() {
  if (!network_) network_ = CreatePlatformAdNetwork(engine());
}

void admobscript::Start() {
  InitializemyAds();
  engine().kept().Claim(*this, {&instance});  // a later controller is kept but not the one called
  gameObject().KeepAcrossScenes();
}

void admobscript::InitializemyAds() {
  switch (engine().platform()) {
    case eng::Platform::Android: BannerIDDD = unitIds.android; break;
    case eng::Platform::IPhonePlayer: BannerIDDD = unitIds.ios; break;
    default: return;
  }
  CheckUnitId(BannerIDDD);
}

void admobscript::CheckUnitId(const std::string& id) {
  if (IsAdUnitIdForm(id) || id == reportedId_) return;
  reportedId_ = id;
  engine().log().Warn("admobscript: banner unit identifier \"" + id +
                      "\" is not of the form ca-app-pub-<16 digits>/<10 digits>; the network will refuse it");
}

void admobscript::bannerAD() {
  engine().log().Line("displaying ads");
  engine().StartCoroutine(*this, DisplayAds());
}

void admobscript::SmartBannerAds() { engine().StartCoroutine(*this, DisplayAds()); }

// Runs on the controller's own kept object, so a banner asked for just before a
// scene change still shows, over whatever scene is current by then.
eng::Task admobscript::DisplayAds() {
  co_await eng::WaitSeconds(kBannerDelay);
  if (!network_) co_return;
  network_->Initialize(AdProperties{});
  network_->ShowBanner(BannerIDDD, AdSize::SmartBanner, AdPosition::BottomCenter, 0, kBannerName);
}

void admobscript::DestroyBannerAds() {
  if (!network_) return;
  network_->RemoveAllBanners();
  try {
    network_->RemoveBanner(kBannerName);  // usually already gone with the rest: nothing to report
  } catch (...) {
  }
}

bool AdsOffForRun(eng::Engine& e) { return e.platform() == eng::Platform::WindowsEditor; }

void AdsOnDevice(eng::Engine& e, void (admobscript::*call)()) {
  admobscript* ads = e.kept().Get<admobscript>();
  if (AdsOffForRun(e) || !ads) return;
  (ads->*call)();
}
