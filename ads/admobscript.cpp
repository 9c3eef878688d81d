#include "ads/admobscript.h"

#include "engine/Engine.h"

admobscript* admobscript::instance = nullptr;
eng::Engine* admobscript::instanceEngine_ = nullptr;
eng::ObjectId admobscript::instanceObject_;

void admobscript::Awake() {
  if (!network_) network_ = CreatePlatformAdNetwork(engine());
}

// `instance` may still name a controller of an earlier engine (tests run many in
// one process); only one that lives in this engine's world counts.
bool admobscript::InstanceIsLive() const {
  return instance && instanceEngine_ == &engine() &&
         engine().world().GetComponent<admobscript>(instanceObject_) == instance;
}

void admobscript::Start() {
  InitializemyAds();
  if (!InstanceIsLive()) {
    instance = this;
    instanceEngine_ = &engine();
    instanceObject_ = objectId();
  }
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
  engine().log().Line("admobscript: banner unit identifier \"" + id +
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

admobscript::~admobscript() {
  if (instance == this) {
    instance = nullptr;
    instanceEngine_ = nullptr;
    instanceObject_ = {};
  }
}

bool AdsOffForRun(eng::Engine& e) { return e.platform() == eng::Platform::WindowsEditor; }

void AdsOnDevice(eng::Engine& e, void (admobscript::*call)()) {
  if (AdsOffForRun(e) || !admobscript::instance) return;
  (admobscript::instance->*call)();
}
