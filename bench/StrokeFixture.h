#pragma once
// Strokes spread over the tracing board, in world units, and their three files.
#include <string>
#include <vector>

#include "engine/DataDir.h"
#include "engine/FloatListCodec.h"

struct StrokeSet {
  eng::FloatLists x, y, color;
};

inline StrokeSet MakeStrokes(int strokes, int points) {
  StrokeSet s;
  for (int i = 0; i < strokes; ++i) {
    std::vector<float> xs, ys;
    float x0 = -5.f + float(i % 25) * 0.4f, y0 = -2.f + float(i / 25) * 0.15f;
    for (int j = 0; j < points; ++j) {
      xs.push_back(x0 + float(j) * 0.012f);
      ys.push_back(y0 + float(j % 10) * 0.03f);
    }
    s.x.push_back(std::move(xs));
    s.y.push_back(std::move(ys));
    s.color.push_back({float(i % 14) / 13.f, 0.30196f, 0.5f});
  }
  return s;
}

// The files of the drawing `key` ("AA" is upper-case A).
inline void WriteStrokeFiles(eng::DataDir& dir, const std::string& key, const StrokeSet& s) {
  dir.WriteAtomic("LineDataX" + key, eng::EncodeFloatLists(s.x));
  dir.WriteAtomic("LineDataY" + key, eng::EncodeFloatLists(s.y));
  dir.WriteAtomic("LineColor" + key, eng::EncodeFloatLists(s.color));
}
