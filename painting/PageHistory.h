#pragma once
// Undo and redo of one picture. What undo takes back comes from the page itself
// (strokes oldest first, each fill knowing how many strokes came before it), so
// it reaches back across visits. What redo brings back, and the pages a reset
// cleared, are kept here while the child stays on the picture.
#include <cstddef>
#include <vector>

#include "engine/FloatListCodec.h"
#include "painting/PaintFill.h"
#include "strokes/StrokeFiles.h"

namespace painting {

// A picture's strokes and fills.
struct PageRef {
  strokes::StrokeLists strokes;
  Fills& fills;
};

// What an undo or a redo changed, so the scene redraws and rewrites only that.
enum class PageChange { kNone, kStrokeRemoved, kStrokeAdded, kFillRemoved, kFillAdded, kPageRestored, kPageCleared };

// Whether the last thing painted is a fill (made after the last stroke).
bool LastIsFill(const PageRef& page);
bool PageEmpty(const PageRef& page);

class PageHistory {
 public:
  // The pages cleared by reset that undo can still bring back; older ones go.
  static constexpr std::size_t kMaxResets = 8;

  PageChange Undo(PageRef page);
  PageChange Redo(PageRef page);
  // A new stroke or fill: what was undone can no longer come back.
  void Painted() { redo_.clear(); }
  // Keeps the page for undo and leaves it empty. False for a page with nothing on it.
  bool Reset(PageRef page);
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t resetsKept() const { return resets_.size(); }

 private:
  struct Page {
    eng::FloatLists x, y, color;
    Fills fills;
  };
  struct Entry {
    enum Kind { kStroke, kFill, kReset } kind = kStroke;
    std::vector<float> x, y, color;
    PaintFill fill;
  };
  static Page Take(PageRef page);
  static void Put(Page&& from, PageRef page);
  void KeepReset(Page&& page);

  std::vector<Entry> redo_;
  std::vector<Page> resets_;  // oldest first
};

}  // namespace painting
