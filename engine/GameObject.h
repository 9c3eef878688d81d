#pragma once
// A scene object: a name, a tag, an active flag, a place in the tree, a transform
// (local position and scale; no rotation), an optional rectangle transform for UI,
// and its components. Objects are owned by the World and reached by ObjectId;
// a GameObject& is only good until the end of the frame in which it is destroyed.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectData.h"

namespace eng {

class World;

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag;

  // Active state. Hiding a parent hides its children.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Kept objects survive scene loads.
  void KeepAcrossScenes();
  bool kept() const { return kept_; }
  bool destroyPending() const { return destroyPending_; }
  bool isTemplate() const { return isTemplate_; }

  ObjectId parent() const { return parent_; }
  const std::vector<ObjectId>& children() const { return children_; }
  void SetParent(ObjectId parent, bool keepWorldPosition = true);

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    Touch();
    localPosition_ = p;
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    Touch();
    localScale_ = s;
  }
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec3 WorldScale() const;
  Vec3 LocalToWorld(Vec3 local) const;

  // Wakes the object if it is at rest (see World::AtRest): every change made
  // through the object calls it.
  void Touch();

  // Rectangle transform (UI objects).
  bool HasRect() const { return rect_.has_value(); }
  RectData& rect();                 // adds a default rect if there is none
  const RectData* rectData() const { return rect_ ? &*rect_ : nullptr; }
  Vec2 RectSize() const;            // width and height in local units
  void SetRectSize(Vec2 size);      // changes sizeDelta so the rect gets this size
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vec3 p);
  // Local rectangle relative to the pivot: x, y of the bottom-left corner, w, h.
  RectF LocalRect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vec3, 4> WorldCorners() const;

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  World& world() const { return *world_; }

 private:
  friend class World;
  Vec2 AnchorReference() const;  // where the anchors put the pivot, in parent local space
  Vec2 ParentRectSize(Vec2* parentMin) const;

  World* world_;
  ObjectId id_;
  std::string name_;
  bool activeSelf_ = true;
  bool kept_ = false;
  bool destroyPending_ = false;
  bool isTemplate_ = false;
  ObjectId parent_;
  std::vector<ObjectId> children_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  std::optional<RectData> rect_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::Add(Args&&... args) {
  return static_cast<T&>(*AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::Get() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

}  // namespace eng

#include "engine/World.h"

namespace eng {

template <class T>
T* GameObject::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = Get<T>()) return t;
  for (ObjectId c : children_)
    if (GameObject* child = world_->Get(c))
      if (T* t = child->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace eng
