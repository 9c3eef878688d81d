#pragma once
// A traced character as a picture file shows it: the board's white face with the
// pale guide character and the strokes over it (the frame left out), where the tracing scene draws them
// on a screen of the given size, at the scale the guide picture has of its own.
#include <string>
#include <vector>

#include "engine/FloatListCodec.h"
#include "engine/Image.h"
#include "ui/Units.h"

namespace tracing_page {

struct Character {
  char16_t c;
  std::string strokeKey;  // the stroke files' key ("AA", "a", "7", "0" for ten)
  std::string fileName;   // "tracing-upper-A.png", "tracing-lower-a.png", "tracing-digit-10.png"
};

// Every character a child can trace: A to Z, a to z, 1 to 10.
std::vector<Character> AllCharacters();

struct Strokes {
  const eng::FloatLists& x;
  const eng::FloatLists& y;
  const eng::FloatLists& color;
};

// The part of the screen the page shows: every place on the board a stroke can
// paint (where its points can lie, and half a pencil around that).
eng::RectF PageRect(const ui::Units& screen);

// `guide` empty: the board alone, at the screen's own scale.
eng::Image Compose(const eng::Image& guide, const Strokes& strokes, const ui::Units& screen);

}  // namespace tracing_page
