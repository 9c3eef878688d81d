// Objects at rest (finished strokes) are neither updated nor walked in every
// frame: anything that changes one through the engine wakes it, the screen is
// the same as if every object were walked, and a change made behind the engine's
// back is caught and shown within a few frames.
#include <functional>
#include <string>
#include <vector>

#include "engine/LineRenderer.h"
#include "tests/EngineFixture.h"

namespace {

// A script with nothing to do once `done`, like a finished stroke's.
class Settling : public eng::Component {
  CC_COMPONENT(Settling)
 public:
  bool done = true;
  int updates = 0;
  void Update() override { ++updates; }
  bool Resting() const override { return done; }
};

std::uint32_t At(const eng::Image& img, int x, int yFromBottom) { return img.Pixel(x, img.height - 1 - yFromBottom); }

class RestingObjects : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->SetProgrammerErrorHandler([this](const std::string& m) { errors.push_back(m); });
  }
  // A stroke across the middle of the screen: a line and a script.
  eng::ObjectId Stroke(eng::Color c, float y = 0, bool settles = true) {
    eng::GameObject& o = world().Create("stroke");
    auto& line = o.Add<eng::LineRenderer>();
    line.SetPositions({{-3, y, 0}, {3, y, 0}});
    line.SetColors(c, c);
    line.width = 0.5f;
    o.Add<Settling>().done = settles;
    return o.id();
  }
  eng::Image Shot() {
    eng::Image out;
    engine->RequestScreenshot([&](const eng::Image& img) { out = img; });
    Frames(1);
    return out;
  }
  eng::LineRenderer& LineOf(eng::ObjectId id) { return *world().GetComponent<eng::LineRenderer>(id); }
  Settling& ScriptOf(eng::ObjectId id) { return *world().GetComponent<Settling>(id); }
  std::vector<std::string> errors;
};

constexpr std::uint32_t kRed = 0xFF0000FFu, kGreen = 0x00FF00FFu, kBlue = 0x0000FFFFu, kWhite = 0xFFFFFFFFu;

