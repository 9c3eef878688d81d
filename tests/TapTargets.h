#pragma once
// Checks a scene's own rectangles against what a small finger needs: every control
// a child can tap (a button or slider shown on screen) at least 44 dp on each side,
// none overlapping another control or a drawing area, and none reaching into the
// bottom strip kept for the banner.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "ui/Units.h"

namespace taptargets {

struct Target {
  std::string name;
  eng::ObjectId id;
  eng::RectF rect;  // screen pixels, bottom-left origin
};

inline bool Overlap(eng::RectF a, eng::RectF b, float slack = 0.5f) {
  return std::min(a.Right(), b.Right()) - std::max(a.x, b.x) > slack &&
         std::min(a.Top(), b.Top()) - std::max(a.y, b.y) > slack;
}

inline bool IsAncestor(eng::World& w, eng::ObjectId maybeParent, eng::ObjectId id) {
  for (eng::GameObject* o = w.Get(id); o; o = w.Get(o->parent()))
    if (o->parent() == maybeParent) return true;
  return false;
}

// The part of a rectangle left by the masks above the object (a scroll area
// clips its content, and a clipped part can be neither seen nor tapped).
inline eng::RectF ClippedRect(eng::Engine& e, eng::ObjectId id, eng::RectF r) {
  for (eng::GameObject* o = e.world().Get(e.world().Get(id)->parent()); o; o = e.world().Get(o->parent())) {
    if (!o->Get<eng::RectMask>()) continue;
    const eng::RectF m = e.ScreenRectOf(o->id());
    const float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
    r = {x0, y0, std::max(0.f, std::min(r.Right(), m.Right()) - x0), std::max(0.f, std::min(r.Top(), m.Top()) - y0)};
  }
  return r;
}

// Active buttons and sliders of the scene that show at least in part on screen,
// as far as their masks let them show. The banner belongs to the ad network, not
// the scene, and is left out.
inline std::vector<Target> VisibleTargets(eng::Engine& e) {
  std::vector<Target> out;
  const eng::RectF screen{0, 0, float(e.screenWidth()), float(e.screenHeight())};
  for (eng::ObjectId id : e.world().Snapshot()) {
    eng::GameObject* o = e.world().Get(id);
    if (!o || o->isTemplate() || !o->activeInHierarchy()) continue;
    if (!o->Get<eng::Button>() && !o->Get<eng::Slider>()) continue;
    if (o->name().find("Banner") != std::string::npos) continue;
    eng::RectF r = ClippedRect(e, id, e.ScreenRectOf(id));
    if (r.w <= 0 || r.h <= 0 || !Overlap(r, screen)) continue;
    out.push_back({o->name(), id, r});
  }
  return out;
}

// One line per problem; empty when the scene is fit for small fingers.
inline std::vector<std::string> Problems(eng::Engine& e, const std::vector<std::string>& drawAreas = {}) {
  std::vector<std::string> found;
  const ui::Units u = ui::UnitsOf(e);
  const float minPx = u.Px(ui::kMinTargetDp) - 0.5f;
  const float strip = ui::BannerStripPx(u);
  std::vector<Target> targets = VisibleTargets(e);
  for (size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    if (t.rect.w < minPx || t.rect.h < minPx)
      found.push_back(t.name + " is " + std::to_string(int(u.Dp(t.rect.w))) + "x" +
                      std::to_string(int(u.Dp(t.rect.h))) + " dp, under 44 dp");
    if (t.rect.y < strip - 0.5f) found.push_back(t.name + " reaches into the banner strip");
    for (size_t j = i + 1; j < targets.size(); ++j) {
      const Target& o = targets[j];
      if (IsAncestor(e.world(), t.id, o.id) || IsAncestor(e.world(), o.id, t.id)) continue;
      if (Overlap(t.rect, o.rect)) found.push_back(t.name + " overlaps " + o.name);
    }
    for (const std::string& area : drawAreas) {
      eng::ObjectId a = e.world().Find(area);
      if (a && Overlap(t.rect, e.ScreenRectOf(a))) found.push_back(t.name + " overlaps " + area);
    }
  }
  return found;
}

}  // namespace taptargets
