#pragma once
// Engine-internal: the drawing order that the draw pass's files share.
#include <cstdint>
#include <tuple>

#include "engine/DrawPass.h"

namespace eng {

struct DrawPass::Walk {
  int pass = 0, layer = 0, order = 0;
  bool inCanvas = false;
  RectF clip{};
  bool hasClip = false;
  bool dipped = false;
  Vec2 dipCentre{};
  std::uint64_t seq = 0;
};

namespace draw_order {

inline bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  return std::tie(a.pass, a.layer, a.order, a.seq) < std::tie(b.pass, b.layer, b.order, b.seq);
}
inline bool SameKey(const DrawItem& a, const DrawItem& b) {
  return a.pass == b.pass && a.layer == b.layer && a.order == b.order;
}
// Each root's subtree gets its own range of places, so objects at rest, walked
// apart from the others, still sort where a walk of the whole tree puts them.
constexpr int kPlacesPerRoot = 24;

}  // namespace draw_order
}  // namespace eng
