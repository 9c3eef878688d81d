/*
 * Steps a page back and forward by moving strokes, fills and whole pages between the caller's
 * lists and two stacks. Undo takes the newest mark off the page and pushes it on redo_, or on an
 * empty page brings back the latest one in resets_. Redo pops redo_ and applies the entry again.
 * The caller has to report each new mark through Painted, or redo_ would replay onto a page that
 * has moved on.
 */
#include "painting/PageHistory.h"

#include <utility>

namespace painting {

bool LastIsFill(const PageRef& page) {
  // With 3 strokes on the page, a last fill counting 3 is the newest mark; one counting 2 came
  // before the third stroke, which is then undone first.
  return !page.fills.empty() && page.fills.back().strokes >= page.strokes.x.size();
}

bool PageEmpty(const PageRef& page) { return page.strokes.x.empty() && page.fills.empty(); }

PageHistory::Page PageHistory::Take(PageRef page) {
  Page p{std::move(page.strokes.x), std::move(page.strokes.y), std::move(page.strokes.color), std::move(page.fills)};
  // A moved-from list need not be empty, and PageEmpty relies on these being so.
  page.strokes.x.clear(), page.strokes.y.clear(), page.strokes.color.clear(), page.fills.clear();
  return p;
}

void PageHistory::Put(Page&& from, PageRef page) {
  page.strokes.x = std::move(from.x);
  page.strokes.y = std::move(from.y);
  page.strokes.color = std::move(from.color);
  page.fills = std::move(from.fills);
}

void PageHistory::KeepReset(Page&& page) {
  if (resets_.size() == kMaxResets) resets_.erase(resets_.begin());
  resets_.push_back(std::move(page));
}

PageChange PageHistory::Undo(PageRef page) {
  if (PageEmpty(page)) {
    if (resets_.empty()) return PageChange::kNone;
    Put(std::move(resets_.back()), page);
    resets_.pop_back();
    // The entry carries no page: Redo takes whatever the page holds then.
    redo_.push_back({.kind = Entry::kReset});
    return PageChange::kPageRestored;
  }
  if (LastIsFill(page)) {
    redo_.push_back({.kind = Entry::kFill, .fill = page.fills.back()});
    page.fills.pop_back();
    return PageChange::kFillRemoved;
  }
  strokes::StrokeLists& s = page.strokes;
  redo_.push_back({Entry::kStroke, std::move(s.x.back()), std::move(s.y.back()), std::move(s.color.back()), {}});
  s.x.pop_back(), s.y.pop_back(), s.color.pop_back();
  return PageChange::kStrokeRemoved;
}

PageChange PageHistory::Redo(PageRef page) {
  if (redo_.empty()) return PageChange::kNone;
  Entry e = std::move(redo_.back());
  redo_.pop_back();
  switch (e.kind) {
    case Entry::kStroke:
      page.strokes.x.push_back(std::move(e.x));
      page.strokes.y.push_back(std::move(e.y));
      page.strokes.color.push_back(std::move(e.color));
      return PageChange::kStrokeAdded;
    case Entry::kFill:
      e.fill.strokes = std::uint32_t(page.strokes.x.size());
      page.fills.push_back(e.fill);
      return PageChange::kFillAdded;
    case Entry::kReset:
      KeepReset(Take(page));
      return PageChange::kPageCleared;
  }
  return PageChange::kNone;
}

bool PageHistory::Reset(PageRef page) {
  redo_.clear();
  if (PageEmpty(page)) return false;
  KeepReset(Take(page));
  return true;
}

}  // namespace painting
