// A painting scene opened as the picture menu opens it, with what the painting
// tests read back: the strokes on screen and the strokes in a file.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "common/SettingsKeys.h"
#include "engine/FloatListCodec.h"
#include "painting/PaintingGameDrawManager.h"
#include "strokes/DrawLine.h"

class PaintingFixture : public ::testing::Test {
 protected:
  // Opens the scene on picture `id` (-1: the empty page).
  void Open(int id) {
    h.e().settings().SetInt(keys::PaintingGameImageId, id);
    h.Load("PaintingGame");
    h.Frames(2);
  }
  // The same picture in a new run of the game on the same data folder.
  void Reopen(int id) {
    h.Restart();
    Open(id);
  }
  PaintingGameDrawManager& Manager() { return *h.Get<PaintingGameDrawManager>("PaintingGameDrawManager"); }
  // The strokes on screen, oldest first (the stroke template is no stroke).
  std::vector<DrawLine*> Strokes() {
    std::vector<DrawLine*> out;
    h.world().ForEachComponent([&](eng::Component& c) {
      auto* line = dynamic_cast<DrawLine*>(&c);
      if (line && c.gameObject().activeInHierarchy()) out.push_back(line);
    });
    return out;
  }
  // How many strokes the stroke file `name` holds (0 when it is missing or unreadable).
  size_t FileStrokes(const std::string& name) {
    auto bytes = h.e().data().ReadAll(name);
    auto lists = bytes ? eng::DecodeFloatLists(*bytes) : std::nullopt;
    return lists ? lists->size() : 0;
  }

  GameHarness h;
};
