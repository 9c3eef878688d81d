// The cached layers of finished lines: one render target per sort key, a new
// finished stroke added to it, a removed one drawing it again aside, so a page
// full of strokes costs one texture copy per frame.
#include <algorithm>
#include <cmath>

#include "engine/DrawPassOrder.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"

namespace eng {

// This frame's runs of lines: each line is sorted into its cached layer or drawn
// live. A frame where a layer takes in or lets go of lines, or a line is drawn
// live, is drawn whole (see DrawPassDamage.cpp); it is known here, before anything
// is drawn, so that a whole frame drops the screen's unread draws first.
void DrawPass::SplitLineRuns() {
  lineRuns_.clear();
  for (auto& [key, cache] : caches_) cache.used = false;
  const Camera& cam = engine_.camera();
  const Vec2 screen{float(engine_.screenWidth()), float(engine_.screenHeight())};
  for (size_t i = 0; i < items_.size();) {
    if (!items_[i].line) {
      ++i;
      continue;
    }
    lineRuns_.push_back(SplitLines(i));
    const LineRun& run = lineRuns_.back();
    LineCache& cache = caches_[run.key];
    cache.used = true;
    const bool same = cache.target && cache.lines.size() == run.still.size() && !cache.rebuilding &&
                      cam.position == cache.cameraPos && cam.orthographicSize == cache.cameraSize &&
                      engine_.renderer().TextureSize(cache.target) == screen &&
                      std::equal(run.still.begin(), run.still.end(), cache.lines.begin(), [](LineRenderer* l, auto& drawn) {
                        return drawn.first == l->uid() && drawn.second == l->version();
                      });
    if (!same && !(run.still.empty() && cache.lines.empty())) damage_.AddWhole();
    i = run.end;
  }
  // A layer whose lines all went (a page cleared, a scene without them).
  for (auto& [key, cache] : caches_)
    if (!cache.used && !cache.lines.empty()) {
      damage_.AddWhole();
      cache.lines.clear();
    }
}

// Each layer takes its new lines.
void DrawPass::RefreshLayers() {
  for (const LineRun& run : lineRuns_) RefreshCache(caches_[run.key], run.still);
}

// The lines that did not change since the last frame come from the cached layer,
// the others are drawn live.
DrawPass::LineRun DrawPass::SplitLines(size_t first) {
  const DrawItem& head = items_[first];
  LineRun run;
  run.first = first;
  run.key = std::make_tuple(head.pass, head.layer, head.order);
  auto sort = [&](LineRenderer* line) {
    bool unchanged = line->finished || line->drawnVersion_ == line->version_;
    (unchanged ? run.still : run.live).push_back(line);
    line->drawnVersion_ = line->version_;
  };
  run.end = RunEnd(first);
  for (size_t i = first; i < run.end; ++i) {
    const DrawItem& item = items_[i];
    if (!item.IsRestingRun()) sort(item.line);
    for (std::uint32_t k = item.restBegin; k < item.restEnd; ++k) sort(resting_[k].line);
  }
  return run;
}

// Draws a run of lines: its layer, then the live ones over it.
size_t DrawPass::DrawLines(size_t first) {
  auto run = std::lower_bound(lineRuns_.begin(), lineRuns_.end(), first,
                              [](const LineRun& r, size_t at) { return r.first < at; });
  if (run == lineRuns_.end() || run->first != first) return RunEnd(first);
  LineCache& cache = caches_[run->key];
  Renderer& r = engine_.renderer();
  if (!run->still.empty() && cache.bounds.w > 0 && cache.bounds.h > 0) {
    int h = engine_.screenHeight();
    RectF src{cache.bounds.x, float(h) - cache.bounds.Top(), cache.bounds.w, cache.bounds.h};
    r.DrawTexture(cache.target, cache.bounds, src, {1, 1, 1, 1});
  }
  std::vector<Vertex>& mesh = mesh_;
  for (LineRenderer* line : run->live) {
    mesh.clear();
    line->BuildMesh(engine_.camera(), mesh);
    r.DrawTriangles(mesh, 0);
  }
  return run->end;
}

void DrawPass::RefreshCache(LineCache& cache, const std::vector<LineRenderer*>& still) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> wanted;
  wanted.reserve(still.size());
  for (LineRenderer* l : still) wanted.emplace_back(l->uid(), l->version());
  const Camera& cam = engine_.camera();
  bool sameCamera = cam.position == cache.cameraPos && cam.orthographicSize == cache.cameraSize;
  DropIfResized(cache);
  if (wanted == cache.lines && sameCamera) {
    cache.rebuilding = false;
    return;
  }
  bool append = sameCamera && !cache.lines.empty() && wanted.size() > cache.lines.size() &&
                std::equal(cache.lines.begin(), cache.lines.end(), wanted.begin());
  if (sameCamera && !append && !cache.lines.empty()) {
    RebuildCache(cache, still, wanted);
    return;
  }
  cache.rebuilding = false;
  cache.cameraPos = cam.position;
  cache.cameraSize = cam.orthographicSize;
  Renderer& r = engine_.renderer();
  if (!cache.target) cache.target = r.CreateTarget(engine_.screenWidth(), engine_.screenHeight());
  r.SetTarget(cache.target);
  size_t from = append ? cache.lines.size() : 0;
  // An empty record may hide old pixels (its lines went away while none were drawn):
  // start from a cleared layer then.
  if (!append) {
    r.ClearTarget({0, 0, 0, 0});
    cache.bounds = {};
  }
  size_t k = AddLines(still, from, cache.bounds);
  r.SetTarget(drawTarget_);
  wanted.resize(k);
  cache.lines = std::move(wanted);
}

