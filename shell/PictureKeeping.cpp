#include "shell/PictureKeeping.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"

PictureKeeping* PictureKeeping::Find(eng::Engine& e) { return e.kept().Get<PictureKeeping>(); }

PictureKeeping& PictureKeeping::Of(eng::Engine& e) {
  if (PictureKeeping* k = Find(e)) return *k;
  eng::GameObject& o = e.world().Create(kObjectName);
  o.KeepAcrossScenes();
  PictureKeeping& k = o.Add<PictureKeeping>();
  e.kept().Claim(k);
  return k;
}

bool PictureKeeping::running() const { return work_ != nullptr; }

bool PictureKeeping::Begin(PictureKeeper keep) {
  if (work_ || !keep) return false;
  auto work = std::make_shared<Work>();
  Work* w = work.get();  // the thread is joined before the Work goes
  w->thread = std::jthread([w, keep = std::move(keep)](std::stop_token stop) {
    std::string line;
    try {
      line = keep(stop);
    } catch (const std::exception& e) {
      line = std::string("The pictures could not be saved: ") + e.what();
    }
    const std::lock_guard<std::mutex> lock(w->m);
    w->line = std::move(line);
  });
  work_ = std::move(work);
  log_ = &engine().log();
  return true;
}

void PictureKeeping::Update() { Collect(false); }

// The game is ending: the export stops after the picture in hand, and its line
// (which says how far it got) is still logged.
void PictureKeeping::OnSavePoint(SavePoint why) {
  if (why == SavePoint::Quit) Collect(true);
}

void PictureKeeping::OnDestroy() { Collect(true); }

// An engine ended without quitting (a test's) takes its objects with it.
PictureKeeping::~PictureKeeping() {
  if (work_ && work_.use_count() == 1) Collect(true);
}

void PictureKeeping::Collect(bool stopping) {
  if (!work_) return;
  if (stopping) {
    work_->thread.request_stop();
    work_->thread.join();
  }
  std::optional<std::string> line;
  {
    const std::lock_guard<std::mutex> lock(work_->m);
    line = std::move(work_->line);
  }
  if (!line) return;
  work_.reset();  // its thread has ended: this joins at once
  std::string logged = *line;
  std::replace(logged.begin(), logged.end(), '\n', ' ');
  if (log_) log_->Line("ExportButton: " + logged);
  shown_ = std::move(line);
}

std::optional<std::string> PictureKeeping::TakeResult() { return std::exchange(shown_, std::nullopt); }
