// Scene objects and components: when they start, update, hide and go away.
#include "engine/Button.h"
#include "engine/LineRenderer.h"
#include "tests/EngineFixture.h"

using eng::ObjectId;
using eng::Vec3;

// Journal entries read name:event@frame. Comparing the whole vector checks order, frame numbers
// and the absence of extra calls at once.
TEST_F(EngineTest, ComponentStartsInTheFirstFrameAfterCreationBeforeItsUpdate) {
  Journal j;
  world().Create("a").Add<Probe>(&j, "a");
  EXPECT_TRUE(j.lines.empty()) << "nothing runs at creation";
  Frames(2);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:start@1", "a:update@1", "a:update@2"}));
}

TEST_F(EngineTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  Journal j;
  struct Spawner : eng::Component {
    CC_COMPONENT(Spawner)
    Journal* j = nullptr;
    void Update() override {
      // The check limits the spawner to one child, made while frame 1 is still updating. A child
      // picked up by the running frame would log c:start@1.
      if (engine().frameCount() == 1) engine().world().Create("child").Add<Probe>(j, "c");
    }
  };
  world().Create("s").Add<Spawner>().j = &j;
  Frames(2);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c:start@2", "c:update@2"}));
}

TEST_F(EngineTest, HiddenObjectWaitsToStartAndHidingAParentHidesChildren) {
  Journal j;
  auto& parent = world().Create("parent");
  auto& child = world().Create("child", parent.id());
  child.Add<Probe>(&j, "c");
  parent.SetActive(false);
  Frames(2);
  EXPECT_TRUE(j.lines.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(world().Find("child")) << "Find skips hidden objects";
  EXPECT_TRUE(world().FindAny("child"));
  parent.SetActive(true);
  Frames(1);
  // Enable carries frame 2 because SetActive(true) runs between frames, when the counter still
  // shows the last finished one. The start held back since creation then comes in frame 3, ahead
  // of the update.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c:enable@2", "c:start@3", "c:update@3"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
  Journal j;
  ObjectId id = world().Create("victim").Add<Probe>(&j, "v").objectId();
  struct Killer : eng::Component {
    CC_COMPONENT(Killer)
    ObjectId target;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      engine().world().Destroy(target);
      sawAliveAfterDestroy = engine().world().Get(target) != nullptr;
    }
  };
  auto& k = world().Create("killer").Add<Killer>();
  k.target = id;
  Frames(1);
  EXPECT_TRUE(k.sawAliveAfterDestroy) << "the object stays until the end of the frame";
  EXPECT_EQ(world().Get(id), nullptr);
  EXPECT_EQ(j.lines.back(), "v:destroy@1");
  // A new object may reuse the slot; the old handle must not reach it.
  ObjectId fresh = world().Create("fresh").id();
  // Equal indexes show that the slot was reused, which gives the next check its point: Get must
  // compare more than the index, or the old handle would return the new object.
  EXPECT_EQ(fresh.index, id.index);
  EXPECT_EQ(world().Get(id), nullptr);
}

TEST_F(EngineTest, DestroyingAParentTakesItsChildrenAndTheirFindsStopAtOnce) {
  auto& p = world().Create("p");
  auto& c = world().Create("c", p.id());
  c.tag = "ParticleSystem";
  // Keep the id, not the reference: the frame below frees the child along with its parent.
  ObjectId cid = c.id();
  world().Destroy(p.id());
  EXPECT_FALSE(world().Find("c"));
  EXPECT_FALSE(world().FindWithTag("ParticleSystem"));
  Frames(1);
  EXPECT_FALSE(world().Alive(cid));
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPosition) {
  auto& a = world().Create("a");
  a.SetLocalPosition({10, 20, 0});
  a.SetLocalScale({2, 2, 1});
  auto& b = world().Create("b");
  b.SetLocalPosition({4, 6, 1});
  // With true the world position stays and the local one is recomputed from the parent's offset
  // and scale: x (4 - 10) / 2 = -3, y (6 - 20) / 2 = -7, z (1 - 0) / 1 = 1. With false, further
  // down, the local values are kept, so without a parent they become the world position.
  b.SetParent(a.id(), true);
  EXPECT_EQ(b.WorldPosition(), (Vec3{4, 6, 1}));
  EXPECT_EQ(b.localPosition(), (Vec3{-3, -7, 1}));
  EXPECT_EQ(b.WorldScale().x, 1);
  b.SetParent({}, false);
  EXPECT_EQ(b.WorldPosition(), (Vec3{-3, -7, 1}));
}

