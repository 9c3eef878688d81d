// Memory after many window sizes: the painting scene, with a page of strokes and
// fills, is resized among N distinct sizes (a frame drawn and read back at each),
// then to the largest of them, and its resident memory is compared with a fresh
// start at that largest size. Each side runs in a process of its own (forked),
// so neither inherits the other's heap; the fresh start is measured first.
//
//   SDL_VIDEODRIVER=dummy build/cc-resize-memory [--sizes N] [--window] [--rounds R]
//
// Headless by default (the offscreen renderer); --window uses a window (the
// dummy video driver's with no display; under xvfb-run, SDL's OpenGL renderer). It
// prints the resident memory of both sides, their ratio, and the textures and render
// targets the renderer keeps. In a window the resized side ends with the screen drawn
// apart from the window (one texture of a screen more), since the window keeps the
// first size.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "bench/ScratchFolder.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Sample {
  double rssMb = 0;
  int textures = 0, targets = 0, targetSizes = 0;
};

double ResidentMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// 200 strokes across the picture, in the painting scene's world units.
void WriteStrokes(eng::DataDir& dir, const std::string& key) {
  eng::FloatLists x, y, c;
  for (int i = 0; i < 200; ++i) {
    std::vector<float> xs, ys;
    for (int j = 0; j < 60; ++j) xs.push_back(-9.f + 18.f * float(j) / 59.f), ys.push_back(-6.f + 0.06f * float(i) + 0.2f * float(j % 3));
    x.push_back(std::move(xs)), y.push_back(std::move(ys)), c.push_back({float(i % 14) / 13.f, 0.4f, 0.6f});
  }
  dir.WriteAtomic("LineDataX" + key, eng::EncodeFloatLists(x));
  dir.WriteAtomic("LineDataY" + key, eng::EncodeFloatLists(y));
  dir.WriteAtomic("LineColor" + key, eng::EncodeFloatLists(c));
}

// The N sizes: distinct, spread over 480x320 to 1920x1200 in a fixed order.
std::vector<std::pair<int, int>> Sizes(int n) {
  std::vector<std::pair<int, int>> sizes;
  std::uint32_t s = 12345;
  while (int(sizes.size()) < n) {
    s = s * 1664525u + 1013904223u;
    int w = 480 + int(s >> 8) % 1441;
    s = s * 1664525u + 1013904223u;
    int h = 320 + int(s >> 8) % 881;
    if (std::find(sizes.begin(), sizes.end(), std::pair{w, h}) == sizes.end()) sizes.push_back({w, h});
  }
  return sizes;
}

void Settle(eng::Engine& e) {
  for (int i = 0; i < 90 || (e.linesStillToDraw() && i < 600); ++i) {
    if (i % 30 == 0) e.RequestScreenshot([](const eng::Image&) {});
    e.Frame(kStep);
  }
}

// One side: a fresh start at `last` (no sizes before), or the N sizes then `last`.
Sample Measure(bool window, const std::vector<std::pair<int, int>>& before, std::pair<int, int> last) {
  ScratchFolder folder("cc-resize-memory");
  eng::Log log;
  log.SetEcho(false);
  const auto first = before.empty() ? last : before.front();
  auto e = eng::Engine::Create({.width = first.first, .height = first.second, .headless = !window, .vsync = false,
                                .dataDir = folder.root},
                               log);
  if (!e) return {};
  RegisterGameScenes(*e);
  e->settings().SetInt(keys::PaintingGameImageId, PGID_1);
  WriteStrokes(e->data(), painting_items::ImageNameFor(PGID_1));
  e->LoadSceneNow("PaintingGame");
  Settle(*e);
  for (auto [w, h] : before) {
    e->Resize(w, h, 0);
    for (int i = 0; i < 3; ++i) {
      e->RequestScreenshot([](const eng::Image&) {});
      e->Frame(kStep);
    }
  }
  e->Resize(last.first, last.second, 0);
  Settle(*e);
  const eng::RendererCounts kept = e->renderer().Counts();
  return {ResidentMb(), kept.textures, kept.targets, kept.targetSizes};
}

Sample InChild(bool window, const std::vector<std::pair<int, int>>& before, std::pair<int, int> last) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    Sample s = Measure(window, before, last);
    (void)!write(fd[1], &s, sizeof s);
    _exit(0);
  }
  close(fd[1]);
  Sample s;
  if (read(fd[0], &s, sizeof s) != sizeof s) s = {};
  close(fd[0]);
  waitpid(pid, nullptr, 0);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  int n = 300, rounds = 1;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) n = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--window")) window = true;
    else {
      std::fprintf(stderr, "usage: cc-resize-memory [--sizes N] [--window] [--rounds R]\n");
      return 2;
    }
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (window && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  const auto sizes = Sizes(n);
  const auto largest = *std::max_element(sizes.begin(), sizes.end(), [](auto a, auto b) {
    return a.first * a.second < b.first * b.second;
  });
  for (int r = 0; r < rounds; ++r) {
    Sample fresh = InChild(window, {}, largest);
    Sample resized = InChild(window, sizes, largest);
    if (fresh.rssMb <= 0 || resized.rssMb <= 0) {
      std::fprintf(stderr, "resize-memory: the engine did not start\n");
      return 1;
    }
    std::printf("%s, %d sizes then %dx%d: %.1f MB (textures %d, targets %d, made in %d sizes); fresh start at "
                "%dx%d: %.1f MB (textures %d, targets %d, made in %d sizes); ratio %.2f\n",
                window ? "window" : "headless", n, largest.first, largest.second, resized.rssMb, resized.textures,
                resized.targets, resized.targetSizes, largest.first, largest.second, fresh.rssMb, fresh.textures,
                fresh.targets, fresh.targetSizes, resized.rssMb / fresh.rssMb);
  }
  return 0;
}
