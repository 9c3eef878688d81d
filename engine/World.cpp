/*
 * Resolves handles to heap-owned objects through a slot table: a handle matches while its
 * generation equals the slot's, so one kept past its object's release gives null even after the
 * slot is reused. Destroy marks a subtree and sends the notifications; FlushDestroys later has
 * Release free it and recycle the slots. Between the two, order_ can hold handles that no longer
 * resolve, so walks look each one up again. Rest and Wake flip a flag in the slot and raise
 * restEpoch_, which tells Resting that its cached list is out of date.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace eng {

World::World(Engine& engine) : engine_(engine) { slots_.emplace_back(); }  // slot 0 = none

World::~World() {
  // Release without callbacks: the engine is being torn down.
  for (auto& slot : slots_) slot.object.reset();
}

// Takes the most recently freed slot, or adds one. The ordinal comes from its own counter because
// a reused low index can belong to a newer object.
GameObject& World::Allocate(std::string name) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = std::uint32_t(slots_.size());
    slots_.emplace_back();
  }
  // Bound after the emplace_back above, which may move the slots and would leave an earlier
  // reference dangling.
  Slot& slot = slots_[index];
  slot.ordinal = nextOrdinal_++;
  ObjectId id{index, slot.gen};
  slot.object = std::make_unique<GameObject>(*this, id, std::move(name));
  order_.push_back(id);
  return *slot.object;
}

GameObject& World::Create(std::string name, ObjectId parent) {
  GameObject& o = Allocate(std::move(name));
  if (parent) Reparent(o, parent, false);
  return o;
}

GameObject& World::CreateUI(std::string name, ObjectId parent) {
  GameObject& o = Create(std::move(name), parent);
  o.rect();
  return o;
}

GameObject& World::CreateTemplate(std::string name) {
  GameObject& o = Allocate(std::move(name));
  o.isTemplate_ = true;
  return o;
}

// Slots start at generation 1 and Release adds one: after the first object in slot 3 is released,
// {3, 1} gives null while its successor answers to {3, 2}.
GameObject* World::Get(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.gen == id.gen ? s.object.get() : nullptr;
}

// Copies the object before its children and records each source and copy in `map`. The template
// flag is not carried over, so a copied template becomes an ordinary object.
ObjectId World::CloneTree(const GameObject& source, ObjectId parent, HandleMap& map) {
  GameObject& copy = Allocate(source.name_);
  map[source.id_] = copy.id_;
  copy.tag = source.tag;
  copy.activeSelf_ = source.activeSelf_;
  copy.localPosition_ = source.localPosition_;
  copy.localScale_ = source.localScale_;
  copy.rect_ = source.rect_;
  copy.parent_ = parent;
  if (GameObject* p = Get(parent)) p->children_.push_back(copy.id_);
  for (const auto& c : source.components_) copy.AddComponent(c->Clone());
  ObjectId id = copy.id_;  // `copy` may move in memory? No: objects are heap-owned.
  for (ObjectId child : source.children_)
    if (const GameObject* s = Get(child)) CloneTree(*s, id, map);
  return id;
}

ObjectId World::Instantiate(ObjectId source, std::optional<Vec3> position, ObjectId parent) {
  const GameObject* src = Get(source);
  if (!src) {
    engine_.ProgrammerError("Instantiate: the template no longer exists");
    return {};
  }
  HandleMap map;
  ObjectId id = CloneTree(*src, {}, map);
  GameObject* copy = Get(id);
  copy->activeSelf_ = true;
  // Remapped once the whole tree exists, since a component may refer to an object that was cloned
  // after it.
  for (const auto& entry : map)
    if (GameObject* o = Get(entry.second))
      for (const auto& c : o->components_) c->RemapHandleFields(map);
  // The copy is still a root here, so its local position is its world position; Reparent then
  // keeps that under the parent.
  if (position) copy->localPosition_ = *position;
  if (parent) Reparent(*copy, parent, true);
  return id;
}

void World::Register(Component& component, GameObject& owner) {
  component.engine_ = &engine_;
  component.object_ = owner.id_;
  component.uid_ = nextUid_++;
}

// A parent handle that does not resolve makes the child a root. Giving the current parent again
// moves the child to the end of its siblings.
void World::Reparent(GameObject& child, ObjectId parentId, bool keepWorldPosition) {
  GameObject* parent = Get(parentId);
  for (GameObject* p = parent; p; p = Get(p->parent_))
    if (p == &child) {
      engine_.ProgrammerError("SetParent: an object cannot be its own ancestor; ignored");
      return;
    }
  // Read before the links change, as both values depend on the old parent.
  Vec3 worldPos = child.WorldPosition();
  Vec3 worldScale = child.WorldScale();
  Wake(child.id_);
  Wake(child.parent_);
  Wake(parentId);
  if (GameObject* old = Get(child.parent_)) std::erase(old->children_, child.id_);
  child.parent_ = parent ? parent->id_ : ObjectId{};
  if (parent) parent->children_.push_back(child.id_);
  if (keepWorldPosition) {
    child.SetWorldPosition(worldPos);
    // Division undoes the new parent's scale: a world scale of 2 under a parent scaled by 4
    // becomes a local 0.5.
    child.localScale_ = parent ? Div(worldScale, parent->WorldScale()) : worldScale;
  }
}

void World::Destroy(ObjectId id) {
  GameObject* o = Get(id);
  if (!o || o->destroyPending_) return;
  // Read before marking changes the object's state, so that components of an object already hidden
  // are not told to disable again.
  bool wasActive = o->activeInHierarchy();
  MarkDestroyed(*o);
  if (wasActive) NotifyActive(*o, false);
  pendingDestroys_ = true;
}

void World::MarkDestroyed(GameObject& object) {
  Wake(object.id_);
  object.destroyPending_ = true;
  engine_.OnObjectReleased(object.id_);  // nothing it owns runs again, even this frame
  for (ObjectId c : object.children_)
    if (GameObject* child = Get(c)) MarkDestroyed(*child);
}

// `wasActive` is the state before the caller's change. Switching an object's own flag under a
// hidden parent leaves both states false, and nothing is sent.
void World::OnActiveChanged(GameObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  if (now != wasActive) NotifyActive(object, now);
}

void World::NotifyActive(GameObject& object, bool active) {
  // Children whose own flag keeps them hidden see no change.
  if (!object.activeSelf_ && active) return;
  if (!active) engine_.OnObjectDeactivated(object.id_);
  for (const auto& c : object.components_) {
    if (!c->enabled) continue;
    if (active) {
      c->live_ = true;
      c->OnEnable();
    } else if (c->live_ || c->started_) {
      // A component that was neither live nor started gets no OnDisable, having nothing to undo.
      c->live_ = false;
      c->OnDisable();
    }
  }
  // Walks a copy, because the callbacks may re-parent or add children and change the list
  // underneath.
  for (ObjectId child : std::vector<ObjectId>(object.children_))
    if (GameObject* ch = Get(child); ch && ch->activeSelf_) NotifyActive(*ch, active);
}

void World::Release(GameObject& object) {
  for (const auto& c : object.components_) c->OnDestroy();
  engine_.OnObjectReleased(object.id_);
  // A parent that is itself pending takes its child list with it, so just a surviving parent is
  // unlinked.
  if (GameObject* p = Get(object.parent_); p && !p->destroyPending_) std::erase(p->children_, object.id_);
  Slot& slot = slots_[object.id_.index];
  // Must come before the generation goes up: afterwards Wake could not resolve the handle, and the
  // slot's next object would start out at rest.
  Wake(object.id_);
  ++slot.gen;
  free_.push_back(object.id_.index);
  slot.object.reset();
}

void World::FlushDestroys() {
  if (!pendingDestroys_) return;
  // OnDestroy may destroy more objects; go round until nothing is pending.
  for (int round = 0; pendingDestroys_ && round < 16; ++round) {
    // Cleared before the callbacks run, so a Destroy from OnDestroy sets it again and brings
    // another round. If 16 rounds are not enough it stays set, and the next flush carries on.
    pendingDestroys_ = false;
    std::vector<ObjectId> doomed;
    for (ObjectId id : order_)
      if (GameObject* o = Get(id); o && o->destroyPending_) doomed.push_back(id);
    for (ObjectId id : doomed)
      if (GameObject* o = Get(id)) Release(*o);
  }
  std::erase_if(order_, [this](ObjectId id) { return Get(id) == nullptr; });
}

void World::DestroyAllExceptKept() {
  for (ObjectId id : order_) {
    GameObject* o = Get(id);
    if (!o || o->destroyPending_) continue;
    // A kept flag on the object or on any ancestor spares it. One on a child does not help against
    // an unkept parent, because Destroy marks the whole subtree.
    bool keptRoot = false;
    for (GameObject* p = o; p; p = Get(p->parent_)) keptRoot = keptRoot || p->kept_;
    if (!keptRoot) Destroy(id);
  }
  FlushDestroys();
}

ObjectId World::Find(std::string_view name) const {
  for (ObjectId id : order_)
    if (GameObject* o = Get(id); o && o->name_ == name && o->activeInHierarchy()) return id;
  return {};
}

// Tests the pending and template flags itself instead of asking activeInHierarchy, which would
// leave out hidden objects.
ObjectId World::FindAny(std::string_view name) const {
  for (ObjectId id : order_)
    if (GameObject* o = Get(id); o && o->name_ == name && !o->destroyPending_ && !o->isTemplate_) return id;
  return {};
}

ObjectId World::FindWithTag(std::string_view tag) const {
  for (ObjectId id : order_)
    if (GameObject* o = Get(id); o && o->tag == tag && o->activeInHierarchy()) return id;
  return {};
}

std::vector<ObjectId> World::FindAllWithTag(std::string_view tag) const {
  std::vector<ObjectId> out;
  for (ObjectId id : order_)
    if (GameObject* o = Get(id); o && o->tag == tag && o->activeInHierarchy()) out.push_back(id);
  return out;
}

// Live objects in creation order, with or without the resting ones (told apart by
// their slot alone, without touching the object).
std::vector<ObjectId> World::Live(bool withResting) const {
  std::vector<ObjectId> out;
  out.reserve(order_.size());
  for (ObjectId id : order_) {
    // The generation must match too: a stale handle may point at a slot whose rest flag now
    // belongs to a newer object.
    if (!withResting && slots_[id.index].atRest && slots_[id.index].gen == id.gen) continue;
    if (GameObject* o = Get(id); o && !o->isTemplate_ && !o->destroyPending_) out.push_back(id);
  }
  return out;
}

// Every id must still resolve, as the lookup is not checked; the callers pass a list Live has just
// built.
std::vector<ObjectId> World::RootsAmong(const std::vector<ObjectId>& ids) const {
  std::vector<ObjectId> out;
  for (ObjectId id : ids)
    if (!Get(id)->parent_) out.push_back(id);
  return out;
}

std::vector<ObjectId> World::Snapshot() const { return Live(true); }
std::vector<ObjectId> World::Roots() const { return RootsAmong(Snapshot()); }
std::vector<ObjectId> World::AwakeSnapshot() const { return Live(false); }
std::vector<ObjectId> World::AwakeRoots() const { return RootsAmong(AwakeSnapshot()); }

bool World::AtRest(ObjectId id) const { return Get(id) && slots_[id.index].atRest; }

void World::Rest(ObjectId id) {
  if (!Get(id) || slots_[id.index].atRest) return;
  slots_[id.index].atRest = true;
  // Sharing the epoch counter keeps stamps distinct: rest, wake, rest from zero gives stamps 1 and
  // 3, the wake having used 2.
  slots_[id.index].restStamp = ++restEpoch_;
}

void World::Wake(ObjectId id) {
  if (!Get(id) || !slots_[id.index].atRest) return;
  slots_[id.index].atRest = false;
  ++restEpoch_;
}

std::uint64_t World::Ordinal(ObjectId id) const { return Get(id) ? slots_[id.index].ordinal : 0; }

// The cached epoch starts at the largest value, so the first call builds the list. The returned
// reference is refilled in place by a later call once an object has rested or woken.
const std::vector<ObjectId>& World::Resting() const {
  if (restingEpoch_ == restEpoch_) return resting_;
  resting_.clear();
  for (ObjectId id : order_)
    if (slots_[id.index].atRest && slots_[id.index].gen == id.gen) resting_.push_back(id);
  restingEpoch_ = restEpoch_;
  return resting_;
}

size_t World::Count() const { return Snapshot().size(); }

// Goes by index and reads the size again each time, so `fn` may add components to the object being
// walked; objects it creates are not visited.
void World::ForEachComponent(const std::function<void(Component&)>& fn) const {
  for (ObjectId id : Snapshot())
    if (GameObject* o = Get(id))
      for (size_t i = 0; i < o->components_.size(); ++i) fn(*o->components_[i]);
}

}  // namespace eng
