#pragma once
// The one queue of background work (decoding pictures ahead of the frame that
// draws them). Jobs run in the order they were given:
//  - with threads, on `threads` workers, below the drawing thread;
//  - with none (a browser page, the headless game), in slices between frames:
//    RunSlice takes up to a budget of jobs, and of seconds where a clock is given.
// A job touches nothing shared: it gets its own copies. Nobody ever waits for a
// job: a result wanted before its job has run is made by the one who wants it
// (Ticket::Take), so the main thread never blocks on a worker.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Image.h"

namespace eng {

// How a one-off piece of work of its own starts (a worker reading thumbnails):
// on a thread of its own where there are threads; where there are none, where
// its result is first asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kOwnThread = std::launch::deferred;
#else
inline constexpr std::launch kOwnThread = std::launch::async;
#endif

struct JobBudget {
  int jobs = 1;         // at most this many jobs per slice, at least one when any waits
  double seconds = 0;   // > 0: also stop once this long has gone (with `clock`)
  std::function<double()> clock;  // seconds, for the time budget; none: jobs only
};

class JobQueue {
 public:
  using Work = std::function<std::optional<Image>()>;
  struct Job;  // shared by the queue and the ticket

  // What a pushed job gives, read on the thread that pushed it.
  class Ticket {
   public:
    Ticket() = default;
    bool valid() const { return bool(job_); }
    bool done() const;  // its result is ready to take without doing any work
    // The result; a job still waiting or running is done here, now, instead
    // (the worker's later result is dropped). Once per ticket; nullopt after.
    std::optional<Image> Take();
    // Not wanted any more: a job not started is skipped.
    void Cancel();

   private:
    friend class JobQueue;
    explicit Ticket(std::shared_ptr<Job> job) : job_(std::move(job)) {}
    std::shared_ptr<Job> job_;
  };

  explicit JobQueue(unsigned threads);
  ~JobQueue();  // jobs not started are dropped; running ones are waited for
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  unsigned threads() const { return size_; }
  Ticket Push(Work work);
  // Without threads: runs waiting jobs within `budget`; the number run. With
  // threads it does nothing (the workers take them).
  int RunSlice(const JobBudget& budget);
  std::size_t waiting() const;

 private:
  static void Run(Job& job);
  void WorkerLoop();

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  unsigned size_ = 0;
  std::vector<std::thread> workers_;  // started with the first jobs
};

}  // namespace eng