TEST_F(EngineTest, TemplateSettingsChangeLaterCopiesOnly) {
  struct Tint : eng::Component {
    CC_COMPONENT(Tint)
    int material = 0;
  };
  auto& tpl = world().CreateTemplate("Star");
  tpl.tag = "ParticleSystem";
  tpl.Add<Tint>().material = 1;
  world().Create("part", tpl.id());
  EXPECT_FALSE(world().Find("Star")) << "templates are never found";
  ObjectId first = world().Instantiate(tpl.id(), Vec3{1, 2, -9});
  // Changed between the two copies: the first must hold its own 1, the second takes the 7 found in
  // the template at that moment.
  tpl.Get<Tint>()->material = 7;
  ObjectId second = world().Instantiate(tpl.id());
  EXPECT_EQ(world().GetComponent<Tint>(first)->material, 1);
  EXPECT_EQ(world().GetComponent<Tint>(second)->material, 7);
  EXPECT_EQ(world().Get(first)->WorldPosition(), (Vec3{1, 2, -9}));
  EXPECT_EQ(world().Get(first)->children().size(), 1u);
  EXPECT_EQ(world().FindAllWithTag("ParticleSystem").size(), 2u);
}

TEST_F(EngineTest, CopiedButtonCallsItsOwnCopyNotTheTemplate) {
  struct Cell : eng::Component {
    CC_COMPONENT(Cell)
    int clicks = 0;
    void OnClick() { ++clicks; }
  };
  auto& tpl = world().CreateTemplate("Cell");
  auto& cell = tpl.Add<Cell>();
  // Bound to the template's own Cell. Instantiate has to redirect this listener to the copy's
  // Cell, or the click would raise cell.clicks instead.
  tpl.Add<eng::Button>().onClick.Add(&cell, &Cell::OnClick);
  ObjectId copy = world().Instantiate(tpl.id());
  world().GetComponent<eng::Button>(copy)->Click();
  EXPECT_EQ(world().GetComponent<Cell>(copy)->clicks, 1);
  EXPECT_EQ(cell.clicks, 0);
}

TEST_F(EngineTest, AnExceptionInAnUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : eng::Component {
    CC_COMPONENT(Thrower)
    void Update() override { throw std::runtime_error("boom"); }
  };
  Journal j;
  world().Create("t").Add<Thrower>();
  // This object is the witness: its update entry appears only if the exception stopped at the
  // component that threw it.
  world().Create("after").Add<Probe>(&j, "after");
  Frames(1);
  EXPECT_TRUE(log.Contains("Thrower.Update failed: boom"));
  EXPECT_EQ(j.lines.back(), "after:update@1");
}

TEST_F(EngineTest, MistakesOfTheCallingCodeReachTheReplaceableHandlerAndChangeNothing) {
  std::vector<std::string> errors;
  engine->SetProgrammerErrorHandler([&](const std::string& m) { errors.push_back(m); });
  auto& a = world().Create("a");
  auto& b = world().Create("b", a.id());
  a.SetParent(b.id());
  EXPECT_FALSE(a.parent()) << "a cycle of parents is refused";
  auto& line = world().Create("l").Add<eng::LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(5, {1, 1, 0});
  ObjectId gone = world().Create("tpl").id();
  world().Destroy(gone);
  // Destroy waits for the end of a frame, so without this one the handle would still resolve.
  Frames(1);
  EXPECT_FALSE(world().Instantiate(gone));
  // One report each for the parent cycle, for position 5 in a line of 2 and for the destroyed
  // source.
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "SetParent: an object cannot be its own ancestor; ignored");
  EXPECT_TRUE(log.Lines().empty()) << "with a handler installed nothing is logged";
}
