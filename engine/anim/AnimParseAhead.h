#pragma once
// Animation controllers read and parsed on a thread of their own as their names come in, so a
// scene's controllers are ready by its build: the scene's parse names them as it compiles its
// fields, long before it is done.
//
//   AnimParseAhead ahead;
//   ahead.add("kid");  // any thread, any number of times
//   for (auto& [name, controller] : ahead.finish()) AnimControllerLibrary::adopt(name, controller);

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/anim/AnimController.h"

namespace engine {

class AnimParseAhead {
 public:
  AnimParseAhead() = default;
  /// Waits for the parse under way; names still queued are dropped.
  ~AnimParseAhead();
  AnimParseAhead(const AnimParseAhead&) = delete;
  AnimParseAhead& operator=(const AnimParseAhead&) = delete;

  /// Queues the controller called `name` (once, however often it is named); the thread starts
  /// with the first name.
  void add(const std::string& name);
  /// Waits until every queued controller is parsed and gives them, in the order named, with
  /// what AnimControllerLibrary::parseAhead gave for each (null for a missing or broken one).
  /// Names added afterwards are ignored.
  std::vector<std::pair<std::string, std::shared_ptr<const AnimController>>> finish();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  std::set<std::string> named_;
  std::vector<std::pair<std::string, std::shared_ptr<const AnimController>>> done_;
  bool closed_ = false;  // finish() was called or the object is going
  bool dropQueued_ = false;
  std::thread thread_;
};

}  // namespace engine
