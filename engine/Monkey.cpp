#include "engine/Monkey.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include "engine/Button.h"
#include "engine/Engine.h"

namespace eng {

namespace {

constexpr float kStep = 1.0f / 60.0f;

enum class Gesture { ButtonTap, Tap, Drag, DoubleTap, LongPress, Flick, SecondFinger, Back, Pause, Dabs, Resize, DiskFull };

// Weights out of 100: buttons are what lead from scene to scene, drags are what draw.
struct Weighted {
  Gesture gesture;
  int weight;
};
constexpr Weighted kGestures[] = {
    {Gesture::ButtonTap, 30}, {Gesture::Tap, 12},         {Gesture::Drag, 20}, {Gesture::DoubleTap, 6},
    {Gesture::LongPress, 4},  {Gesture::Flick, 6},        {Gesture::SecondFinger, 3},
    {Gesture::Back, 7},       {Gesture::Pause, 8},        {Gesture::Dabs, 2},
    {Gesture::Resize, 1},     {Gesture::DiskFull, 1},
};

InputEvent Down(Vec2 p) { return {InputKind::PointerDown, p}; }
InputEvent Move(Vec2 p) { return {InputKind::PointerMove, p}; }
InputEvent Up(Vec2 p) { return {InputKind::PointerUp, p}; }

using Steps = std::vector<Monkey::Step>;

void AddIdle(Steps& steps, int frames) {
  for (int i = 0; i < frames; ++i) steps.push_back({});
}

// Down, `moves` frames along the line, up.
Steps Stroke(Vec2 a, Vec2 b, int moves) {
  Steps steps{{Down(a)}};
  for (int i = 1; i <= moves; ++i) steps.push_back({Move(a + (b - a) * (float(i) / float(moves)))});
  steps.push_back({Up(b)});
  return steps;
}

bool HasKeptAncestor(World& world, ObjectId id) {
  for (GameObject* o = world.Get(id); o; o = world.Get(o->parent()))
    if (o->kept()) return true;
  return false;
}

}  // namespace

// Random seeds its stream at seed x a constant, stepping by that same constant, so
// seeds one step apart there (2 and 3 here) would give the same run shifted by
// one draw: the seed is scrambled first.
std::uint64_t MonkeySeed(std::uint64_t seed) {
  std::uint64_t z = seed ^ 0x6d6f6e6b6579ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Monkey::Monkey(std::uint64_t seed, long events, MonkeyRules rules)
    : random_(MonkeySeed(seed)), events_(events), rules_(std::move(rules)) {}

Vec2 Monkey::RandomPoint(Engine& engine) {
  return {random_.Range(0.f, float(engine.screenWidth() - 1)), random_.Range(0.f, float(engine.screenHeight() - 1))};
}

// A point inside a button a child could press now, chosen at random.
bool Monkey::ButtonPoint(Engine& engine, Vec2* out) {
  World& world = engine.world();
  std::vector<RectF> targets;
  for (ObjectId id : world.Snapshot()) {
    GameObject* o = world.Get(id);
    auto* b = o ? o->Get<Button>() : nullptr;
    if (!b || !b->enabled || !b->interactable || !o->activeInHierarchy()) continue;
    RectF r = engine.ScreenRectOf(id);
    if (r.w >= 1 && r.h >= 1) targets.push_back(r);
  }
  if (targets.empty()) return false;
  const RectF& r = targets[size_t(random_.Range(0, int(targets.size())))];
  *out = {r.x + r.w * random_.Range(0.1f, 0.9f), r.y + r.h * random_.Range(0.1f, 0.9f)};
  return true;
}

Monkey::Steps Monkey::NextGesture(Engine& engine) {
  int pick = random_.Range(0, 100);
  Gesture g = Gesture::Pause;
  for (const Weighted& w : kGestures) {
    if (pick < w.weight) {
      g = w.gesture;
      break;
    }
    pick -= w.weight;
  }
  Vec2 a = RandomPoint(engine), b = RandomPoint(engine);
  switch (g) {
    case Gesture::ButtonTap:
      if (!ButtonPoint(engine, &a)) a = RandomPoint(engine);
      return {{Down(a)}, {Up(a)}};
    case Gesture::Tap: return {{Down(a)}, {Up(a)}};
    case Gesture::Drag: return Stroke(a, a + (b - a) * 0.4f, random_.Range(2, 30));
    case Gesture::DoubleTap: {
      Steps s{{Down(a)}, {Up(a)}};
      AddIdle(s, random_.Range(0, 4));
      s.push_back({Down(a)});
      s.push_back({Up(a)});
      return s;
    }
    case Gesture::LongPress: {
      Steps s{{Down(a)}};
      AddIdle(s, random_.Range(30, 70));  // half a second and more
      s.push_back({Up(a)});
      return s;
    }
    case Gesture::Flick: return Stroke(a, b, random_.Range(1, 4));
    case Gesture::SecondFinger: {
      // The engine follows the first finger only; the second one's press and lift must change nothing.
      Steps s = Stroke(a, a + (b - a) * 0.3f, 6);
      s[2].push_back(Down(b));
      s[4].push_back(Up(b));
      return s;
    }
    case Gesture::Back:
      if (rules_.noBackScenes.count(engine.currentScene())) return {{}};
      return {{InputEvent{InputKind::Back, {}}}};
    case Gesture::Pause: {
      Steps s;
      AddIdle(s, random_.Range(1, 45));
      return s;
    }
    case Gesture::Dabs: {  // quick dabs, all inside one frame
      Step step;
      for (int i = random_.Range(2, 5); i > 0; --i) {
        Vec2 p = RandomPoint(engine);
        step.push_back(Down(p));
        step.push_back(Up(p));
      }
      return {step, {}};
    }
    case Gesture::Resize:
      if (rules_.resizes) return DragWindowCorner(engine);
      return {{}};
    case Gesture::DiskFull:
      if (rules_.saveFailures) FailNextSaves(engine);
      return {{}};
  }
  return {{}};
}

// A window's corner dragged: the screen takes a few sizes on the way to a random
// one from a small phone's to a large desktop's (the offscreen screen takes up to
// 1920x1200), one before each frame, so a run goes through hundreds of sizes.
Monkey::Steps Monkey::DragWindowCorner(Engine& engine) {
  const int w0 = engine.screenWidth(), h0 = engine.screenHeight();
  const int w1 = random_.Range(480, 1921), h1 = random_.Range(320, 1201);
  const int sizes = random_.Range(2, 13);
  resizes_.clear();
  for (int i = 1; i <= sizes; ++i)
    resizes_.push_back({w0 + (w1 - w0) * i / sizes, h0 + (h1 - h0) * i / sizes});
  resized_ = true;
  return Steps(size_t(sizes) + 1);
}

// However many sizes the screen went through, the renderer holds what one size
// needs: render targets (the cached layers of strokes) of one screen each, made in
// a few sizes only, and no more textures at the drag's last size than at its first.
std::string Monkey::CheckKeptAfterResizes(Engine& engine) {
  constexpr int kMostTargets = 8, kMostTargetSizes = 12, kSlack = 8;
  const RendererCounts kept = engine.renderer().Counts();
  const std::string at = " after " + std::to_string(sizesTaken_) + " sizes";
  if (kept.targets > kMostTargets) return std::to_string(kept.targets) + " render targets kept" + at;
  if (kept.targetSizes > kMostTargetSizes)
    return "render targets made in " + std::to_string(kept.targetSizes) + " sizes" + at;
  if (kept.textures > keptAtFirstSize_.textures + kSlack)
    return std::to_string(kept.textures) + " textures kept at the last size of a drag, " +
           std::to_string(keptAtFirstSize_.textures) + " at its first" + at;
  return "";
}

// Writes of the data folder fail as a full disk does, whatever the file (strokes,
// fills, snapshots, thumbnails, progress, settings): the next few writes, or every
// write for the next few gestures, so what the child does meanwhile (a fill, a star,
// a way out) meets a full disk too. The game keeps what must not be lost and must
// store it at a later save point.
void Monkey::FailNextSaves(Engine& engine) {
  const bool forAWhile = random_.Range(0, 2) == 1;
  auto left = std::make_shared<int>(forAWhile ? INT_MAX : random_.Range(1, 7));
  fullFor_ = forAWhile ? random_.Range(1, 21) : 0;
  engine.data().SetFaultHook([left](FileStep step, std::string_view) {
    if (step != FileStep::BeforeWrite || *left <= 0) return 0;
    --*left;
    return ENOSPC;
  });
}

// After a gesture: a disk full for a while takes writes again when its time is up.
void Monkey::CountDownFullDisk(Engine& engine) {
  if (fullFor_ > 0 && --fullFor_ == 0) engine.data().SetFaultHook({});
}

// Once the disk takes writes again, one save point stores everything kept, and
// the files then hold what the game shows.
std::string Monkey::CheckWritesComeBack(Engine& engine) {
  engine.data().SetFaultHook({});
  if (!engine.data().RetryUnsaved()) return "what a refused write kept is not stored once the disk takes writes";
  return CheckGesture(engine);
}

// After a frame: the scene is a known one, a scene change kept only the kept
// objects, and the game's checks of the way out held.
std::string Monkey::CheckFrame(Engine& engine, const std::vector<ObjectId>& before, const std::string& sceneBefore) {
  if (!engine.HasScene(engine.currentScene())) return "the scene \"" + engine.currentScene() + "\" is not a known one";
  if (engine.currentScene() == sceneBefore) return "";
  World& world = engine.world();
  for (ObjectId id : before)
    if (world.Alive(id) && !HasKeptAncestor(world, id))
      return "\"" + world.Get(id)->name() + "\" of " + sceneBefore + " outlived the change to " + engine.currentScene();
  return rules_.checkWayOut ? rules_.checkWayOut(engine, sceneBefore) : std::string();
}

// After a gesture: the settings file reads back as the store holds it, and the game's own checks.
std::string Monkey::CheckGesture(Engine& engine) {
  SettingsStore& settings = engine.settings();
  if (!settings.Dirty()) {
    auto bytes = engine.data().ReadAll("settings.txt");
    std::string onDisk = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    if (onDisk != settings.Serialized()) return "the settings file does not read back as the store holds it";
  }
  return rules_.check ? rules_.check(engine) : std::string();
}

MonkeyResult Monkey::Run(Engine& engine, const std::function<bool()>& beforeFrame) {
  MonkeyResult r;
  auto seen = [&r](const std::string& scene) {
    if (std::find(r.scenes.begin(), r.scenes.end(), scene) == r.scenes.end()) r.scenes.push_back(scene);
  };
  seen(engine.currentScene());
  if (rules_.prepare) rules_.prepare(engine);
  std::string broken;
  for (; r.events < events_ && broken.empty() && !engine.quitRequested(); ++r.events) {
    resized_ = false;
    const int takenBefore = sizesTaken_;
    for (const Step& step : NextGesture(engine)) {
      if (beforeFrame && !beforeFrame()) return r;
      const bool firstSize = resized_ && sizesTaken_ == takenBefore;
      if (!resizes_.empty()) {
        engine.Resize(resizes_.front().first, resizes_.front().second, 0);
        resizes_.erase(resizes_.begin());
        ++sizesTaken_;
      }
      const std::vector<ObjectId> before = engine.world().Snapshot();
      const std::string scene = engine.currentScene();
      for (const InputEvent& e : step) engine.input().Push(e);
      engine.Frame(kStep);
      ++r.frames;
      seen(engine.currentScene());
      if (firstSize) keptAtFirstSize_ = engine.renderer().Counts();
      broken = CheckFrame(engine, before, scene);
      if (!broken.empty() || engine.quitRequested()) break;
    }
    resizes_.clear();  // a gesture cut short leaves none for the next
    if (broken.empty() && !engine.quitRequested()) broken = CheckGesture(engine);
    if (broken.empty() && resized_ && !engine.quitRequested()) broken = CheckKeptAfterResizes(engine);
    CountDownFullDisk(engine);
  }
  if (broken.empty() && engine.quitRequested()) broken = "the game quit";
  if (broken.empty() && rules_.checkEnd) broken = rules_.checkEnd(engine);
  if (broken.empty() && rules_.saveFailures) broken = CheckWritesComeBack(engine);
  if (!broken.empty()) {
    r.ok = false;
    r.failure = "event " + std::to_string(r.events) + ": " + broken;
  }
  return r;
}

std::string Monkey::Summary(const MonkeyResult& r) {
  std::string line = "monkey: " + std::to_string(r.events) + " events, " + std::to_string(r.frames) +
                     " frames, scenes visited:";
  for (const std::string& s : r.scenes) line += " " + s;
  return line;
}

}  // namespace eng
