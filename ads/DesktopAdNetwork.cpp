#include "ads/DesktopAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "ui/UiKit.h"

namespace {
constexpr eng::Color kStrip{0.96f, 0.96f, 0.94f, 1};
constexpr eng::Color kEdge{0.80f, 0.81f, 0.84f, 1};
constexpr eng::Color kBadge{1.0f, 0.84f, 0.25f, 1};
constexpr eng::Color kGreyInk{0.42f, 0.44f, 0.52f, 1};
}  // namespace

int SmartBannerHeight(const ui::Units& u) { return int(std::ceil(u.Px(ui::BannerStripDp(u.HeightDp())))); }

std::shared_ptr<AdNetwork> CreatePlatformAdNetwork(eng::Engine& e) { return std::make_shared<DesktopAdNetwork>(e); }

AdCall& DesktopAdNetwork::Record(AdOp op) {
  AdCall& call = calls_.emplace_back();
  call.op = op;
  call.time = engine_.time();
  return call;
}

void DesktopAdNetwork::Initialize(const AdProperties& properties) { Record(AdOp::Initialize).properties = properties; }

void DesktopAdNetwork::ShowBanner(const std::string& unitId, AdSize size, AdPosition position, float verticalMargin,
                                  const std::string& instanceName) {
  AdCall& call = Record(AdOp::ShowBanner);
  call.unitId = unitId;
  call.size = size;
  call.position = position;
  call.verticalMargin = verticalMargin;
  call.instanceName = instanceName;
  // The desktop has no ad network: the call is kept, nothing is shown. Run as a
  // phone (--platform android or ios), the stand-in shows where the banner would.
  if (!ui::KeepsBannerStrip(engine_.platform())) return;

  // A second show under the same name replaces the banner, as the network does.
  DropBanner(instanceName);
  eng::GameObject& banner = engine_.world().CreateUI(instanceName, OverlayCanvas());
  float height = float(SmartBannerHeight(ui::UnitsOf(engine_)));
  ui::ApplyPlace(banner, {{0, 0}, {1, 0}, {0.5f, 0}, {0, verticalMargin}, {0, height}});
  BuildBanner(banner.id(), height);
  banners_[instanceName] = banner.id();
}

void DesktopAdNetwork::RemoveAllBanners() {
  Record(AdOp::RemoveAllBanners);
  for (auto& [name, id] : banners_) engine_.world().Destroy(id);
  banners_.clear();
}

bool DesktopAdNetwork::RemoveBanner(const std::string& instanceName) {
  Record(AdOp::RemoveBanner).instanceName = instanceName;
  return DropBanner(instanceName);
}

bool DesktopAdNetwork::DropBanner(const std::string& instanceName) {
  auto it = banners_.find(instanceName);
  if (it == banners_.end()) return false;
  bool existed = engine_.world().Alive(it->second);
  engine_.world().Destroy(it->second);
  banners_.erase(it);
  return existed;
}

// One overlay canvas in device pixels, kept across scenes, holds every banner.
eng::ObjectId DesktopAdNetwork::OverlayCanvas() {
  if (eng::GameObject* c = engine_.world().Get(canvas_); c && !c->destroyPending()) {
    // The window may have changed size since: one canvas unit stays one pixel.
    auto* canvas = c->Get<eng::Canvas>();
    canvas->referenceResolution = {float(engine_.screenWidth()), float(engine_.screenHeight())};
    canvas->Layout();
    return canvas_;
  }
  eng::GameObject& o = engine_.world().CreateUI("AdOverlay");
  o.KeepAcrossScenes();
  auto& canvas = o.Add<eng::Canvas>();
  canvas.renderMode = eng::RenderMode::ScreenSpaceOverlay;
  canvas.sortingOrder = kSortingOrder;
  canvas.referenceResolution = {float(engine_.screenWidth()), float(engine_.screenHeight())};
  canvas.Layout();
  canvas_ = o.id();
  return canvas_;
}

// A plain strip with a small "Ad" badge: clearly an advertisement, and nothing in
// it a child could mistake for part of the game.
void DesktopAdNetwork::BuildBanner(eng::ObjectId banner, float height) {
  eng::GameObject* strip = engine_.world().Get(banner);
  strip->Add<eng::UiImage>().color = kStrip;  // catches taps, like a real banner
  float edge = std::max(1.f, std::round(height / 25));
  ui::Panel(engine_, banner, "AdEdge", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, edge}}, kEdge)
      .Get<eng::UiImage>()
      ->raycastTarget = false;
  // The badge grows with its word ("Ad", "Anzeige"): about 0.6 em a letter.
  const std::string word = engine_.words().Text("ad.badge");
  const float letters = float(std::count_if(word.begin(), word.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  float badgeH = std::round(height * 0.56f);
  float badgeW = std::round(std::max(height * 0.9f, badgeH * (0.62f * 0.6f * letters + 0.5f)));
  auto& badge = ui::Panel(engine_, banner, "AdBadge", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {height * 0.3f, 0}, {badgeW, badgeH}},
                          kBadge);
  badge.Get<eng::UiImage>()->raycastTarget = false;
  ui::Words(engine_, badge.id(), "AdBadgeText", "ad.badge", int(badgeH * 0.62f), ui::Fill(), ui::kInk);
  ui::Words(engine_, banner, "AdText", "ad.text", int(height * 0.44f), ui::Fill(), kGreyInk, false);
}
