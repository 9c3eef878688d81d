/*
 * Works out a scene object's transform and UI rectangle from its own fields and those of its
 * parents. Parents are looked up by id in the World at each call, so no derived value is stored
 * here and none can go stale. The transform and rectangle setters wake the object before they
 * write. Activation, reparenting and component registration are passed on to the World.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace eng {

// An id the map does not hold comes back unchanged, so a reference to an object outside the mapped
// set stays as it was.
ObjectId Remap(const HandleMap& map, ObjectId id) {
  auto it = map.find(id);
  return it != map.end() ? it->second : id;
}


GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

void GameObject::Touch() { world_->Wake(id_); }

bool GameObject::activeInHierarchy() const {
  // The walk ends at the first parent id that finds no object, which for a root is the empty id.
  for (const GameObject* o = this; o; o = world_->Get(o->parent_))
    if (!o->activeSelf_ || o->destroyPending_ || o->isTemplate_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  world_->Wake(id_);
  // Must be read before the flag changes, since OnActiveChanged is given the old effective state.
  // Under an inactive parent it is already false.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  world_->OnActiveChanged(*this, was);
}

void GameObject::KeepAcrossScenes() {
  // Only a root can be kept; a kept child is lifted to the top like the platform does.
  if (parent_) SetParent({}, true);
  kept_ = true;
}

void GameObject::SetParent(ObjectId parent, bool keepWorldPosition) {
  world_->Reparent(*this, parent, keepWorldPosition);
}

Vec3 GameObject::WorldScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = world_->Get(parent_); p; p = world_->Get(p->parent_)) s = Mul(s, p->localScale_);
  return s;
}

Vec3 GameObject::LocalToWorld(Vec3 local) const {
  return WorldPosition() + Mul(local, WorldScale());
}

Vec3 GameObject::WorldPosition() const {
  GameObject* p = world_->Get(parent_);
  if (!p) return localPosition_;
  // With the parent at x 10 and scale 2, a local x of 3 lands at 16.
  return p->WorldPosition() + Mul(localPosition_, p->WorldScale());
}

void GameObject::SetWorldPosition(Vec3 w) {
  Touch();
  GameObject* p = world_->Get(parent_);
  // Inverse of WorldPosition: world x 16 under a parent at 10 with scale 2 is stored as 3.
  localPosition_ = p ? Div(w - p->WorldPosition(), p->WorldScale()) : w;
}

RectData& GameObject::rect() {
  // Wakes the object even if the caller only reads, because the returned reference can be written
  // through later without any further call.
  Touch();
  if (!rect_) rect_.emplace();
  return *rect_;
}

Vec2 GameObject::ParentRectSize(Vec2* parentMin) const {
  GameObject* p = world_->Get(parent_);
  if (!p || !p->rect_) {
    if (parentMin) *parentMin = {};
    return {};
  }
  RectF r = p->LocalRect();
  if (parentMin) *parentMin = {r.x, r.y};
  return {r.w, r.h};
}

Vec2 GameObject::RectSize() const {
  if (!rect_) return {};
  Vec2 ps = ParentRectSize(nullptr);
  // Anchors 0 and 1 in a parent 800 wide with a sizeDelta of -20 give a width of 780. With equal
  // anchors, or no parent rectangle, the size is sizeDelta alone.
  return {rect_->sizeDelta.x + (rect_->anchorMax.x - rect_->anchorMin.x) * ps.x,
          rect_->sizeDelta.y + (rect_->anchorMax.y - rect_->anchorMin.y) * ps.y};
}

void GameObject::SetRectSize(Vec2 size) {
  Touch();
  RectData& r = rect();
  Vec2 ps = ParentRectSize(nullptr);
  r.sizeDelta = {size.x - (r.anchorMax.x - r.anchorMin.x) * ps.x,
                 size.y - (r.anchorMax.y - r.anchorMin.y) * ps.y};
}

Vec2 GameObject::AnchorReference() const {
  if (!rect_) return {};
  Vec2 pmin;
  Vec2 ps = ParentRectSize(&pmin);
  const RectData& r = *rect_;
  float ax = Lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x);
  float ay = Lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y);
  return {pmin.x + ax * ps.x, pmin.y + ay * ps.y};
}

// Only localPosition_ is stored. Changing anchors or pivot through rect() therefore changes this
// result and leaves the local position alone.
Vec2 GameObject::AnchoredPosition() const { return localPosition_.xy() - AnchorReference(); }

void GameObject::SetAnchoredPosition(Vec2 p) {
  Touch();
  Vec2 ref = AnchorReference();
  localPosition_.x = p.x + ref.x;
  localPosition_.y = p.y + ref.y;
}

Vec3 GameObject::AnchoredPosition3D() const {
  Vec2 a = AnchoredPosition();
  return {a.x, a.y, localPosition_.z};
}

void GameObject::SetAnchoredPosition3D(Vec3 p) {
  Touch();
  SetAnchoredPosition(p.xy());
  localPosition_.z = p.z;
}

RectF GameObject::LocalRect() const {
  if (!rect_) return {};
  Vec2 size = RectSize();
  return {-rect_->pivot.x * size.x, -rect_->pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> GameObject::WorldCorners() const {
  RectF r = LocalRect();
  return {LocalToWorld({r.x, r.y, 0}), LocalToWorld({r.x, r.Top(), 0}),
          LocalToWorld({r.Right(), r.Top(), 0}), LocalToWorld({r.Right(), r.y, 0})};
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Touch();
  // Taken before the move empties the pointer. It stays good if Awake adds more components, as a
  // growing vector moves the owning pointers and not the components.
  Component* c = component.get();
  components_.push_back(std::move(component));
  world_->Register(*c, *this);
  c->Awake();
  return c;
}

}  // namespace eng
