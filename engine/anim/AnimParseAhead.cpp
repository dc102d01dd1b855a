/*
 * One worker thread takes names from a queue and collects the parsed controllers in the same
 * order, with one mutex guarding what the threads share.
 */
#include "engine/anim/AnimParseAhead.h"

#include "engine/anim/AnimControllerLibrary.h"

namespace engine {

AnimParseAhead::~AnimParseAhead() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropQueued_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AnimParseAhead::add(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    if (closed_ || !named_.insert(name).second) return;
    queue_.push_back(name);
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

std::vector<std::pair<std::string, std::shared_ptr<const AnimController>>> AnimParseAhead::finish() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // The worker has ended by now, so done_ can be moved out without the lock.
  return std::move(done_);
}

void AnimParseAhead::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queue_.empty() || closed_; });
    // Closing alone still lets the queue run empty; only the destructor sets dropQueued_ to cut it
    // short.
    if (queue_.empty() || dropQueued_) return;
    const std::string name = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked while reading and parsing, so add() does not wait for a file.
    lock.unlock();
    auto controller = AnimControllerLibrary::parseAhead(name);
    lock.lock();
    done_.emplace_back(name, std::move(controller));
  }
}

}  // namespace engine
