#pragma once
// A few worker threads that decode pictures ahead of the frame that draws them.
// Jobs run in the order they were given, at most `threads` at a time, so a
// scene that asks for fifty pictures at once never holds more than a few of
// them at full size. A job touches nothing shared: it gets its own copies.
// What a job gives is read through its future; when and on which thread it ran
// never shows, because the frame that takes the result is fixed by the caller.
#include <atomic>
#include <condition_variable>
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

class DecodePool {
 public:
  using Result = std::shared_future<std::optional<Image>>;
  using Job = std::function<std::optional<Image>()>;

  explicit DecodePool(unsigned threads);
  ~DecodePool();  // jobs not started are dropped; running ones are waited for
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  // Queues `job`. Clearing `*wanted` before the job starts skips it (it gives nullopt).
  Result Run(Job job, std::shared_ptr<std::atomic<bool>> wanted);

 private:
  struct Task {
    Job job;
    std::shared_ptr<std::atomic<bool>> wanted;
    std::promise<std::optional<Image>> done;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  unsigned size_ = 0;
  std::vector<std::thread> threads_;  // started with the first job
};

}  // namespace eng