TEST_F(RestingObjects, ARestingObjectIsNotUpdatedUntilAChangeThroughTheEngineWakesIt) {
  eng::ObjectId other = world().Create("other").id();
  struct Change {
    const char* what;
    std::function<void(eng::ObjectId)> apply;
  };
  const Change changes[] = {
      {"moved", [&](eng::ObjectId id) { world().Get(id)->SetLocalPosition({0, 1, 0}); }},
      {"scaled", [&](eng::ObjectId id) { world().Get(id)->SetLocalScale({2, 2, 1}); }},
      {"hidden and shown", [&](eng::ObjectId id) { world().Get(id)->SetActive(false), world().Get(id)->SetActive(true); }},
      {"line recoloured", [&](eng::ObjectId id) { LineOf(id).SetColors({0, 0, 1, 1}, {0, 0, 1, 1}); }},
      {"line redrawn", [&](eng::ObjectId id) { LineOf(id).SetPositions({{0, 0, 0}, {1, 1, 0}}); }},
      {"given a component", [&](eng::ObjectId id) { world().Get(id)->Add<eng::LineRenderer>(); }},
      {"given a child", [&](eng::ObjectId id) { world().Create("child", id); }},
      {"put under another", [&](eng::ObjectId id) { world().Get(id)->SetParent(other); }},
  };
  for (const Change& c : changes) {
    eng::ObjectId id = Stroke({1, 0, 0, 1});
    Frames(2);
    ASSERT_TRUE(world().AtRest(id)) << c.what;
    int updates = ScriptOf(id).updates;
    Frames(5);
    EXPECT_EQ(ScriptOf(id).updates, updates) << "at rest, before: " << c.what;
    c.apply(id);
    EXPECT_FALSE(world().AtRest(id)) << c.what;
    Frames(1);
    EXPECT_EQ(ScriptOf(id).updates, updates + 1) << "updated again after: " << c.what;
    world().Destroy(id);
    Frames(1);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RestingObjects, ObjectsThatCannotRestStayAwake) {
  eng::ObjectId busy = Stroke({1, 0, 0, 1}, 0, false);
  eng::ObjectId parent = Stroke({1, 0, 0, 1}, 1);
  world().Create("child", parent);
  eng::ObjectId hidden = Stroke({1, 0, 0, 1}, 2);
  world().Get(hidden)->SetActive(false);
  eng::ObjectId plain = world().Create("plain").id();  // nothing that says it rests
  Frames(3);
  for (eng::ObjectId id : {busy, parent, world().Find("child"), hidden, plain}) EXPECT_FALSE(world().AtRest(id));
  ScriptOf(busy).done = true;  // its own update says so now: it rests after that frame
  Frames(2);
  EXPECT_TRUE(world().AtRest(busy));
}

// Lines of one layer draw in the order they were made, whichever of them rest:
// an awake line made between two resting ones draws between them.
TEST_F(RestingObjects, LinesDrawInTheOrderTheyWereMadeWhicheverRest) {
  for (int awake = -1; awake < 3; ++awake) {
    const eng::Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    eng::ObjectId ids[3];
    for (int i = 0; i < 3; ++i) ids[i] = Stroke(colours[i], 0, i != awake);
    Frames(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world().AtRest(ids[i]), i != awake) << "awake " << awake;
    EXPECT_EQ(At(Shot(), 640, 360), kBlue) << "the last made is on top; awake " << awake;
    world().Get(ids[2])->SetActive(false);
    EXPECT_EQ(At(Shot(), 640, 360), kGreen) << "then the one before it; awake " << awake;
    world().Destroy(ids[1]);
    EXPECT_EQ(At(Shot(), 640, 360), kRed) << "then the first; awake " << awake;
    for (eng::ObjectId id : ids) world().Destroy(id);
    EXPECT_EQ(At(Shot(), 640, 360), kWhite) << "awake " << awake;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A stroke woken, changed and come to rest again shows its change, in its place.
TEST_F(RestingObjects, AStrokeChangedAndRestingAgainShowsTheChange) {
  eng::ObjectId below = Stroke({1, 0, 0, 1}, 0.1f);
  eng::ObjectId middle = Stroke({1, 0, 0, 1});
  eng::ObjectId above = Stroke({1, 0, 0, 1}, 3);
  Frames(3);
  ASSERT_TRUE(world().AtRest(middle));
  LineOf(middle).SetColors({0, 1, 0, 1}, {0, 1, 0, 1});
  Frames(3);
  EXPECT_TRUE(world().AtRest(middle));
  eng::Image shot = Shot();
  EXPECT_EQ(At(shot, 640, 360), kGreen) << "recoloured, above the one made before it";
  EXPECT_EQ(At(shot, 640, 360 + 6), kGreen);
  world().Destroy(below);
  world().Destroy(above);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RestingObjects, AChangeBehindTheEnginesBackIsCaughtAndShown) {
  struct Sneak {
    const char* what;
    std::function<void(eng::ObjectId)> apply;
    std::uint32_t shown;  // at the middle of the screen afterwards
  };
  const Sneak sneaks[] = {
      {"line colour written directly", [&](eng::ObjectId id) { LineOf(id).startColor = LineOf(id).endColor = {0, 1, 0, 1}; }, kGreen},
      {"line switched off", [&](eng::ObjectId id) { LineOf(id).enabled = false; }, kWhite},
      {"script no longer done", [&](eng::ObjectId id) { ScriptOf(id).done = false; }, kRed},
  };
  for (const Sneak& s : sneaks) {
    std::vector<eng::ObjectId> page;
    for (int i = 0; i < 200; ++i) page.push_back(Stroke({1, 0, 0, 1}, 2 + 0.01f * float(i)));
    eng::ObjectId id = Stroke({1, 0, 0, 1});
    Frames(3);
    ASSERT_TRUE(world().AtRest(id)) << s.what;
    errors.clear();
    s.apply(id);
    Frames(20);  // every resting object is looked at again within a few frames
    EXPECT_FALSE(world().AtRest(id) && errors.empty()) << s.what;
    EXPECT_FALSE(errors.empty()) << s.what << ": reported as a mistake";
    EXPECT_EQ(At(Shot(), 640, 360), s.shown) << s.what;
    for (eng::ObjectId p : page) world().Destroy(p);
    world().Destroy(id);
    Frames(1);
  }
}

}  // namespace
