// A scripted visit through every scene in a window, tapping the buttons a child
// would tap, with the time of every frame taken around Engine::Frame. It prints,
// for each scene change, the longest frame from the tap until two seconds after
// the new scene opened (and how long its strokes took to fill in), against the
// median drawn frame of the tracing scene while a finger draws, measured in the
// same run, and the process's peak resident memory after it in the first round
// (a peak only grows, and later rounds run in the same process). "at frame" is
// where the longest frame fell, counted from the first frame of the new scene
// (negative: before it; -1000: the frame of the tap).
//
//   SDL_VIDEODRIVER=dummy taskset -c 2,3 build/cc-scene-visit [--rounds N] [--size WxH]
//
// With no display the dummy video driver gives a window with the software
// renderer. Several rounds (default 3) give min, median and max of each ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "app/GameScenes.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "engine/Image.h"
#include "ui/Snapshot.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// 1,000 strokes of 100 points spread over a drawing area around the world origin.
void WriteThousandStrokes(eng::DataDir& dir, const std::string& key, float spanX, float spanY) {
  eng::FloatLists x, y, c;
  for (int i = 0; i < 1000; ++i) {
    std::vector<float> xs, ys;
    const float x0 = -spanX / 2 + float(i % 25) * spanX / 25, y0 = -spanY / 2 + float(i / 25) * spanY / 40;
    for (int j = 0; j < 100; ++j) {
      xs.push_back(x0 + float(j) * spanX / 2500);
      ys.push_back(y0 + float(j % 10) * spanY / 400);
    }
    x.push_back(std::move(xs));
    y.push_back(std::move(ys));
    c.push_back({float(i % 14) / 13.f, 0.3f, 0.5f});
  }
  dir.WriteAtomic("LineDataX" + key, eng::EncodeFloatLists(x));
  dir.WriteAtomic("LineDataY" + key, eng::EncodeFloatLists(y));
  dir.WriteAtomic("LineColor" + key, eng::EncodeFloatLists(c));
}

struct Change {
  std::string name;
  double longest = 0;  // seconds
  double fill = 0;     // seconds from the scene change to the last stroke drawn
  int at = 0;          // the longest frame's place, in frames from the scene change (negative: before it)
  double peakMb = 0;   // the process's peak resident memory so far
};

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

double PeakResidentMb() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return double(use.ru_maxrss) / 1024.0;
}

class Visit {
 public:
  Visit(int width, int height, const fs::path& data) {
    log_.SetEcho(false);
    eng::EngineDesc d;
    d.width = width;
    d.height = height;
    d.headless = false;
    d.vsync = false;  // frame times, not the display's pace
    d.dataDir = data;
    e_ = eng::Engine::Create(d, log_);
    if (!e_) return;
    RegisterGameScenes(*e_);
  }
  bool ok() const { return e_ != nullptr; }
  eng::Engine& e() { return *e_; }

