#pragma once
// Behaviour attached to a scene object. The engine calls, in this order over an
// object's life: Start (before the first Update, in the first frame after the
// component was added and its object is active), Update and LateUpdate every frame
// while active, OnEnable/OnDisable when the object is shown or hidden, and
// OnDestroy at the end of the frame in which the object was destroyed.
#include <cstdint>
#include <map>
#include <string>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/Handle.h"

namespace eng {

class Engine;
class GameObject;
class Graphic;
class WorldDrawable;
class Canvas;
class LineRenderer;
class StateHasher;

// Maps handles inside a template's subtree to the matching objects of a copy.
using HandleMap = std::unordered_map<ObjectId, ObjectId>;
// The copy's object for a handle into the template; any other handle as it was.
ObjectId Remap(const HandleMap& map, ObjectId id);

// The kinds of field CC_HANDLES can list: a handle, any container of them (also a
// map's values), and an Event (see Event.h).
inline void RemapField(const HandleMap& map, ObjectId& id) { id = Remap(map, id); }
template <class K, class V>
void RemapField(const HandleMap& map, std::pair<const K, V>& entry);
template <class R>
  requires requires(R& r) { r.begin(); r.end(); }
void RemapField(const HandleMap& map, R& range) {
  for (auto& item : range) RemapField(map, item);
}
template <class K, class V>
void RemapField(const HandleMap& map, std::pair<const K, V>& entry) {
  RemapField(map, entry.second);
}
template <class... Fields>
void RemapFields(const HandleMap& map, Fields&... fields) {
  (RemapField(map, fields), ...);
}

class Component {
 public:
  virtual ~Component() = default;

  virtual void Awake() {}  // right after the component is added
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The scene is about to be built again for a new screen size: keep in `carry`
  // what the child would miss (the new scene's components read it as they start).
  virtual void OnRelayout(std::map<std::string, int>& carry) {}
  // The child may be about to leave what is on screen: the scene is changing or
  // being laid out again, the game is stopping, or it goes to the background
  // (where it may be stopped without another word). Finish and keep whatever
  // the child is in the middle of. The data folder's unsaved writes are retried
  // right after.
  enum class SavePoint { SceneChange, Relayout, Quit, Background };
  virtual void OnSavePoint(SavePoint why) {}

  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Adds the state that a determinism check should see (see StateHash.h).
  virtual void HashState(StateHasher& h) const {}

  // True when, for now, the component has nothing to do in an update and will not
  // change by itself (a finished stroke's script and line). When all of a root
  // object's components say so, the engine lets the object rest (World::AtRest).
  virtual bool Resting() const { return false; }

  // What the drawing pass needs to know, without a cast per component per frame.
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual WorldDrawable* AsDrawable() { return nullptr; }
  virtual LineRenderer* AsLine() { return nullptr; }
  virtual Canvas* AsCanvas() { return nullptr; }
  virtual bool IsRectMask() const { return false; }

  Engine& engine() const { return *engine_; }
  ObjectId objectId() const { return object_; }
  GameObject& gameObject() const;  // the owner; valid while the component is
  std::uint64_t uid() const { return uid_; }
  bool started() const { return started_; }

  bool enabled = true;

 protected:
  Component() = default;
  Component(const Component& other) : enabled(other.enabled) {}
  // Wakes the owner if it is at rest; call it before changing a field that shows.
  void WakeObject();
  Component& operator=(const Component&) = delete;

 private:
  friend class World;
  friend class Engine;
  // After a template copy the world re-points the fields listed with CC_HANDLES
  // that named objects of the template at the matching objects of the copy.
  virtual void RemapHandleFields(const HandleMap& map) {}
  Engine* engine_ = nullptr;
  ObjectId object_;
  std::uint64_t uid_ = 0;
  bool started_ = false;
  bool live_ = false;  // OnEnable was called (or Start ran) and no OnDisable since
};

}  // namespace eng

// Declares the type name and the copy used by templates.
#define CC_COMPONENT(T)                                                          \
 public:                                                                         \
  const char* TypeName() const override { return #T; }                           \
  std::unique_ptr<eng::Component> Clone() const override {                       \
    return std::make_unique<T>(*this);                                           \
  }

// Lists a component's handle fields (ObjectId, containers of them, Events) once,
// so copies made from a template point at their own objects, not the template's:
//   CC_HANDLES(content, onBeginDrag, onEndDrag)
// One list per concrete component; a field left out keeps its value in the copy.
#define CC_HANDLES(...)                                                          \
  void RemapHandleFields(const eng::HandleMap& map) override {                   \
    eng::RemapFields(map, __VA_ARGS__);                                          \
  }
