#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/JobQueue.h"

namespace {

eng::JobQueue::Work ImageOf(int width, std::atomic<int>* runs = nullptr) {
  return [width, runs]() -> std::optional<eng::Image> {
    if (runs) ++*runs;
    eng::Image image;
    image.width = width;
    image.height = 1;
    return image;
  };
}

TEST(JobQueue, WithoutThreadsJobsRunInSlicesOfTheBudgetInTheOrderGiven) {
  eng::JobQueue queue(0);
  std::atomic<int> runs{0};
  std::vector<eng::JobQueue::Ticket> tickets;
  for (int i = 1; i <= 5; ++i) tickets.push_back(queue.Push(ImageOf(i, &runs)));
  EXPECT_EQ(queue.RunSlice({.jobs = 2}), 2);
  EXPECT_TRUE(tickets[0].done());
  EXPECT_TRUE(tickets[1].done());
  EXPECT_FALSE(tickets[2].done());
  // A time budget already spent still lets one job through, so the queue moves on.
  double now = 0;
  EXPECT_EQ(queue.RunSlice({.jobs = 10, .seconds = 0.001, .clock = [&] { return now += 1; }}), 1);
  EXPECT_EQ(queue.RunSlice({.jobs = 10}), 2);
  EXPECT_EQ(queue.RunSlice({.jobs = 10}), 0);
  EXPECT_EQ(runs, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tickets[size_t(i)].Take()->width, i + 1);
}

TEST(JobQueue, AResultWantedBeforeItsJobRanIsMadeByTheTakerAndTheJobIsSkipped) {
  eng::JobQueue queue(0);
  std::atomic<int> runs{0};
  auto taken = queue.Push(ImageOf(7, &runs));
  auto cancelled = queue.Push(ImageOf(8, &runs));
  EXPECT_EQ(taken.Take()->width, 7);
  EXPECT_FALSE(taken.Take());  // once per ticket
  cancelled.Cancel();
  queue.RunSlice({.jobs = 10});
  EXPECT_EQ(runs, 1);  // neither ran again in the slice
}

TEST(JobQueue, TakingAJobAWorkerIsStillRunningDoesNotWaitForTheWorker) {
  eng::JobQueue queue(1);
  std::atomic<bool> release{false};
  std::atomic<int> started{0};
  auto slow = queue.Push([&]() -> std::optional<eng::Image> {
    if (started++ == 0)
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    eng::Image image;
    image.width = 3;
    return image;
  });
  while (started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(slow.done());
  EXPECT_EQ(slow.Take()->width, 3);  // made here while the worker is held
  release = true;
  EXPECT_EQ(queue.RunSlice({.jobs = 10}), 0);  // with threads, slices leave the work to the workers
}

TEST(JobQueue, WorkersFinishEveryJobAndTheQueueGoesWithJobsLeft) {
  std::vector<eng::JobQueue::Ticket> tickets;
  {
    eng::JobQueue queue(2);
    for (int i = 1; i <= 20; ++i) tickets.push_back(queue.Push(ImageOf(i)));
    for (int i = 0; i < 20; ++i) {
      while (!tickets[size_t(i)].done()) std::this_thread::yield();
      EXPECT_EQ(tickets[size_t(i)].Take()->width, i + 1);
    }
    for (int i = 0; i < 50; ++i) tickets.push_back(queue.Push(ImageOf(i)));
  }  // dropped with jobs waiting: their tickets still give a result when taken
  EXPECT_TRUE(tickets.back().Take());
}

}  // namespace
