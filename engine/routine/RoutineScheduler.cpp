#include "engine/routine/RoutineScheduler.h"

#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace {
// The clock a wait reads when it suspends; set around every run of a routine step.
struct Clock {
  double now = 0.0;
  std::uint64_t frame = 0;
};
Clock& clock() {
  static Clock c;
  return c;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeTime = clock().now + seconds;
  p.wakeAfterFrame = clock().frame;
}

RoutineScheduler::~RoutineScheduler() { clear(); }

bool RoutineScheduler::alive(const Entry& e) const {
  const auto owner = e.owner.lock();
  return owner && owner->activeInHierarchy() && owner->activationEpoch_ == e.epoch;
}

bool RoutineScheduler::run(Entry& e, double now, std::uint64_t frame) {
  clock() = Clock{now, frame};
  e.handle.resume();
  if (e.handle.done()) {
    auto error = e.handle.promise().error;
    e.handle.destroy();
    e.handle = {};
    if (error) std::rethrow_exception(error);
    return false;
  }
  return true;
}

void RoutineScheduler::start(Routine routine, Object& owner, double now, std::uint64_t frame) {
  Entry e{routine.release(), owner.weak_from_this(), owner.activationEpoch_};
  if (!e.handle) return;
  if (!owner.activeInHierarchy()) {
    // A switched-off object runs no routines.
    e.handle.destroy();
    return;
  }
  if (run(e, now, frame)) (resuming_ ? incoming_ : waiting_).push_back(e);
}

void RoutineScheduler::resume(double now, std::uint64_t frame) {
  // Small tolerance so that 0.1 s of 0.02 s frames is five frames despite binary fractions.
  constexpr double kSlack = 1e-6;
  resuming_ = true;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    Entry e = waiting_[i];
    if (!alive(e)) {
      e.handle.destroy();
      continue;
    }
    const auto& p = e.handle.promise();
    const bool due = frame > p.wakeAfterFrame && now + kSlack >= p.wakeTime;
    if (!due) {
      waiting_[keep++] = e;
      continue;
    }
    try {
      if (run(e, now, frame)) waiting_[keep++] = e;
    } catch (...) {
      // Keep the list consistent before the fault reaches the caller, routines started
      // earlier in this pass included, so they resume on time in the next frame.
      for (std::size_t j = i + 1; j < waiting_.size(); ++j) waiting_[keep++] = waiting_[j];
      waiting_.resize(keep);
      finishResume();
      throw;
    }
  }
  waiting_.resize(keep);
  finishResume();
}

void RoutineScheduler::finishResume() {
  resuming_ = false;
  for (auto& e : incoming_) waiting_.push_back(e);
  incoming_.clear();
}

void RoutineScheduler::clear() {
  for (auto& e : waiting_)
    if (e.handle) e.handle.destroy();
  for (auto& e : incoming_)
    if (e.handle) e.handle.destroy();
  waiting_.clear();
  incoming_.clear();
}

}  // namespace engine