  double Frame() {
    auto t0 = Clock::now();
    e_->Frame(kStep);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  eng::Vec2 CentreOf(const std::string& name) {
    eng::RectF r = e_->ScreenRectOf(e_->world().FindAny(name));
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // Taps `name` (or presses the back key for an empty name) and follows the
  // frames until `scene` has been open for two seconds and its strokes are in.
  Change Go(const std::string& label, const std::string& name, const std::string& scene) {
    Change c{label};
    const std::string before = e_->currentScene();
    if (name.empty()) {
      e_->input().Push({eng::InputKind::Back, {}});
    } else {
      eng::Vec2 p = CentreOf(name);
      e_->input().Push({eng::InputKind::PointerDown, p});
      c.longest = std::max(c.longest, Frame());
      c.at = -1000;
      e_->input().Push({eng::InputKind::PointerUp, p});
    }
    int openFor = -1, frames = 0, arrivedAt = 0, longestAt = 0;
    double sinceTap = 0;
    while (frames++ < 60 * 8) {
      const double t = Frame();
      sinceTap += t;
      if (t > c.longest) c.longest = t, longestAt = frames;
      const bool arrived = scene.empty() ? frames > 1 : e_->currentScene() == scene;
      if (arrived && openFor < 0) openFor = 0, sinceTap = 0, arrivedAt = frames;
      if (openFor >= 0 && e_->linesStillToDraw()) c.fill = sinceTap;
      if (openFor >= 0 && ++openFor >= 120 && !e_->linesStillToDraw()) break;
    }
    c.at = c.at == -1000 && longestAt == 0 ? -1000 : longestAt - arrivedAt;
    c.peakMb = PeakResidentMb();
    if (!scene.empty() && e_->currentScene() != scene)
      std::fprintf(stderr, "visit: \"%s\" did not open \"%s\" (still in \"%s\")\n", label.c_str(), scene.c_str(),
                   before.c_str());
    return c;
  }
  // A finger drawing across the drawing area for two seconds: the drawn frames'
  // times; `cpu` gets the process's CPU seconds (all threads) over the drag's
  // frames and over the 180 frames (3 s) after the lift.
  std::vector<double> Draw(std::pair<double, double>* cpu = nullptr) {
    eng::RectF r = e_->ScreenRectOf(e_->world().FindAny("DrawArea"));
    auto at = [&](float f) { return eng::Vec2{r.x + r.w * (0.1f + 0.8f * f), r.y + r.h * (0.3f + 0.4f * f * f)}; };
    std::vector<double> times;
    const double c0 = CpuSeconds();
    e_->input().Push({eng::InputKind::PointerDown, at(0)});
    Frame();
    for (int i = 1; i <= 120; ++i) {
      e_->input().Push({eng::InputKind::PointerMove, at(float(i) / 120)});
      times.push_back(Frame());
    }
    e_->input().Push({eng::InputKind::PointerUp, at(1)});
    const double c1 = CpuSeconds();
    Frames(180);  // the star effect is gone
    if (cpu) *cpu = {c1 - c0, CpuSeconds() - c1};
    return times;
  }

 private:
  eng::Log log_;
  std::unique_ptr<eng::Engine> e_;
};

// The child's snapshot of every picture, as the grid finds it after a painting visit.
void PaintEveryPicture(eng::Engine& e) {
  const int w = 900, h = 700;
  eng::Image frame{e.screenWidth(), e.screenHeight(),
                   std::vector<std::uint8_t>(size_t(e.screenWidth()) * size_t(e.screenHeight()) * 4, 255)};
  for (int y = 0; y < h && y < frame.height; ++y)
    for (int x = 0; x < w && x < frame.width; ++x) {
      std::uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
      p[0] = std::uint8_t(x * 255 / w), p[1] = std::uint8_t(y * 255 / h), p[2] = 128;
    }
  const eng::RectF rect{0, float(frame.height - h), float(w), float(h)};
  eng::Log quiet;
  quiet.SetEcho(false);
  for (int id = 1; id <= 52; ++id) {
    const std::string name = painting_items::ImageNameFor(id);
    ui::SaveSnapshot(e.data(), quiet, name, frame, rect, ui::ThumbnailBoundsFor(name, e.screenWidth(), e.screenHeight()));
  }
}

struct Round {
  double drawn = 0;  // the median drawn frame of the tracing scene while a finger draws
  std::vector<Change> changes;
  std::pair<double, double> tracingCpu, paintingCpu;  // a drag's CPU seconds, and the 3 s after its lift
};

Round OneRound(int width, int height, const fs::path& data) {
  fs::remove_all(data);
  Round round;
  Visit v(width, height, data);
  if (!v.ok()) return round;
  eng::Engine& e = v.e();
  WriteThousandStrokes(e.data(), "a", 8, 5);  // lower-case a: the case switch opens 1,000 strokes
  WriteThousandStrokes(e.data(), "b", 8, 5);  // and so does the next character
  WriteThousandStrokes(e.data(), "BB", 8, 5);
  WriteThousandStrokes(e.data(), "apple", 16, 10);
  e.settings().SetInt(keys::TracingingGameImageId, TGID_A);
  e.LoadSceneNow("MenuScreen");
  v.Frames(90);
  struct Step {
    const char* label;
    std::string tap;  // empty: the back key
    const char* scene;  // empty: the scene stays
    std::function<void()> before = nullptr;
  };
  const Step steps[] = {
      {"main menu -> tracing menu", "TracingButton", "TracingGameMenu"},
      {"tracing menu -> tracing (A)", tracing_items::ImageNameFor(TGID_A), "TracingGame"},
      {"case switch to a (1,000 strokes)", "CaseButton", "", [&] { round.drawn = Median(v.Draw(&round.tracingCpu)); }},
      {"next character b (1,000 strokes)", "NextButton", ""},
      {"tracing -> tracing menu (back key)", "", "TracingGameMenu"},
      {"tracing menu -> main menu", "BackButton", "MenuScreen"},
      {"main menu -> painting grid (unpainted)", "PaintingButton", "PaintingGameMenu"},
      {"painting grid -> apple (1,000 strokes)", "picture_apple", "PaintingGame"},
      {"painting -> painting grid (back)", "BackButton", "PaintingGameMenu", [&] { v.Draw(&round.paintingCpu); }},
      {"painting grid -> main menu", "BackButton", "MenuScreen"},
      {"main menu -> painting grid (52 painted)", "PaintingButton", "PaintingGameMenu", [&] { PaintEveryPicture(e); }},
      {"painting grid -> main menu (back key)", "", "MenuScreen"},
      {"main menu -> matching", "MatchingButton", "MatchingGame"},
      {"matching: easy", "DifficultyEasy", ""},
      {"matching: medium", "DifficultyMedium", ""},
      {"matching: hard", "DifficultyHard", ""},
      {"matching -> main menu (back key)", "", "MenuScreen"},
  };
  for (const Step& step : steps) {
    if (step.before) step.before();
    round.changes.push_back(v.Go(step.label, step.tap, step.scene));
  }
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3, width = 1280, height = 720;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::clamp(std::atoi(argv[i + 1]), 1, 50);
    else if (!std::strcmp(argv[i], "--size") && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
    else return std::fprintf(stderr, "usage: cc-scene-visit [--rounds N] [--size WxH]\n"), 2;
  }
  const fs::path data = fs::temp_directory_path() / ("cc-scene-visit-" + std::to_string(::getpid()));
  std::vector<Round> all;
  for (int r = 0; r < rounds; ++r) all.push_back(OneRound(width, height, data));
  fs::remove_all(data);
  if (all.empty() || all[0].changes.empty()) return std::fprintf(stderr, "visit: no window could be opened\n"), 1;
  std::vector<double> drawn;
  for (const Round& r : all) drawn.push_back(r.drawn * 1e3);
  std::printf("drawn frame (tracing, finger drawing): median %.2f ms over %d rounds (min %.2f, max %.2f)\n",
              Median(drawn), rounds, *std::min_element(drawn.begin(), drawn.end()),
              *std::max_element(drawn.begin(), drawn.end()));
  std::printf("%-42s %28s %10s %10s %8s %8s\n", "scene change", "longest / drawn (min med max)", "longest ms",
              "fill-in s", "at frame", "peak MB");
  for (size_t k = 0; k < all[0].changes.size(); ++k) {
    std::vector<double> ratio, ms, fill, at, peak;
    for (const Round& r : all) {
      if (k >= r.changes.size() || r.drawn <= 0) continue;
      ratio.push_back(r.changes[k].longest / r.drawn);
      ms.push_back(r.changes[k].longest * 1e3);
      fill.push_back(r.changes[k].fill);
      at.push_back(r.changes[k].at);
      peak.push_back(r.changes[k].peakMb);
    }
    std::sort(ratio.begin(), ratio.end());
    std::printf("%-42s %8.2f %8.2f %8.2f   %10.1f %10.2f %8.0f %8.0f\n", all[0].changes[k].name.c_str(),
                ratio.front(), Median(ratio), ratio.back(), Median(ms), Median(fill), Median(at), peak.front());
  }
  for (const char* scene : {"tracing", "painting"}) {
    std::vector<double> drag, after;
    for (const Round& r : all) {
      const auto& c = scene[0] == 't' ? r.tracingCpu : r.paintingCpu;
      drag.push_back(c.first), after.push_back(c.second);
    }
    std::printf("CPU of a 2 s drag (%s): median %.2f s, of the 3 s after its lift %.2f s\n", scene, Median(drag),
                Median(after));
  }
  return 0;
}
