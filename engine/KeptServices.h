#pragma once
// Services that live for a whole run of one engine (the background music, the ad
// controller, the debug overlay): each is a component on a kept object. A
// subsystem registers how to make its object once, at start; the scenes that
// open a run make the missing ones; whoever needs a service looks it up by type.
// A static view (`admobscript::instance`) shows the service of the engine that
// claimed it last and goes empty when its object or that engine is gone, so it
// can never point into a finished run.
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"

namespace eng {

class Engine;
class World;
class KeptServices;
World& WorldOf(Engine& e);
KeptServices& KeptOf(Engine& e);

class KeptViewBase {
 protected:
  friend class KeptServices;
  Engine* engine_ = nullptr;  // the engine whose service this shows; cleared when it ends
};

// Reads like a pointer to the service: `if (instance) instance->bannerAD();`.
template <class T>
class KeptView : public KeptViewBase {
 public:
  T* get() const;
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
};

// Reads like the handle of the service's object.
template <class T>
class KeptObjectView : public KeptViewBase {
 public:
  ObjectId get() const;
  operator ObjectId() const { return get(); }
};

class KeptServices {
 public:
  explicit KeptServices(Engine& engine) : engine_(engine) {}
  ~KeptServices();  // every view bound to this engine goes empty
  KeptServices(const KeptServices&) = delete;
  KeptServices& operator=(const KeptServices&) = delete;

  // How to make a service's object, named `objectName`; registered once per engine.
  void Register(std::string objectName, std::function<void(Engine&)> make);
  // Makes every registered object that is not in the world yet.
  void CreateMissing();

  // `component` asks to be the service of its type. The first live one stays the
  // service (false for any other); the views given show it from then on.
  template <class T>
  bool Claim(T& component, std::initializer_list<KeptViewBase*> views = {});
  template <class T>
  T* Get() const;
  template <class T>
  ObjectId ObjectOf() const {
    return Get<T>() ? Owner(typeid(T)) : ObjectId{};
  }

 private:
  ObjectId Owner(std::type_index type) const;
  void SetOwner(std::type_index type, ObjectId object, std::initializer_list<KeptViewBase*> views);

  Engine& engine_;
  struct Maker {
    std::string objectName;
    std::function<void(Engine&)> make;
  };
  std::vector<Maker> makers_;
  std::unordered_map<std::type_index, ObjectId> owners_;
  std::vector<KeptViewBase*> views_;
};

}  // namespace eng

#include "engine/World.h"

namespace eng {

template <class T>
T* KeptServices::Get() const {
  return WorldOf(engine_).GetComponent<T>(Owner(typeid(T)));
}

template <class T>
bool KeptServices::Claim(T& component, std::initializer_list<KeptViewBase*> views) {
  T* current = Get<T>();
  if (current && current != &component) return false;
  SetOwner(typeid(T), component.objectId(), views);
  return true;
}

template <class T>
T* KeptView<T>::get() const {
  return engine_ ? KeptOf(*engine_).template Get<T>() : nullptr;
}

template <class T>
ObjectId KeptObjectView<T>::get() const {
  return engine_ ? KeptOf(*engine_).template ObjectOf<T>() : ObjectId{};
}

}  // namespace eng
