/*
 * Builds UI objects in the engine's world. The element builders create a named object under a
 * parent, position it through ApplyPlace, then add the component that draws it. Richer ones start
 * from a simpler builder and adjust its result: CoverPicture from Picture, Words from Label,
 * LoadingOverlay from Panel and Words. The returned reference lets the caller go on changing the
 * object.
 */
#include "ui/UiKit.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace ui {

Place At(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, anchor, anchor, pos, size}; }

// The size is added to the stretched parent's, so the inset comes off twice on each axis: Fill(10)
// in an 800 by 600 parent gives 780 by 580, centred.
Place Fill(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }

Place PixelPlace(eng::RectF px, float pixelsPerUnit, Vec2 pivot) {
  const float k = 1 / pixelsPerUnit;
  // The position is that of the pivot, not the corner: x 100, width 50 and pivot 0.5 at 100 pixels
  // per unit give 1.25, with a width of 0.5.
  return {{0, 0}, {0, 0}, pivot, {(px.x + pivot.x * px.w) * k, (px.y + pivot.y * px.h) * k}, {px.w * k, px.h * k}};
}

eng::GameObject& MakeCanvas(eng::Engine& e, const std::string& name, eng::RenderMode mode, int sortingOrder) {
  eng::GameObject& o = e.world().CreateUI(name);
  auto& c = o.Add<eng::Canvas>();
  c.renderMode = mode;
  c.sortingOrder = sortingOrder;
  c.Layout();
  return o;
}

void ApplyPlace(eng::GameObject& o, const Place& p) {
  eng::RectData& r = o.rect();
  r.anchorMin = p.anchorMin;
  r.anchorMax = p.anchorMax;
  r.pivot = p.pivot;
  r.sizeDelta = p.size;
  o.SetAnchoredPosition3D({p.pos.x, p.pos.y, 0});
}

eng::GameObject& Panel(eng::Engine& e, ObjectId parent, const std::string& name, const Place& p, Color c) {
  eng::GameObject& o = e.world().CreateUI(name, parent);
  ApplyPlace(o, p);
  o.Add<eng::UiImage>().color = c;
  return o;
}

eng::GameObject& Picture(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& sprite,
                         const Place& p, bool preserveAspect) {
  eng::GameObject& o = e.world().CreateUI(name, parent);
  ApplyPlace(o, p);
  auto& img = o.Add<eng::UiImage>();
  img.sprite = e.resources().LoadSprite(sprite);
  img.preserveAspect = preserveAspect;
  // Pictures don't catch taps, so one laid over a button leaves it usable.
  img.raycastTarget = false;
  if (!img.sprite) img.color = {1, 1, 1, 0};  // a missing picture shows nothing rather than a white box
  return o;
}

eng::GameObject& CoverPicture(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& sprite) {
  eng::GameObject& o = Picture(e, parent, name, sprite, Fill(), false);
  auto* img = o.Get<eng::UiImage>();
  eng::GameObject* p = e.world().Get(parent);
  // With no ratio to work out, the picture keeps the stretched Fill place; the size test also
  // prevents division by zero below.
  if (!img->sprite || !p || img->sprite.size.x <= 0 || img->sprite.size.y <= 0) return o;
  const Vec2 area = p->RectSize(), art = img->sprite.size;
  // The larger ratio covers both axes: 400 by 400 art in an 800 by 600 parent takes 2, not 1.5,
  // and overhangs by 100 at top and bottom. The size is fixed from the parent's present rectangle,
  // so a later resize doesn't refit it.
  const float k = std::max(area.x / art.x, area.y / art.y);
  ApplyPlace(o, At({0.5f, 0.5f}, {0, 0}, art * k));
  return o;
}

eng::GameObject& Label(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& text,
                       int fontSize, const Place& p, Color c, bool bold) {
  eng::GameObject& o = e.world().CreateUI(name, parent);
  ApplyPlace(o, p);
  auto& t = o.Add<eng::UiText>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = c;
  t.fontStyle = bold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
  return o;
}

eng::GameObject& Words(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& key,
                       int fontSize, const Place& p, Color c, bool bold) {
  eng::GameObject& o = Label(e, parent, name, e.words().Text(key), fontSize, p, c, bold);
  // Label stored only the current words; the key ties them to the catalogue entry.
  o.Get<eng::UiText>()->textKey = key;
  return o;
}

eng::GameObject& IconButton(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& icon,
                            const Place& p) {
  eng::GameObject& o = e.world().CreateUI(name, parent);
  ApplyPlace(o, p);
  auto& img = o.Add<eng::UiImage>();
  img.sprite = e.resources().LoadSprite(icon);
  img.preserveAspect = true;
  if (!img.sprite) img.color = kSun;  // still a visible, tappable button without its picture
  o.Add<eng::Button>();
  return o;
}

eng::GameObject& LoadingOverlay(eng::Engine& e, ObjectId canvas, const std::string& name) {
  eng::GameObject& o = Panel(e, canvas, name, Fill(), {0.98f, 0.95f, 0.85f, 0.94f});
  Words(e, o.id(), "LoadingText", "loading", 72, At({0.5f, 0.5f}, {0, 0}, {900, 160}), kInk);
  // Hidden once the text is its child, so activating the overlay shows both.
  o.SetActive(false);
  return o;
}

}  // namespace ui
