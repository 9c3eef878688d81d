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

#include "engine/Handle.h"

namespace eng {

class Engine;
class GameObject;
class Graphic;
class WorldDrawable;
class LineRenderer;

// Maps handles inside a template's subtree to the matching objects of a copy.
using HandleMap = std::unordered_map<std::uint32_t, ObjectId>;
ObjectId Remap(const HandleMap& map, ObjectId id);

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

  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a template copy: turn handles that pointed into the template into
  // handles into the copy.
  virtual void RemapHandles(const HandleMap& map) {}

  // What the drawing pass needs to know, without a cast per component per frame.
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual WorldDrawable* AsDrawable() { return nullptr; }
  virtual LineRenderer* AsLine() { return nullptr; }

  Engine& engine() const { return *engine_; }
  ObjectId objectId() const { return object_; }
  GameObject& gameObject() const;  // the owner; valid while the component is
  std::uint64_t uid() const { return uid_; }
  bool started() const { return started_; }

  bool enabled = true;

 protected:
  Component() = default;
  Component(const Component& other) : enabled(other.enabled) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class World;
  friend class Engine;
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
