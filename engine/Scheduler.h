#pragma once
// Everything that happens later: timed sequences (coroutines), delayed calls by
// name and value tweens. Each belongs to an owner component on an object; when
// the object is destroyed (or, for sequences, hidden) its entries are dropped, so
// nothing ever runs against an object that is gone. Time is handed in by the
// engine; nothing here reads a clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Task.h"

namespace eng {

enum class Ease { Linear, OutQuad, InOutQuad, OutCubic };
float ApplyEase(Ease ease, float t);

struct TweenDesc {
  float from = 0;
  float to = 1;
  float duration = 1;  // seconds; 0 or less jumps to the end on the first step
  Ease ease = Ease::OutCubic;
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;
  // The object the tween moves, if not its owner: the tween dies with it too.
  ObjectId target;
};

class Scheduler {
 public:
  explicit Scheduler(Log& log) : log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void SetClock(double now, std::uint64_t frame) { now_ = now; frame_ = frame; }

  // Runs the sequence at once up to its first wait.
  void Start(ObjectId owner, std::uint64_t ownerUid, Task task);
  void StopAll(std::uint64_t ownerUid);
  size_t RunningCount(std::uint64_t ownerUid) const;

  void Invoke(ObjectId owner, std::uint64_t ownerUid, std::string name, double delay,
              std::function<void()> fn);
  void CancelInvoke(std::uint64_t ownerUid, const std::string& name);  // empty name: all
  bool IsInvoking(std::uint64_t ownerUid, const std::string& name) const;

  void Tween(ObjectId owner, TweenDesc desc);
  size_t TweenCount(ObjectId owner) const;

  // The engine's fixed points in the frame.
  void RunTimed();       // sequences waiting seconds or a frame, then delayed calls
  void RunTweens(float dt);
  void RunEndOfFrame();  // sequences waiting for the end of the frame
  bool WaitingForEndOfFrame() const;  // some sequence is (it may read the screen back)

  void DropObject(ObjectId id);          // object destroyed: everything it owns
  void StopSequencesOf(ObjectId id);     // object hidden: its sequences

 private:
  struct Sequence {
    ObjectId owner;
    std::uint64_t uid;
    Task::Handle handle;
    double resumeAt = 0;
    std::uint64_t frameStarted = 0;
    bool dead = false;
  };
  struct Delayed {
    ObjectId owner;
    std::uint64_t uid;
    std::string name;
    double at;
    std::function<void()> fn;
    bool dead = false;
  };
  struct ActiveTween {
    ObjectId owner;
    TweenDesc desc;
    float elapsed = 0;
    std::uint64_t frameStarted = 0;
    bool dead = false;
  };
  void Resume(Sequence& s);
  void Schedule(Sequence& s);
  void Sweep();

  Log& log_;
  double now_ = 0;
  std::uint64_t frame_ = 0;
  std::vector<Sequence> sequences_;
  std::vector<Delayed> delayed_;
  std::vector<std::uint64_t> delayedFrames_;  // frame each delayed call was made in
  std::vector<ActiveTween> tweens_;
};

}  // namespace eng
