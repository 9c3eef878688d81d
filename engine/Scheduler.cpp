/*
 * Keeps three lists, of coroutine sequences, delayed calls and tweens, and advances them when the
 * engine calls the Run methods. The first two are measured against the time and frame last given
 * to SetClock, tweens by the step passed in. Stopping or dropping an entry only sets its dead
 * flag; Sweep, at the end of each Run method, frees and erases it. Callbacks may therefore add or
 * stop entries while a loop is running: indices stay valid, though references may not, since an
 * append can reallocate a vector.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double kTimeSlack = 1e-6;  // absorbs rounding in the summed frame times
}

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The halves meet at 0.5 and mirror each other: 0.25 gives 2 * 0.0625 = 0.125, and 0.75 gives
    // 1 - 0.125 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
  }
  return t;
}

Scheduler::~Scheduler() {
  for (auto& s : sequences_)
    if (s.handle) s.handle.destroy();
}

void Scheduler::Start(ObjectId owner, std::uint64_t uid, Task task) {
  Task::Handle h = task.Release();
  if (!h) return;
  // Stored before it first runs, because Resume finds the sequence again by its index in this
  // vector.
  sequences_.push_back({owner, uid, h, 0, frame_, false});
  Resume(sequences_.back());
}

void Scheduler::Resume(Sequence& s) {
  Task::Handle h = s.handle;
  size_t index = size_t(&s - sequences_.data());
  h.resume();  // may start or stop sequences; `s` may have moved
  Sequence& after = sequences_[index];
  if (h.done()) {
    // The finished coroutine's frame, and the error in its promise, last until Sweep destroys the
    // handle. An exception is logged and goes no further, so other sequences still run.
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        log_.Warn(std::string("A timed sequence failed: ") + e.what());
      } catch (...) {
        log_.Warn("A timed sequence failed");
      }
    }
    after.dead = true;
    return;
  }
  Schedule(after);
}

void Scheduler::Schedule(Sequence& s) {
  const WaitRequest& w = s.handle.promise().wait;
  // RunTimed skips a sequence stamped with the current frame, so a wait of 0 seconds still lasts
  // until the next frame.
  s.frameStarted = frame_;
  s.resumeAt = w.kind == WaitKind::Seconds ? now_ + w.seconds : now_;
}

// Marks only: a sequence may stop itself, and destroying a coroutine while it runs is undefined
// behaviour.
void Scheduler::StopAll(std::uint64_t uid) {
  for (auto& s : sequences_)
    if (s.uid == uid) s.dead = true;
}

size_t Scheduler::RunningCount(std::uint64_t uid) const {
  return size_t(std::count_if(sequences_.begin(), sequences_.end(),
                              [uid](const Sequence& s) { return s.uid == uid && !s.dead; }));
}

void Scheduler::Invoke(ObjectId owner, std::uint64_t uid, std::string name, double delay,
                       std::function<void()> fn) {
  delayed_.push_back({owner, uid, std::move(name), now_ + std::max(0.0, delay), std::move(fn), false});
  delayedFrames_.push_back(frame_);
}

void Scheduler::CancelInvoke(std::uint64_t uid, const std::string& name) {
  for (auto& d : delayed_)
    if (d.uid == uid && (name.empty() || d.name == name)) d.dead = true;
}

bool Scheduler::IsInvoking(std::uint64_t uid, const std::string& name) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return !d.dead && d.uid == uid && (name.empty() || d.name == name);
  });
}

void Scheduler::Tween(ObjectId owner, TweenDesc desc) {
  tweens_.push_back({owner, std::move(desc), 0, frame_, false});
}

size_t Scheduler::TweenCount(ObjectId owner) const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                              [owner](const ActiveTween& t) { return t.owner == owner && !t.dead; }));
}

void Scheduler::RunTimed() {
  const size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    Sequence& s = sequences_[i];
    if (s.dead || s.frameStarted >= frame_) continue;
    WaitKind kind = s.handle.promise().wait.kind;
    bool due = kind == WaitKind::NextFrame || kind == WaitKind::None ||
               (kind == WaitKind::Seconds && now_ + kTimeSlack >= s.resumeAt);
    if (due) Resume(s);
  }
  const size_t m = delayed_.size();
  for (size_t i = 0; i < m; ++i) {
    if (delayed_[i].dead || delayedFrames_[i] >= frame_ || now_ + kTimeSlack < delayed_[i].at) continue;
    // Marked dead before the call, so IsInvoking no longer counts it; fn is moved out because it
    // may call Invoke and reallocate delayed_.
    delayed_[i].dead = true;
    auto fn = std::move(delayed_[i].fn);
    fn();
  }
  Sweep();
}

void Scheduler::RunTweens(float dt) {
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    if (tweens_[i].dead || tweens_[i].frameStarted >= frame_) continue;
    ActiveTween& t = tweens_[i];
    t.elapsed += dt;
    float k = t.desc.duration <= 0 ? 1.f : std::min(1.f, t.elapsed / t.desc.duration);
    // From 0 to 10 over 0.5 s with OutQuad, at 0.25 s: k is 0.5, the ease gives 0.75 and v is 7.5.
    // At the end v is exactly `to`, free of rounding.
    float v = k >= 1 ? t.desc.to : t.desc.from + (t.desc.to - t.desc.from) * ApplyEase(t.desc.ease, k);
    if (k >= 1) t.dead = true;
    // Copied, since a callback that starts a tween may reallocate tweens_ and leave `t` dangling.
    auto onUpdate = t.desc.onUpdate;
    auto onComplete = k >= 1 ? t.desc.onComplete : nullptr;
    if (onUpdate) onUpdate(v);
    if (onComplete) onComplete();
  }
  Sweep();
}

void Scheduler::RunEndOfFrame() {
  const size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    Sequence& s = sequences_[i];
    if (s.dead || s.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
    Resume(s);  // each index once: a new wait for the end of frame means the next frame's
  }
  Sweep();
}

bool Scheduler::WaitingForEndOfFrame() const {
  for (const Sequence& s : sequences_)
    if (!s.dead && s.handle.promise().wait.kind == WaitKind::EndOfFrame) return true;
  return false;
}

void Scheduler::DropObject(ObjectId id) {
  for (auto& s : sequences_)
    if (s.owner == id) s.dead = true;
  for (auto& d : delayed_)
    if (d.owner == id) d.dead = true;
  for (auto& t : tweens_)
    if (t.owner == id || t.desc.target == id) t.dead = true;
}

void Scheduler::StopSequencesOf(ObjectId id) {
  for (auto& s : sequences_)
    if (s.owner == id) s.dead = true;
}

void Scheduler::Sweep() {
  for (auto& s : sequences_)
    if (s.dead && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  std::erase_if(sequences_, [](const Sequence& s) { return s.dead; });
  // Backwards, so an erase shifts only entries already checked; both vectors lose the same index
  // and stay paired.
  for (size_t i = delayed_.size(); i-- > 0;)
    if (delayed_[i].dead) {
      delayed_.erase(delayed_.begin() + long(i));
      delayedFrames_.erase(delayedFrames_.begin() + long(i));
    }
  std::erase_if(tweens_, [](const ActiveTween& t) { return t.dead; });
}

}  // namespace eng
