// The stars on the tracing menu's cards, earned or still to win, at the sizes the
// game is tried on: none covers any part of its card's character (its white body
// or the outline around it), on any of the 36 cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Png.h"

namespace {

// The character's pixels in a card picture: its white body, grown by the width
// of the outline drawn around it.
std::vector<bool> GlyphMask(const eng::Image& card, int outline) {
  std::vector<bool> white(size_t(card.width) * size_t(card.height)), glyph(white.size());
  for (int y = 0; y < card.height; ++y)
    for (int x = 0; x < card.width; ++x) {
      const std::uint32_t p = card.Pixel(x, y);
      const int r = int(p >> 24), g = int(p >> 16 & 0xff), b = int(p >> 8 & 0xff), a = int(p & 0xff);
      white[size_t(y) * size_t(card.width) + size_t(x)] = std::min({r, g, b}) > 235 && a > 200;
    }
  for (int y = 0; y < card.height; ++y)
    for (int x = 0; x < card.width; ++x) {
      if (!white[size_t(y) * size_t(card.width) + size_t(x)]) continue;
      for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx) {
          const int gx = x + dx, gy = y + dy;
          if (gx >= 0 && gy >= 0 && gx < card.width && gy < card.height) glyph[size_t(gy) * size_t(card.width) + size_t(gx)] = true;
        }
    }
  return glyph;
}

std::vector<std::string> CardNames() {
  std::vector<std::string> out;
  for (int i = 1; i <= 26; ++i) out.push_back("carousel_0" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (int i = 1; i <= 10; ++i) out.push_back("carousel_1" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return out;
}

TEST(TracingMenuStars, NoStarCoversAnyPartOfItsCardsCharacter) {
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{480, 320}, {1024, 768}, {1280, 720}, {1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    GameHarness h({.width = s.w, .height = s.h, .platform = eng::Platform::Android});
    h.Load("TracingGameMenu");
    h.Frames(2);
    for (const std::string& name : CardNames()) {
      std::ifstream in(std::filesystem::path(CC_SOURCE_DIR) / "assets/TracingMenuImages" / (name + ".png"), std::ios::binary);
      auto card = eng::DecodePng(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
      ASSERT_TRUE(card) << name;
      const std::vector<bool> glyph = GlyphMask(*card, card->width / 50);
      const eng::ObjectId cardId = h.world().FindAny(name);
      ASSERT_TRUE(cardId) << name;
      const eng::RectF c = h.e().ScreenRectOf(cardId);
      int stars = 0;
      for (eng::ObjectId child : h.world().Get(cardId)->children()) {
        if (h.world().Get(child)->name().rfind("TracedStar", 0) != 0) continue;
        ++stars;
        const eng::RectF r = h.e().ScreenRectOf(child);
        // The star's rectangle in the card picture's pixels (rows from the top).
        const int x0 = std::max(0, int((r.x - c.x) / c.w * float(card->width)));
        const int x1 = std::min(card->width, int((r.Right() - c.x) / c.w * float(card->width)) + 1);
        const int y0 = std::max(0, int((c.Top() - r.Top()) / c.h * float(card->height)));
        const int y1 = std::min(card->height, int((c.Top() - r.y) / c.h * float(card->height)) + 1);
        int covered = 0;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) covered += glyph[size_t(y) * size_t(card->width) + size_t(x)];
        EXPECT_EQ(covered, 0) << h.world().Get(child)->name() << " covers " << covered << " pixels of " << name
                              << "'s character";
      }
      EXPECT_EQ(stars, name < "carousel_1" ? 2 : 1) << name;
    }
  }
}

}  // namespace
