#pragma once
// Loads by name, ahead of need, on a thread of their own: the queue behind the sound and sprite
// preloading. Names are loaded one after another in the order given; each result waits, keyed
// by its name, until its owner takes it. Taking a name that is loading waits for it; taking one
// not yet begun drops it from the queue, so the owner loads it at once itself rather than wait
// for its turn. What a load gives is the same whichever thread runs it.
//
//   BackgroundLoads<Files> loads([this](const std::string& name) { return read(name); });
//   loads.add(names, [&](const std::string& name) { return cache_.count(name) > 0; });
//   std::optional<Files> files = loads.take(name);  // nullopt: load it here
//
// The load function runs on the worker without any lock held, so it must only touch what is
// safe from another thread. stop() (and the destructor) end the work and join the thread.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

template <class Result>
class BackgroundLoads {
 public:
  /// Makes a result from a name; runs on the worker thread.
  using LoadFn = std::function<Result(const std::string& name)>;

  /// `load` makes each result; `threadEnd`, when given, runs last on the worker before it ends
  /// (per-thread state of a library to free). No thread starts until add() has work.
  explicit BackgroundLoads(LoadFn load, std::function<void()> threadEnd = {})
      : load_(std::move(load)), threadEnd_(std::move(threadEnd)) {}
  ~BackgroundLoads() { stop(); }
  BackgroundLoads(const BackgroundLoads&) = delete;
  BackgroundLoads& operator=(const BackgroundLoads&) = delete;

  /// Queues the names of `names`, in order, skipping empty ones, ones already added and not yet
  /// taken, and ones `known` says the owner has already (called here, on the caller's thread).
  /// Starts the worker when there is work. Does nothing once stopped.
  template <class Known>
  void add(const std::vector<std::string>& names, Known&& known) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return;
    for (const std::string& name : names) {
      if (name.empty() || results_.count(name) || known(name)) continue;
      results_.emplace(name, std::nullopt);
      queue_.push_back(name);
    }
    if (!worker_.joinable() && !queue_.empty()) worker_ = std::thread([this] { work(); });
    changed_.notify_all();
  }

  /// True when `name` was added and has not been taken yet (waiting, loading or done).
  bool holds(std::string_view name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return results_.find(name) != results_.end();
  }

  /// The result of `name`, waiting while it loads. Nullopt when it was never added (or was
  /// taken already), and when it had not begun: then it is dropped and the caller loads it.
  std::optional<Result> take(std::string_view name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = results_.find(name);
    if (it == results_.end()) return std::nullopt;
    if (auto queued = std::find(queue_.begin(), queue_.end(), name); queued != queue_.end()) {
      queue_.erase(queued);
      results_.erase(it);
      return std::nullopt;
    }
    changed_.wait(lock, [&] { return it->second.has_value(); });
    std::optional<Result> out = std::move(it->second);
    results_.erase(it);
    return out;
  }

  /// Waits until no name is queued or loading (results not taken yet do not count), or until
  /// `deadline`, whichever comes first. True when nothing is left to load.
  bool waitIdle(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return queue_.empty() && !loading_; });
  }

  /// Takes up to `most` results that are done, in name order, without waiting.
  std::vector<std::pair<std::string, Result>> takeReady(int most) {
    std::vector<std::pair<std::string, Result>> ready;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = results_.begin(); it != results_.end() && static_cast<int>(ready.size()) < most;) {
      if (!it->second) {
        ++it;
        continue;
      }
      ready.emplace_back(it->first, std::move(*it->second));
      it = results_.erase(it);
    }
    return ready;
  }

  /// Every result added and not taken, in name order, waiting for those queued or loading.
  /// Empty once stopped.
  std::vector<std::pair<std::string, Result>> takeAll() {
    std::vector<std::pair<std::string, Result>> all;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] {
      const auto done = [](const auto& r) { return r.second.has_value(); };
      return stopped_ || std::all_of(results_.begin(), results_.end(), done);
    });
    if (stopped_) return all;
    for (auto& [name, result] : results_) all.emplace_back(name, std::move(*result));
    results_.clear();
    return all;
  }

  /// Ends the work: what has not begun is dropped, the load under way is waited for, and every
  /// result not taken is destroyed here, on the caller's thread. Later adds do nothing.
  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
      queue_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    results_.clear();
  }

 private:
  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopped_ || !queue_.empty(); });
      if (stopped_) break;
      const std::string name = std::move(queue_.front());
      queue_.pop_front();
      loading_ = true;
      lock.unlock();
      Result result = load_(name);
      lock.lock();
      loading_ = false;
      if (auto it = results_.find(name); it != results_.end()) it->second = std::move(result);
      changed_.notify_all();
    }
    lock.unlock();
    if (threadEnd_) threadEnd_();
  }

  LoadFn load_;
  std::function<void()> threadEnd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;  // not begun yet, in order
  // Every name added and not taken: empty while waiting or loading, then its result.
  std::map<std::string, std::optional<Result>, std::less<>> results_;
  bool stopped_ = false;
  bool loading_ = false;  // the worker is running load_ outside the lock
  std::thread worker_;
};

}  // namespace engine
