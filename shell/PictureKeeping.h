#pragma once
// The export a parent started from the settings pane, on a worker thread of its
// own that outlives the pane: leaving the menu never waits for it. It lives on a
// kept object, made at the first export of a run; when the worker is done, its
// result line is logged on the main thread (whatever scene is showing) and held
// for the pane to show. When the game ends first, the export is asked to stop
// after the picture it is writing, and its line says so.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/Log.h"

// Keeps the pictures and returns the one line that says what it did. It is given
// the data folder, the assets folder and the screen, must not touch the engine,
// and stops early (saying so) once `stop` is asked.
using PictureKeeper = std::function<std::string(std::stop_token stop)>;

class PictureKeeping : public eng::Component {
  CC_COMPONENT(PictureKeeping)
 public:
  static constexpr const char* kObjectName = "PictureKeeping";
  // The run's keeper, made (and kept across scenes) the first time it is asked for.
  static PictureKeeping& Of(eng::Engine& e);
  static PictureKeeping* Find(eng::Engine& e);

  // Starts `keep` on the worker; false (nothing started) while one is running.
  bool Begin(PictureKeeper keep);
  bool running() const;
  // The line of the last export that ended, once: for the pane to show.
  std::optional<std::string> TakeResult();
  bool hasResult() const { return shown_.has_value(); }

  void Update() override;
  void OnSavePoint(SavePoint why) override;
  void OnDestroy() override;
  ~PictureKeeping() override;

 private:
  struct Work {
    std::mutex m;
    std::optional<std::string> line;  // set by the worker when it ends
    std::jthread thread;              // last: joined before the rest goes
  };
  void Collect(bool stopping);

  // Shared by copies, of which a kept service has none; the worker is joined when
  // the last goes.
  std::shared_ptr<Work> work_;
  std::optional<std::string> shown_;
  eng::Log* log_ = nullptr;  // the game's, which outlives the engine and this
};
