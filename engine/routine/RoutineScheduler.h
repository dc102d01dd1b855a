#pragma once
// Keeps the timed routines that wait, and resumes those whose wait is over once per frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Object;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the first step of `routine` now; keeps it if it waits. `owner` ends it when the
  /// object is destroyed or leaves the active hierarchy.
  void start(Routine routine, Object& owner, double now, std::uint64_t frame);
  /// Resumes every routine whose wait is over (in the order they started waiting).
  void resume(double now, std::uint64_t frame);
  /// Ends every routine (scene change).
  void clear();
  /// Number of routines waiting.
  std::size_t size() const { return waiting_.size(); }

 private:
  struct Entry {
    Routine::Handle handle;
    std::weak_ptr<Object> owner;
    std::uint64_t epoch;
  };
  bool alive(const Entry& e) const;
  // Runs the routine until its next wait or its end; true when it waits again.
  bool run(Entry& e, double now, std::uint64_t frame);
  // Ends a resume pass: routines started during it join the waiting list.
  void finishResume();

  std::vector<Entry> waiting_;
  std::vector<Entry> incoming_;  // routines that began waiting while others were resumed
  bool resuming_ = false;
};

}  // namespace engine
