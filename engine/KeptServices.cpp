/*
 * Keeps one engine's makers and a map from component type to owning object, and binds views to
 * that engine so their lookups go through it.
 */
#include "engine/KeptServices.h"

#include <algorithm>

#include "engine/Engine.h"

namespace eng {

World& WorldOf(Engine& e) { return e.world(); }
KeptServices& KeptOf(Engine& e) { return e.kept(); }

KeptServices::~KeptServices() {
  // views_ holds raw pointers, so a view must outlive this object; one since claimed by another
  // engine keeps its new binding.
  for (KeptViewBase* v : views_)
    if (v->engine_ == &engine_) v->engine_ = nullptr;
}

void KeptServices::Register(std::string objectName, std::function<void(Engine&)> make) {
  makers_.push_back({std::move(objectName), std::move(make)});
}

void KeptServices::CreateMissing() {
  for (const Maker& m : makers_)
    if (!engine_.world().FindAny(m.objectName)) m.make(engine_);
}

ObjectId KeptServices::Owner(std::type_index type) const {
  auto it = owners_.find(type);
  return it == owners_.end() ? ObjectId{} : it->second;
}

void KeptServices::SetOwner(std::type_index type, ObjectId object, std::initializer_list<KeptViewBase*> views) {
  owners_[type] = object;
  for (KeptViewBase* v : views) {
    v->engine_ = &engine_;
    // A repeated claim may pass the same view, so it is listed once.
    if (std::find(views_.begin(), views_.end(), v) == views_.end()) views_.push_back(v);
  }
}

}  // namespace eng
