#include "engine/DecodePool.h"

#include <system_error>

#include <SDL.h>

namespace eng {

DecodePool::DecodePool(unsigned threads) : size_(threads == 0 ? 1 : threads) {}

DecodePool::~DecodePool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();  // their futures report a broken promise; nobody is left to read them
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

DecodePool::Result DecodePool::Run(Job job, std::shared_ptr<std::atomic<bool>> wanted) {
  Task task{std::move(job), std::move(wanted), {}};
  Result result = task.done.get_future().share();
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
  if (threads_.size() < size_) {
    try {
      threads_.emplace_back(&DecodePool::Work, this);
    } catch (const std::system_error&) {
      if (threads_.empty()) {  // no thread at all: the job runs where its result is read
        Task now = std::move(queue_.back());
        queue_.pop_back();
        return std::async(std::launch::deferred, [t = std::make_shared<Task>(std::move(now))] {
                 return t->wanted && !*t->wanted ? std::nullopt : t->job();
               }).share();
      }
    }
  }
  ready_.notify_one();
  return result;
}

// Below the drawing thread: on a machine of two cores a frame being drawn is not
// slowed by pictures of frames still to come.
void DecodePool::Work() {
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    if (task.wanted && !*task.wanted) {
      task.done.set_value(std::nullopt);
      continue;
    }
    try {
      task.done.set_value(task.job());
    } catch (...) {
      task.done.set_exception(std::current_exception());
    }
  }
}

}  // namespace eng
