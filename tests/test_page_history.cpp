// Undo and redo of a picture's strokes, fills and resets, as pure steps on the
// page: each case plays a line of steps and names the page it must end with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "painting/PageHistory.h"

namespace {

using painting::PageHistory;

// A page told as text: strokes by their first x value ("s1"), fills by region
// ("f7"), oldest first, in the one order strokes and fills were painted.
struct Page {
  eng::FloatLists x, y, color;
  painting::Fills fills;
  painting::PageRef Ref() { return {{x, y, color}, fills}; }
  void Stroke(float id) { x.push_back({id, id}), y.push_back({0, 1}), color.push_back({1, 0, 0}); }
  void Fill(std::uint32_t region) { fills.push_back({.region = region, .r = 0.5f, .strokes = std::uint32_t(x.size())}); }
  std::string Text() const {
    std::string out;
    size_t f = 0;
    for (size_t s = 0; s <= x.size(); ++s) {
      for (; f < fills.size() && fills[f].strokes == s; ++f) out += "f" + std::to_string(fills[f].region) + " ";
      if (s < x.size()) out += "s" + std::to_string(int(x[s][0])) + " ";
    }
    return out.empty() ? "" : out.substr(0, out.size() - 1);
  }
};

// Steps: "s<n>" paints stroke n, "f<n>" fills region n, "u" undo, "r" redo, "x" reset.
void Play(Page& p, PageHistory& h, const std::string& steps) {
  for (size_t i = 0; i < steps.size();) {
    size_t end = steps.find(' ', i);
    if (end == std::string::npos) end = steps.size();
    const std::string step = steps.substr(i, end - i);
    i = end + 1;
    if (step == "u") h.Undo(p.Ref());
    else if (step == "r") h.Redo(p.Ref());
    else if (step == "x") h.Reset(p.Ref());
    else if (step[0] == 's') p.Stroke(std::stof(step.substr(1))), h.Painted();
    else if (step[0] == 'f') p.Fill(std::uint32_t(std::stoul(step.substr(1)))), h.Painted();
  }
}

TEST(PageHistory, UndoAndRedoWalkStrokesAndFillsInTheOrderPainted) {
  struct Case {
    const char* steps;
    const char* page;
  } cases[] = {
      {"s1 s2 u", "s1"},
      {"s1 f3 s2 u u", "s1"},
      {"s1 f3 s2 u u u", ""},
      {"s1 f3 s2 u u u u", ""},                // one more than there is: nothing breaks
      {"u r", ""},                             // an empty page: nothing to take back or bring back
      {"s1 f3 s2 u u u r r r", "s1 f3 s2"},
      {"s1 f3 s2 u u u r r r r", "s1 f3 s2"},  // one redo too many
      {"f3 f4 f3 u", "f3 f4"},                 // a region filled again: undo shows the earlier colour
      {"s1 s2 u s3 r", "s1 s3"},               // a new stroke ends redo
      {"s1 s2 u f5 r", "s1 f5"},               // so does a fill
      {"s1 u r u r", "s1"},
      {"s1 f2 x", ""},
      {"s1 f2 x u", "s1 f2"},                  // undo brings the whole page back
      {"s1 f2 x u u", "s1"},                   // and goes on with what the page held
      {"s1 f2 x u r", ""},                     // redo resets again
      {"s1 f2 x u r u", "s1 f2"},
      {"s1 x s2 u u", "s1"},                   // what was painted after the reset goes first
      {"s1 x s2 x u u u", "s1"},               // two resets, taken back in turn
      {"x u", ""},                             // a reset of an empty page keeps nothing
      {"s1 s2 u x u r", ""},                   // a reset ends redo: redo has only the reset to bring back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    Page p;
    PageHistory h;
    Play(p, h, c.steps);
    EXPECT_EQ(p.Text(), c.page);
    EXPECT_EQ(p.x.size(), p.y.size());
    EXPECT_EQ(p.x.size(), p.color.size());
  }
}

TEST(PageHistory, UndoReachesStrokesAndFillsOfAnEarlierVisit) {
  Page p;
  p.Stroke(1), p.Fill(4), p.Stroke(2), p.Fill(6), p.Fill(7);  // as loaded from the files
  PageHistory fresh;
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) fresh.Undo(p.Ref()), seen.push_back(p.Text());
  EXPECT_EQ(seen, (std::vector<std::string>{"s1 f4 s2 f6", "s1 f4 s2", "s1 f4", "s1", "", ""}));
}

TEST(PageHistory, KeepsOnlyTheLatestResets) {
  Page p;
  PageHistory h;
  for (size_t i = 0; i < PageHistory::kMaxResets + 3; ++i) Play(p, h, "s" + std::to_string(i) + " x");
  EXPECT_EQ(h.resetsKept(), PageHistory::kMaxResets);
  Play(p, h, "u");
  EXPECT_EQ(p.Text(), "s" + std::to_string(PageHistory::kMaxResets + 2));
}

}  // namespace
