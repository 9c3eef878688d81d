#pragma once
// A request that long work stop early: asked on one thread, checked between steps
// on another. (The standard library of the browser build has no <stop_token>.)
#include <atomic>
#include <memory>

namespace eng {

class StopToken {
 public:
  StopToken() = default;  // never asked
  bool stop_requested() const { return flag_ && flag_->load(std::memory_order_acquire); }

 private:
  friend class StopSource;
  explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

class StopSource {
 public:
  StopToken get_token() const { return StopToken(flag_); }
  void request_stop() { flag_->store(true, std::memory_order_release); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace eng
