#include "strokes/StrokeCapture.h"

#include "engine/LineRenderer.h"
#include "strokes/DrawLine.h"

namespace strokes {

bool PointIn(eng::Engine& e, eng::ObjectId drawArea, eng::Vec2 screen) {
  return e.ScreenRectOf(drawArea).Contains(screen);
}

eng::ObjectId BeginStroke(eng::Engine& e, eng::ObjectId prefab, eng::ObjectId drawArea, const std::string& name,
                          eng::Color color, eng::Vec2 press, std::size_t maxPoints) {
  eng::World& world = e.world();
  eng::ObjectId id = world.Instantiate(prefab, eng::Vec3{0, 0, 0});
  eng::GameObject* stroke = world.Get(id);
  if (!stroke) return {};
  stroke->SetName(name);
  if (auto* lr = stroke->Get<eng::LineRenderer>()) lr->SetColors(color, color);
  if (auto* dl = stroke->Get<DrawLine>()) {
    dl->IsMousePressed = true;
    dl->DrawArea = drawArea;
    dl->maxPoints = maxPoints;
    dl->pressPosition = press;
  }
  return id;
}

bool RanOutOfRoom(eng::Engine& e, eng::ObjectId line) {
  const auto* dl = e.world().GetComponent<DrawLine>(line);
  return dl && dl->HasLineEnded && dl->maxPoints < kMaxPointsPerStroke && dl->pointsList.size() >= dl->maxPoints;
}

bool EndStroke(eng::Engine& e, eng::ObjectId line, std::vector<float>& xs, std::vector<float>& ys) {
  auto* dl = e.world().GetComponent<DrawLine>(line);
  if (!dl) return false;
  // Ended for good: a stroke that had not started yet (pressed and released in
  // one frame) would otherwise take up the next press's pointer as its own.
  dl->HasLineEnded = true;
  dl->IsMousePressed = false;
  // Released in the frame of its press, before the stroke could follow: a dab
  // paints a dot where the finger touched.
  if (dl->pointsList.empty()) dl->PressAt(dl->pressPosition);
  xs.clear();
  ys.clear();
  for (const eng::Vec3& p : dl->pointsList) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  return true;
}

void AppendStroke(const StrokeLists& lists, const std::vector<float>& xs, const std::vector<float>& ys,
                  eng::Color color) {
  lists.x.push_back(xs);
  lists.y.push_back(ys);
  lists.color.push_back({color.r, color.g, color.b});
}

eng::ObjectId RebuildStroke(eng::Engine& e, eng::ObjectId prefab, const StrokeLists& lists, size_t i,
                            const std::string& name, std::vector<eng::Vec3>& scratch) {
  eng::World& world = e.world();
  eng::ObjectId id = world.Instantiate(prefab, eng::Vec3{0, 0, 0});
  eng::GameObject* stroke = world.Get(id);
  if (!stroke) return {};
  stroke->SetName(name);
  if (auto* dl = stroke->Get<DrawLine>()) dl->HasLineEnded = true;
  if (auto* lr = stroke->Get<eng::LineRenderer>()) {
    const std::vector<float>& xs = lists.x[i];
    const std::vector<float>& ys = lists.y[i];
    const std::vector<float>& rgb = lists.color[i];
    eng::Color c{rgb[0], rgb[1], rgb[2], 1};  // alpha is not stored: strokes come back opaque
    lr->SetColors(c, c);
    scratch.resize(xs.size());
    for (size_t j = 0; j < xs.size(); ++j) scratch[j] = {xs[j], ys[j], 0};
    lr->SetPositions(scratch);
    lr->finished = true;
  }
  return id;
}

}  // namespace strokes
