// Lifetimes the engine enforces: no scene swap under a running component, tweens
// that die with what they move, and template copies whose handle fields point
// into the copy without any code in the component.
#include <map>
#include <vector>

#include "engine/Button.h"
#include "tests/EngineFixture.h"

using eng::ObjectId;

namespace {

// Asks for an immediate scene load from inside its own update, as a careless
// script might; the engine must refuse it and leave this component alive.
struct EagerLoader : eng::Component {
  CC_COMPONENT(EagerLoader)
  int updates = 0;
  void Update() override {
    ++updates;
    engine().LoadSceneNow("Other");
    ++updates;  // still here: nothing was freed under us
  }
};

// Every kind of handle field a component can list.
struct Linked : eng::Component {
  CC_COMPONENT(Linked)
  CC_HANDLES(self, child, outside, stale, row, byKey, onPoke)
  ObjectId self, child, outside, stale;
  std::vector<ObjectId> row;
  std::map<char16_t, std::vector<ObjectId>> byKey;
  eng::Event<> onPoke;
  int pokes = 0;
  void Poke() { ++pokes; }
};

}  // namespace

TEST_F(EngineTest, LoadSceneNowDuringAFrameIsRefusedAndFreesNothing) {
  std::vector<std::string> errors;
  engine->SetProgrammerErrorHandler([&](const std::string& m) { errors.push_back(m); });
  int built = 0;
  engine->RegisterScene("Other", [&](eng::Engine&) { ++built; });
  engine->LoadSceneNow("Empty");
  auto& loader = world().Create("loader").Add<EagerLoader>();
  ObjectId id = loader.objectId();
  Frames(2);
  EXPECT_EQ(built, 0);
  EXPECT_EQ(engine->currentScene(), "Empty");
  ASSERT_TRUE(world().Alive(id));
  EXPECT_EQ(world().GetComponent<EagerLoader>(id)->updates, 4);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("LoadSceneNow(\"Other\") during a frame"), std::string::npos) << errors[0];
  engine->LoadSceneNow("Other");  // between frames it is what it always was
  EXPECT_EQ(built, 1);
}

TEST_F(EngineTest, ATweenDiesWithItsTargetAsWithItsOwner) {
  auto& owner = world().Create("owner").Add<Probe>();
  ObjectId moved = world().Create("moved").id();
  int calls = 0, ends = 0;
  engine->Tween(owner, {.from = 0, .to = 1, .duration = 1, .onUpdate = [&](float) { ++calls; },
                        .onComplete = [&] { ++ends; }, .target = moved});
  Frames(3);
  world().Destroy(moved);
  Frames(90);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(world().Alive(owner.objectId())) << "the owner lives on";
}

TEST_F(EngineTest, ListedHandleFieldsOfACopyPointIntoTheCopy) {
  ObjectId outside = world().Create("outside").id();
  // A handle whose object is gone; its slot may be reused by the template.
  ObjectId gone = world().Create("gone").id();
  world().Destroy(gone);
  Frames(1);
  auto& tpl = world().CreateTemplate("tpl");
  auto& kid = world().Create("kid", tpl.id());
  auto& linked = tpl.Add<Linked>();
  linked.self = tpl.id();
  linked.child = kid.id();
  linked.outside = outside;
  linked.stale = gone;
  linked.row = {kid.id(), outside};
  linked.byKey[u'A'] = {tpl.id()};
  tpl.Add<eng::Button>().onClick.Add(&linked, &Linked::Poke);
  linked.onPoke.Add(&linked, &Linked::Poke);

  ObjectId copy = world().Instantiate(tpl.id());
  auto* c = world().GetComponent<Linked>(copy);
  ASSERT_NE(c, nullptr);
  ObjectId copyKid = world().Get(copy)->children().at(0);
  EXPECT_EQ(c->self, copy);
  EXPECT_EQ(c->child, copyKid);
  EXPECT_EQ(c->outside, outside) << "a handle outside the template stays";
  EXPECT_EQ(c->stale, gone) << "a stale handle is not taken for a template object sharing its slot";
  EXPECT_EQ(c->row, (std::vector<ObjectId>{copyKid, outside}));
  EXPECT_EQ(c->byKey[u'A'], std::vector<ObjectId>{copy});
  c->onPoke.Invoke(world());
  world().GetComponent<eng::Button>(copy)->Click();
  EXPECT_EQ(c->pokes, 2);
  EXPECT_EQ(linked.pokes, 0) << "the template is never called through a copy";
}

namespace {
struct Service : eng::Component {
  CC_COMPONENT(Service)
  static eng::KeptView<Service> instance;
  bool chosen = false;
  void Start() override {
    chosen = engine().kept().Claim(*this, {&instance});
    gameObject().KeepAcrossScenes();
  }
};
eng::KeptView<Service> Service::instance;
}  // namespace

TEST_F(EngineTest, AKeptServiceIsMadeOnceFoundByTypeAndItsViewNeverOutlivesIt) {
  int made = 0;
  engine->kept().Register("Service", [&](eng::Engine& e) {
    ++made;
    e.world().Create("Service").Add<Service>();
  });
  engine->kept().CreateMissing();
  engine->kept().CreateMissing();
  EXPECT_EQ(made, 1) << "made once while its object is there";
  EXPECT_EQ(Service::instance, nullptr) << "nothing is the service before it starts";
  Frames(1);
  Service* first = engine->kept().Get<Service>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Service::instance, first);
  auto& second = world().Create("Another").Add<Service>();
  Frames(1);
  EXPECT_FALSE(second.chosen) << "the first live one stays the service";
  EXPECT_EQ(Service::instance, first);

  world().Destroy(first->objectId());
  Frames(1);
  EXPECT_EQ(Service::instance, nullptr) << "its object is gone";
  engine->kept().CreateMissing();
  Frames(1);
  ASSERT_NE(Service::instance, nullptr);
  engine.reset();
  EXPECT_EQ(Service::instance, nullptr) << "its engine is gone";
}
