#pragma once
// The ad network of desktop builds: no real ads. On the desktop nothing is shown.
// Run as a phone (--platform android or ios), a banner is drawn as a friendly
// neutral strip marked "Advertisement", at the size and place a phone would show
// it, above everything and kept across scenes until it is removed. Every call is
// recorded so tests can see exactly what reached the ad layer.
#include <map>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "engine/Handle.h"
#include "ui/Units.h"

enum class AdOp { Initialize, ShowBanner, RemoveAllBanners, RemoveBanner };

struct AdCall {
  AdOp op = AdOp::Initialize;
  double time = 0;             // engine time of the call
  AdProperties properties;     // Initialize
  std::string unitId;          // ShowBanner
  AdSize size = AdSize::SmartBanner;
  AdPosition position = AdPosition::BottomCenter;
  float verticalMargin = 0;
  std::string instanceName;    // ShowBanner, RemoveBanner
};

// Height in device pixels the network gives a smart banner on this screen: by the
// screen's height in dp, 32 dp up to 400 dp, 50 dp up to 720 dp, 90 dp above; the
// same strip every scene keeps free on a phone.
int SmartBannerHeight(const ui::Units& u);

class DesktopAdNetwork : public AdNetwork {
 public:
  static constexpr int kSortingOrder = 1000;  // above every scene canvas and the developers' overlay

  explicit DesktopAdNetwork(eng::Engine& e) : engine_(e) {}

  void Initialize(const AdProperties& properties) override;
  void ShowBanner(const std::string& unitId, AdSize size, AdPosition position, float verticalMargin,
                  const std::string& instanceName) override;
  void RemoveAllBanners() override;
  bool RemoveBanner(const std::string& instanceName) override;

  const std::vector<AdCall>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  eng::ObjectId OverlayCanvas();
  bool DropBanner(const std::string& instanceName);
  void BuildBanner(eng::ObjectId banner, float height);
  AdCall& Record(AdOp op);

  eng::Engine& engine_;
  eng::ObjectId canvas_;
  std::map<std::string, eng::ObjectId> banners_;
  std::vector<AdCall> calls_;
};
