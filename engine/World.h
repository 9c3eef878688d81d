#pragma once
// Owns every scene object. Objects live in slots addressed by ObjectId; walks go
// over a snapshot of the creation order, so creating, re-parenting or destroying
// objects during a walk never disturbs it. Destruction is deferred to the end of
// the frame (FlushDestroys), after drawing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

class Engine;
class GameObject;

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& Create(std::string name, ObjectId parent = {});
  // A UI object: has a rectangle transform from the start.
  GameObject& CreateUI(std::string name, ObjectId parent = {});
  // A template: never updated, drawn or found; copied by Instantiate. Changing
  // its settings changes every later copy. Templates end with their scene.
  GameObject& CreateTemplate(std::string name);
  // A deep copy of a template (or of any object), active, at `position` in world
  // space if given, under `parent` (keeping the world position).
  ObjectId Instantiate(ObjectId source, std::optional<Vec3> position = {}, ObjectId parent = {});

  GameObject* Get(ObjectId id) const;
  template <class T>
  T* GetComponent(ObjectId id) const;
  bool Alive(ObjectId id) const { return Get(id) != nullptr; }
  void Destroy(ObjectId id);

  // First active, not destroyed object with this name (in creation order).
  ObjectId Find(std::string_view name) const;
  ObjectId FindWithTag(std::string_view tag) const;
  std::vector<ObjectId> FindAllWithTag(std::string_view tag) const;
  // Includes inactive objects.
  ObjectId FindAny(std::string_view name) const;

  // Live objects in creation order (templates excluded).
  std::vector<ObjectId> Snapshot() const;
  std::vector<ObjectId> Roots() const;
  size_t Count() const;

  // Objects at rest. A root object without children whose components all say they
  // are resting (a finished stroke) is put at rest by the engine: it is neither
  // updated nor walked by the drawing pass again until something changes it
  // through the engine (shown, hidden, moved, re-parented, given a component or
  // a child, destroyed, its line changed), which wakes it. A component that
  // changes a resting object's fields directly wakes it first (`Wake`); the engine
  // also checks a few resting objects in every frame and wakes one that changed.
  bool AtRest(ObjectId id) const;
  void Wake(ObjectId id);
  // Changes whenever an object comes to rest or wakes.
  std::uint64_t restEpoch() const { return restEpoch_; }
  // Like Snapshot and Roots, without the objects at rest.
  std::vector<ObjectId> AwakeSnapshot() const;
  std::vector<ObjectId> AwakeRoots() const;
  // The objects at rest in creation order (kept until the next rest or wake).
  const std::vector<ObjectId>& Resting() const;
  // Which coming to rest this is: a new number every time an object comes to rest.
  std::uint64_t RestStamp(ObjectId id) const { return Get(id) ? slots_[id.index].restStamp : 0; }
  // Creation ordinal: increases along the creation order, never reused.
  std::uint64_t Ordinal(ObjectId id) const;

  void ForEachComponent(const std::function<void(Component&)>& fn) const;

  // Used by GameObject.
  void OnActiveChanged(GameObject& object, bool wasActive);
  void Reparent(GameObject& child, ObjectId parent, bool keepWorldPosition);
  void Register(Component& component, GameObject& owner);

 private:
  friend class Engine;
  // Only the engine runs these, at its fixed points between frames' walks.
  void FlushDestroys();
  void DestroyAllExceptKept();
  void Rest(ObjectId id);
  std::vector<ObjectId> Live(bool withResting) const;
  std::vector<ObjectId> RootsAmong(const std::vector<ObjectId>& ids) const;

  struct Slot {
    std::uint32_t gen = 1;
    bool atRest = false;
    std::uint64_t ordinal = 0;
    std::uint64_t restStamp = 0;
    std::unique_ptr<GameObject> object;
  };
  GameObject& Allocate(std::string name);
  void MarkDestroyed(GameObject& object);
  void Release(GameObject& object);
  ObjectId CloneTree(const GameObject& source, ObjectId parent, HandleMap& map);
  void NotifyActive(GameObject& object, bool active);

  Engine& engine_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<ObjectId> order_;
  std::uint64_t nextUid_ = 1;
  std::uint64_t nextOrdinal_ = 1;
  std::uint64_t restEpoch_ = 0;
  mutable std::vector<ObjectId> resting_;
  mutable std::uint64_t restingEpoch_ = ~std::uint64_t(0);
  bool pendingDestroys_ = false;
};

}  // namespace eng

#include "engine/GameObject.h"

namespace eng {
template <class T>
T* World::GetComponent(ObjectId id) const {
  GameObject* o = Get(id);
  return o ? o->Get<T>() : nullptr;
}
}  // namespace eng
