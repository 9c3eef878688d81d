#include "engine/JobQueue.h"

#include <system_error>

#include <SDL.h>

namespace eng {

enum class JobState { Waiting, Running, Done, Taken };

struct JobQueue::Job {
  std::mutex mutex;
  JobState state = JobState::Waiting;
  JobQueue::Work work;
  std::optional<Image> result;
};

bool JobQueue::Ticket::done() const {
  if (!job_) return false;
  std::lock_guard lock(job_->mutex);
  return job_->state == JobState::Done;
}

std::optional<Image> JobQueue::Ticket::Take() {
  if (!job_) return std::nullopt;
  std::shared_ptr<Job> job = std::move(job_);
  Work work;
  {
    std::lock_guard lock(job->mutex);
    if (job->state == JobState::Done) {
      job->state = JobState::Taken;
      return std::move(job->result);
    }
    if (job->state == JobState::Taken) return std::nullopt;
    job->state = JobState::Taken;  // a worker that finishes it later keeps nothing
    work = job->work;              // a copy: a worker may be calling it this moment
  }
  try {
    return work ? work() : std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

void JobQueue::Ticket::Cancel() {
  if (!job_) return;
  {
    std::lock_guard lock(job_->mutex);
    job_->state = JobState::Taken;
  }
  job_.reset();
}

JobQueue::JobQueue(unsigned threads) : size_(threads) {}

JobQueue::~JobQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  ready_.notify_all();
  for (std::thread& t : workers_) t.join();
}

JobQueue::Ticket JobQueue::Push(JobQueue::Work work) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  std::lock_guard lock(mutex_);
  queue_.push_back(job);
  if (workers_.size() < size_) {
    try {
      workers_.emplace_back(&JobQueue::WorkerLoop, this);
    } catch (const std::system_error&) {
      if (workers_.empty()) size_ = 0;  // no thread to be had: slices between frames instead
    }
  }
  ready_.notify_one();
  return Ticket(job);
}

std::size_t JobQueue::waiting() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// Runs a job unless it was taken or cancelled meanwhile; its result is kept only
// if nobody took the job while it ran.
void JobQueue::Run(Job& job) {
  {
    std::lock_guard lock(job.mutex);
    if (job.state != JobState::Waiting) return;
    job.state = JobState::Running;
  }
  std::optional<Image> result;
  try {
    result = job.work();
  } catch (...) {
    result.reset();
  }
  std::lock_guard lock(job.mutex);
  if (job.state != JobState::Running) return;
  job.result = std::move(result);
  job.state = JobState::Done;
}

int JobQueue::RunSlice(const JobBudget& budget) {
  if (size_ > 0) return 0;
  const bool timed = budget.seconds > 0 && budget.clock;
  const double start = timed ? budget.clock() : 0;
  int ran = 0;
  while (ran < budget.jobs) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) break;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    Run(*job);
    ++ran;
    if (timed && budget.clock() - start >= budget.seconds) break;
  }
  return ran;
}

// Below the drawing thread: on a machine of two cores a frame being drawn is not
// slowed by pictures of frames still to come.
void JobQueue::WorkerLoop() {
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    Run(*job);
  }
}

}  // namespace eng
