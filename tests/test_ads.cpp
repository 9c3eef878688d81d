// The ad controller and the desktop ad layer: identifiers per platform, the
// banner 1.5 s after a request in whatever scene is current, its removal, its
// size and place, and runs with ads off.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ads/AdUnitIds.h"
#include "ads/DesktopAdNetwork.h"
#include "ads/admobscript.h"
#include "engine/UiText.h"
#include "common/Enums.h"

namespace {

constexpr int kFramesPerBannerDelay = 90;  // 1.5 s of 1/60 s frames

GameHarness::Options On(eng::Platform p, int w = 1280, int h = 720) {
  GameHarness::Options o;
  o.platform = p;
  o.width = w;
  o.height = h;
  return o;
}

DesktopAdNetwork& Net() {
  EXPECT_NE(admobscript::instance, nullptr);
  auto* net = dynamic_cast<DesktopAdNetwork*>(admobscript::instance->network());
  EXPECT_NE(net, nullptr);
  return *net;
}

std::vector<AdOp> Ops(const DesktopAdNetwork& net) {
  std::vector<AdOp> ops;
  for (const AdCall& c : net.calls()) ops.push_back(c.op);
  return ops;
}

int Controllers(GameHarness& h) {
  int n = 0;
  for (auto id : h.world().Snapshot()) n += h.world().GetComponent<admobscript>(id) != nullptr;
  return n;
}

// A network whose named removal fails loudly, as a real SDK's may.
class ThrowingNetwork : public AdNetwork {
 public:
  std::vector<std::string> calls;
  void Initialize(const AdProperties&) override { calls.push_back("Initialize"); }
  void ShowBanner(const std::string&, AdSize, AdPosition, float, const std::string&) override {
    calls.push_back("ShowBanner");
  }
  void RemoveAllBanners() override { calls.push_back("RemoveAllBanners"); }
  bool RemoveBanner(const std::string& name) override {
    calls.push_back("RemoveBanner " + name);
    throw std::runtime_error("no banner named " + name);
  }
};

TEST(AdUnitIdTest, OnlyThePublishedFormPasses) {
  struct Case {
    const char* id;
    bool ok;
  };
  const Case cases[] = {
      {"ca-app-pub-3940256099942544/6300978111", true},
      {"ca-app-pub-0000000000000000/0000000000", true},
      {"", false},
      {"ca-app-pub-3940256099942544/630097811", false},    // unit one digit short
      {"ca-app-pub-394025609994254/63009781112", false},   // slash one place early
      {"ca-app-pub-3940256099942544~6300978111", false},   // an app identifier, not a unit
      {"ca-app-pub-39402560999425x4/6300978111", false},
      {"CA-APP-PUB-3940256099942544/6300978111", false},
      {"xa-app-pub-3940256099942544/6300978111", false},
      {"ca-app-pub-3940256099942544/6300978111 ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAdUnitIdForm(c.id), c.ok) << '"' << c.id << '"';
  AdUnitIds build = BuildAdUnitIds();
  EXPECT_TRUE(IsAdUnitIdForm(build.android)) << build.android;
  EXPECT_TRUE(IsAdUnitIdForm(build.ios)) << build.ios;
  EXPECT_NE(build.android, build.ios);
}

TEST(AdControllerTest, PicksTheBannerIdentifierOfItsPlatform) {
  const AdUnitIds build = BuildAdUnitIds();
  struct Case {
    eng::Platform platform;
    std::string id;
  };
  const Case cases[] = {{eng::Platform::Android, build.android},
                        {eng::Platform::IPhonePlayer, build.ios},
                        {eng::Platform::Desktop, ""},
                        {eng::Platform::WindowsEditor, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::PlatformName(c.platform));
    GameHarness h(On(c.platform));
    EXPECT_EQ(admobscript::instance, nullptr) << "a new run starts without a controller";
    h.Load(kSplashSceneName);
    h.Frames(1);
    ASSERT_NE(admobscript::instance, nullptr) << "there before the main menu first starts";
    EXPECT_EQ(admobscript::instance->BannerIDDD, c.id);
    for (const auto& line : h.log.Lines()) EXPECT_EQ(line.find("not of the form"), std::string::npos) << line;
  }
}

TEST(AdControllerTest, AMalformedIdentifierLogsOneLine) {
  GameHarness h(On(eng::Platform::Android));
  h.Load(kSplashSceneName);
  h.Frames(1);
  auto count = [&] {
    size_t n = 0;
    for (const auto& line : h.log.Lines()) n += line.find("is not of the form") != std::string::npos;
    return n;
  };
  EXPECT_EQ(count(), 0u);
  admobscript::instance->unitIds.android = "ca-app-pub-1234/5678";
  for (int i = 0; i < 3; ++i) admobscript::instance->InitializemyAds();
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(admobscript::instance->BannerIDDD, "ca-app-pub-1234/5678") << "still passed on; the network decides";
}

TEST(AdControllerTest, OneKeptControllerForTheWholeRun) {
  GameHarness h(On(eng::Platform::Android));
  h.EnterMenuFromSplash();
  admobscript* first = admobscript::instance;
  for (const char* button : {"TracingButton", "MatchingButton"}) {
    h.TapObject(button);
    h.Wait(0.7);
    h.Back();
    h.Wait(0.7);
  }
  EXPECT_EQ(admobscript::instance, first);
  EXPECT_EQ(Controllers(h), 1);
  // A second controller is kept too, but the first stays the one every scene calls.
  auto& extra = h.world().Create("ExtraAds").Add<admobscript>();
  h.Frames(1);
  EXPECT_TRUE(extra.gameObject().kept());
  EXPECT_EQ(admobscript::instance, first);
  h.Restart();
  EXPECT_EQ(admobscript::instance, nullptr) << "nothing left pointing into the old run";
}

TEST(AdControllerTest, BannerShowsOneAndAHalfSecondsAfterTheRequestInWhateverSceneIsCurrent) {
  GameHarness h(On(eng::Platform::Android));
  h.EnterMenuFromSplash();
  EXPECT_EQ(Ops(Net()), (std::vector<AdOp>{AdOp::RemoveAllBanners, AdOp::RemoveBanner}))
      << "the main menu clears banners when it starts";
  Net().ClearCalls();
  const double asked = h.e().time();
  admobscript::instance->bannerAD();
  EXPECT_TRUE(h.log.Contains("displaying ads"));
  h.TapObject("TracingButton");  // leaves the menu 0.5 s later
  h.Frames(kFramesPerBannerDelay - 3);
  EXPECT_NE(h.e().currentScene(), "MenuScreen");
  EXPECT_FALSE(h.world().FindAny(admobscript::kBannerName)) << "not before 1.5 s";
  h.Frames(1);
  ASSERT_TRUE(h.Find("defaultBanner"));
  EXPECT_EQ(h.e().currentScene(), "TracingGameMenu");

  std::vector<AdOp> ops = Ops(Net());
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[ops.size() - 2], AdOp::Initialize);
  EXPECT_EQ(ops.back(), AdOp::ShowBanner);
  const AdCall& init = Net().calls()[ops.size() - 2];
  EXPECT_TRUE(init.properties.tagForChildDirectedTreatment);
  EXPECT_TRUE(init.properties.nonPersonalizedAds);
  EXPECT_EQ(init.properties.maxAdContentRating, "G");
  const AdCall& show = Net().calls().back();
  EXPECT_EQ(show.unitId, admobscript::instance->BannerIDDD);
  EXPECT_EQ(show.size, AdSize::SmartBanner);
  EXPECT_EQ(show.position, AdPosition::BottomCenter);
  EXPECT_EQ(show.verticalMargin, 0.f);
  EXPECT_EQ(show.instanceName, "defaultBanner");
  EXPECT_NEAR(show.time - asked, 1.5, 0.5 / 60);

  EXPECT_EQ(h.Rect("defaultBanner"), (eng::RectF{0, 0, 1280, 64})) << "32 dp at 320 dpi";
  EXPECT_EQ(h.Get<eng::UiText>("AdText")->text, "Advertisement");
  EXPECT_TRUE(h.world().Get(h.Object("defaultBanner")->parent())->kept()) << "it lives on an overlay kept across scenes";

  // It stays through scene changes until a scene removes it: the main menu does when it starts.
  h.Back();
  h.Frames(10);
  if (h.e().currentScene() != "MenuScreen") {
    EXPECT_TRUE(h.Find("defaultBanner")) << "still up during the way back";
    h.Wait(0.7);
  }
  ASSERT_EQ(h.e().currentScene(), "MenuScreen");
  h.Frames(1);
  EXPECT_FALSE(h.world().FindAny("defaultBanner"));
}

TEST(AdControllerTest, DestroyBannerAdsRemovesTheBannerAndSwallowsAFailedNamedRemoval) {
  GameHarness h(On(eng::Platform::Android));
  h.EnterMenuFromSplash();
  admobscript::instance->SmartBannerAds();
  EXPECT_FALSE(h.log.Contains("displaying ads")) << "this request writes no log line";
  h.Frames(kFramesPerBannerDelay);
  ASSERT_TRUE(h.Find("defaultBanner"));
  Net().ClearCalls();
  AdsOnDevice(h.e(), &admobscript::DestroyBannerAds);
  EXPECT_EQ(Ops(Net()), (std::vector<AdOp>{AdOp::RemoveAllBanners, AdOp::RemoveBanner}));
  EXPECT_EQ(Net().calls().back().instanceName, "defaultBanner");
  h.Frames(1);
  EXPECT_FALSE(h.world().FindAny("defaultBanner"));
  // A second removal finds nothing to remove by name; that is not an error.
  AdsOnDevice(h.e(), &admobscript::DestroyBannerAds);

  auto throwing = std::make_shared<ThrowingNetwork>();
  admobscript::instance->SetNetwork(throwing);
  EXPECT_NO_THROW(admobscript::instance->DestroyBannerAds());
  EXPECT_EQ(throwing->calls, (std::vector<std::string>{"RemoveAllBanners", "RemoveBanner defaultBanner"}));
}

TEST(AdControllerTest, TheBannerIsASmartBannerForTheScreenAtTheBottomCentre) {
  struct Case {
    int w, h, height;  // the screen at its usual density, and the banner in pixels
  };
  // 32 dp up to 400 dp high, 50 dp up to 720 dp, 90 dp above.
  const Case cases[] = {{480, 320, 32},   {800, 400, 32},    {800, 480, 50},   {854, 480, 48},
                        {1280, 720, 64},  {1920, 1080, 96},  {1024, 768, 90},  {2560, 1600, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(SmartBannerHeight({eng::DefaultDpiForSize(c.w, c.h), c.w, c.h}), c.height);
    GameHarness h(On(eng::Platform::Android, c.w, c.h));
    h.Load("MenuScreen");
    h.Frames(1);
    Net().ShowBanner(admobscript::instance->BannerIDDD, AdSize::SmartBanner, AdPosition::BottomCenter, 0,
                     "defaultBanner");
    h.Frames(1);
    EXPECT_EQ(h.Rect("defaultBanner"), (eng::RectF{0, 0, float(c.w), float(c.height)}));
  }
}

TEST(AdControllerTest, TheBannerIsDrawnAboveEverythingElse) {
  GameHarness h(On(eng::Platform::Android));
  h.Load("MenuScreen");
  h.Frames(1);
  admobscript::instance->SmartBannerAds();
  h.Frames(kFramesPerBannerDelay);
  h.TapObject("PaintingButton");  // the full-screen loading overlay comes up
  ASSERT_TRUE(h.Find("Loading"));
  eng::Image shot = h.Screenshot();
  ASSERT_FALSE(shot.Empty());
  auto rgb = [&](int x, int yFromTop) { return shot.Pixel(x, yFromTop) >> 8; };
  const std::uint32_t strip = rgb(1270, 719 - 4);
  EXPECT_EQ(strip, 0xF5F5F0u) << "the banner's own plain colour";
  EXPECT_EQ(rgb(10, 719 - 25), strip) << "full width";
  EXPECT_NE(rgb(640, 719 - 70), strip) << "only 64 px tall";
  // The label is drawn on it: some pixels in the middle are ink, not strip.
  int ink = 0;
  for (int x = 540; x < 740; ++x) ink += rgb(x, 719 - 25) != strip;
  EXPECT_GT(ink, 10);
  // Taps on the banner do not reach what lies under it.
  EXPECT_EQ(h.e().HitTest({640, 25}), h.Find("defaultBanner"));
}

TEST(AdControllerTest, WithAdsOffOnlyTheGoHomeRequestReachesTheAdLayer) {
  GameHarness h(On(eng::Platform::WindowsEditor));
  h.EnterMenuFromSplash();
  for (const char* button : {"TracingButton", "MatchingButton"}) {
    h.TapObject(button);
    h.Wait(0.7);
    h.Back();
    h.Wait(0.7);
  }
  AdsOnDevice(h.e(), &admobscript::bannerAD);
  AdsOnDevice(h.e(), &admobscript::SmartBannerAds);
  AdsOnDevice(h.e(), &admobscript::DestroyBannerAds);
  h.Frames(kFramesPerBannerDelay);
  EXPECT_TRUE(Net().calls().empty());
  EXPECT_EQ(admobscript::instance->BannerIDDD, "");

  // The painting scene's go-home action asks whenever the controller exists, then
  // loads the main menu, which does not clear banners in such a run.
  if (admobscript::instance) admobscript::instance->bannerAD();
  h.e().LoadScene("MenuScreen");
  h.Frames(kFramesPerBannerDelay);
  EXPECT_EQ(Ops(Net()), (std::vector<AdOp>{AdOp::Initialize, AdOp::ShowBanner}));
  EXPECT_EQ(Net().calls().back().unitId, "") << "no identifier outside the phones";
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
  EXPECT_FALSE(h.Find("defaultBanner")) << "the editor is a desktop: the request arrives, nothing is shown";
}

}  // namespace

namespace {

// The three activities ask for the banner on every platform that has ads; only the
// phones show one, and only they keep the strip free under the scene. The desktop
// has no ad network: the calls still reach the ad layer, nothing is drawn, and the
// child's work reaches down to the bottom of the screen.
TEST(AdControllerTest, OnlyThePhonesShowTheBannerAndKeepItsStrip) {
  struct Row {
    const char* scene;
    const char* lowest;  // the piece of the scene nearest the bottom; the matching board keeps its own rows
  };
  const Row scenes[] = {{"TracingGame", "DrawArea"}, {"PaintingGame", "ButtonTray"}, {"MatchingGame", ""}};
  for (eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Android, eng::Platform::IPhonePlayer})
    for (const Row& row : scenes) {
      SCOPED_TRACE(std::string(eng::PlatformName(platform)) + ", " + row.scene);
      GameHarness h(On(platform, 480, 320));
      h.EnterMenuFromSplash();
      Net().ClearCalls();
      h.Load(row.scene);
      h.Wait(2);
      const bool phone = platform != eng::Platform::Desktop;
      const auto ops = Ops(Net());
      EXPECT_NE(std::find(ops.begin(), ops.end(), AdOp::ShowBanner), ops.end()) << "the request reached the ad layer";
      EXPECT_EQ(bool(h.Find("defaultBanner")), phone);
      if (phone) {
        EXPECT_FLOAT_EQ(h.Rect("defaultBanner").h, 32) << "a 32 dp smart banner";
      }
      if (!*row.lowest) continue;
      const float bottom = h.Rect(row.lowest).y;
      if (phone) {
        EXPECT_GE(bottom, 32 - 0.5f) << "kept above the strip";
      } else {
        EXPECT_LT(bottom, 32) << "the desktop keeps no strip";
      }
    }
}

}  // namespace
