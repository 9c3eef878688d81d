#pragma once
// The ad network as the game uses it: exactly four operations. The controller
// talks only to this interface; a desktop build draws a placeholder banner behind
// it, a phone build puts the network's SDK behind it (docs/ads.md says how).
#include <memory>
#include <string>

namespace eng { class Engine; }

enum class AdSize { SmartBanner };        // as wide as the screen, height chosen by the network
enum class AdPosition { BottomCenter };

// What the network is told about every request. The defaults are the ones a
// children's app must send: treat as child-directed, no personalised ads, only
// content rated for general audiences.
struct AdProperties {
  bool isTesting = false;
  bool tagForChildDirectedTreatment = true;
  bool tagForUnderAgeOfConsent = true;
  bool nonPersonalizedAds = true;
  std::string maxAdContentRating = "G";
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const AdProperties& properties) = 0;
  virtual void ShowBanner(const std::string& unitId, AdSize size, AdPosition position, float verticalMargin,
                          const std::string& instanceName) = 0;
  virtual void RemoveAllBanners() = 0;
  // False when there is no banner by that name (or the network refuses).
  virtual bool RemoveBanner(const std::string& instanceName) = 0;
};

// The ad network of the platform the game was built for.
std::shared_ptr<AdNetwork> CreatePlatformAdNetwork(eng::Engine& e);
