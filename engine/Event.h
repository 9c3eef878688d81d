#pragma once
// A list of handlers bound to a widget event (a button's click, a slider's new
// value). A handler bound to a component is stored by handle: if the component's
// object is gone the call is skipped. Copies made from a template re-point
// handlers that targeted the template's own objects at the copy.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {

class World;
// The component at `index` on `object`, or null if the object is gone.
Component* ComponentAt(World& world, ObjectId object, size_t index);

template <class... Args>
class Event {
 public:
  // Bind a member of a component: `button.onClick.Add(this, &Menu::OnPlay)`.
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    const auto& comps = target->gameObject().components();
    size_t index = 0;
    while (index < comps.size() && comps[index].get() != target) ++index;
    listeners_.push_back({target->objectId(), index, [method](Component& c, Args... a) {
                            if (auto* t = dynamic_cast<T*>(&c)) (t->*method)(a...);
                          },
                          {}});
  }
  // Bind a free function (tests, glue code).
  void Add(std::function<void(Args...)> fn) { listeners_.push_back({{}, 0, {}, std::move(fn)}); }
  void Clear() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }

  void Invoke(World& world, Args... args) const {
    auto copy = listeners_;  // a handler may rebind this event
    for (const auto& l : copy) {
      if (l.free) {
        l.free(args...);
        continue;
      }
      if (Component* c = ComponentAt(world, l.object, l.index)) l.member(*c, args...);
    }
  }

  // Handlers bound to objects of a template follow them into the copy.
  void RemapHandles(const HandleMap& map) {
    for (auto& l : listeners_)
      if (l.object) l.object = Remap(map, l.object);
  }

 private:
  struct Listener {
    ObjectId object;
    size_t index;  // position of the component on its object
    std::function<void(Component&, Args...)> member;
    std::function<void(Args...)> free;
  };
  std::vector<Listener> listeners_;
};

template <class... Args>
void RemapField(const HandleMap& map, Event<Args...>& event) {
  event.RemapHandles(map);
}

}  // namespace eng