// A layer is the screen's size; after a resize it is made again at the new one, from
// nothing.
void DrawPass::DropIfResized(LineCache& cache) {
  Renderer& r = engine_.renderer();
  const Vec2 screen{float(engine_.screenWidth()), float(engine_.screenHeight())};
  if (!cache.target || r.TextureSize(cache.target) == screen) return;
  r.DestroyTexture(cache.target);
  cache.target = 0;
  if (cache.next) r.DestroyTexture(cache.next);
  cache.next = 0;
  cache.lines.clear();
  cache.nextLines.clear();
  cache.rebuilding = false;
}

// Lines left the layer: it is drawn again aside and shown once whole, so the page
// never empties to fill in again.
void DrawPass::RebuildCache(LineCache& cache, const std::vector<LineRenderer*>& still,
                            std::vector<std::pair<std::uint64_t, std::uint64_t>>& wanted) {
  Renderer& r = engine_.renderer();
  const bool goOn = cache.rebuilding && cache.nextLines.size() <= wanted.size() &&
                    std::equal(cache.nextLines.begin(), cache.nextLines.end(), wanted.begin());
  if (!cache.next) cache.next = r.CreateTarget(engine_.screenWidth(), engine_.screenHeight());
  r.SetTarget(cache.next);
  if (!goOn) {
    r.ClearTarget({0, 0, 0, 0});
    cache.nextLines.clear();
    cache.nextBounds = {};
    cache.rebuilding = true;
  }
  size_t k = AddLines(still, cache.nextLines.size(), cache.nextBounds);
  r.SetTarget(drawTarget_);
  cache.nextLines.assign(wanted.begin(), wanted.begin() + long(k));
  if (k < still.size()) return;
  std::swap(cache.target, cache.next);
  cache.lines = std::move(cache.nextLines);
  cache.nextLines.clear();
  cache.bounds = cache.nextBounds;
  cache.rebuilding = false;
}

size_t DrawPass::AddLines(const std::vector<LineRenderer*>& still, size_t from, RectF& bounds) {
  // A page opened with a thousand strokes fills in over a few frames instead of
  // stopping one: each frame adds about a frame's worth of vertices to the layer.
  // The count, not the clock, sets the pace, so every run fills in alike.
  std::vector<Vertex>& mesh = mesh_;
  mesh.clear();
  size_t k = from;
  for (; k < still.size() && mesh.size() < kLayerVerticesPerFrame; ++k) still[k]->BuildMesh(engine_.camera(), mesh);
  if (!mesh.empty()) engine_.renderer().DrawTriangles(mesh, 0);
  linesPending_ = linesPending_ || k < still.size();
  if (!mesh.empty()) {
    float x0 = mesh[0].pos.x, y0 = mesh[0].pos.y, x1 = x0, y1 = y0;
    for (const Vertex& v : mesh) {
      x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
      x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    }
    const RectF now{x0, y0, std::max(0.001f, x1 - x0), std::max(0.001f, y1 - y0)};
    bounds = Union(bounds, now);
  }
  // Whole pixels, inside the screen.
  float x0 = std::max(0.f, std::floor(bounds.x)), y0 = std::max(0.f, std::floor(bounds.y));
  float x1 = std::min(float(engine_.screenWidth()), std::ceil(bounds.Right()));
  float y1 = std::min(float(engine_.screenHeight()), std::ceil(bounds.Top()));
  bounds = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  return k;
}

}  // namespace eng
