#pragma once
// Playing the matching scene in a test: the board's state, the cards by name,
// taps through the real input path and the frame clock's own arithmetic for
// when a timed step falls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "engine/UiImage.h"
#include "matching/MainGameCanvas.h"
#include "matching/MatchingGameButtonScript.h"

namespace matching_test {

using Cell = std::pair<int, int>;

inline GameHarness::Options Screen(int w, int h, std::uint64_t seed = 7) {
  GameHarness::Options o;
  o.width = w;
  o.height = h;
  o.seed = seed;
  return o;
}

inline MainGameCanvas& Board(GameHarness& h) {
  auto* board = h.Get<MainGameCanvas>("MatchingGameCanvas");
  EXPECT_NE(board, nullptr) << "no board in scene " << h.e().currentScene();
  return *board;
}

inline std::string PictureName(int type) {
  static const char* kNames[] = {"One", "Two", "Three", "Four", "Five", "Six",
                                 "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve"};
  return type >= 1 && type <= 12 ? std::string("MatchingGame") + kNames[type - 1] : "Face";
}

inline std::string CardName(Cell c) { return "card_" + std::to_string(c.first) + "_" + std::to_string(c.second); }

inline eng::GameObject* Card(GameHarness& h, Cell c) {
  MainGameCanvas& b = Board(h);
  return b.aGOCards.Contains(c.first, c.second) ? h.world().Get(b.aGOCards.at(c.first, c.second)) : nullptr;
}

inline eng::TextureId CardTexture(GameHarness& h, Cell c) {
  eng::GameObject* o = Card(h, c);
  auto* raw = o ? o->GetInChildren<eng::UiRawImage>(true) : nullptr;
  return raw ? raw->texture : 0;
}

inline eng::TextureId Picture(GameHarness& h, const std::string& name) {
  return h.e().resources().LoadSprite(std::string(MainGameCanvas::kImageFolder) + name).texture;
}

// Runs frames until the board takes taps (the deal is over); false if it never does.
inline bool UntilIdle(GameHarness& h, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    if (Board(h).bProcessInput) return true;
    h.Frames(1);
  }
  return Board(h).bProcessInput;
}

inline void Open(GameHarness& h, const std::string& scene = "MatchingGame") {
  h.Load(scene);
  h.Frames(1);
}

// A tap on the card in cell c, by its name, as a finger gives it (two frames).
inline void TapCard(GameHarness& h, Cell c) { h.TapObject(CardName(c)); }

// Waits until the board takes taps, then taps the card.
inline void TapWhenIdle(GameHarness& h, Cell c) {
  ASSERT_TRUE(UntilIdle(h));
  TapCard(h, c);
}

// One attempt: the two cards, each as soon as the board takes it.
inline void Attempt(GameHarness& h, Cell first, Cell second) {
  TapWhenIdle(h, first);
  TapWhenIdle(h, second);
}

// The board's pairs, each as its two cells, in row-major order of their first card.
inline std::vector<std::pair<Cell, Cell>> Pairs(MainGameCanvas& b) {
  std::map<int, std::vector<Cell>> byType;
  std::vector<int> order;
  for (int r = 0; r < b.nRows; ++r)
    for (int c = 0; c < b.nColumns; ++c) {
      int t = b.aCards.at(r, c).eType;
      if (byType[t].empty()) order.push_back(t);
      byType[t].push_back({r, c});
    }
  std::vector<std::pair<Cell, Cell>> out;
  for (int t : order) out.push_back({byType[t][0], byType[t][1]});
  return out;
}

// Two cells with different pictures.
inline std::pair<Cell, Cell> AMiss(MainGameCanvas& b) {
  auto pairs = Pairs(b);
  return {pairs[0].first, pairs[1].first};
}

// The engine's clock: each frame adds 1/60 s as a float to a double.
inline constexpr double kFrame = double(1.0f / 60.0f);

// How many frames from now until the first frame whose time is past `t`.
inline int FramesUntilPast(GameHarness& h, double t) {
  double now = h.e().time();
  int n = 0;
  while (now <= t) {
    now += kFrame;
    ++n;
  }
  return n;
}

// The time of the first frame after `now` whose time is past `t`.
inline double FirstFramePast(double now, double t) {
  while (now <= t) now += kFrame;
  return now;
}

inline std::vector<std::string> SoundsSince(GameHarness& h, size_t from) {
  std::vector<std::string> out;
  const auto& history = h.e().audio().History();
  for (size_t i = from; i < history.size(); ++i) {
    const std::string& clip = history[i].clip;
    out.push_back(clip.substr(clip.find_last_of('/') + 1));
  }
  return out;
}

}  // namespace matching_test
