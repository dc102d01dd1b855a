#pragma once
// One notification of an action (started, performed or canceled): a list of handlers called in
// the order they subscribed. Handlers may subscribe, unsubscribe (themselves too), disable or
// destroy the action that calls them; the rest of the dispatch copes with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/CallbackContext.h"

namespace engine {

class InputNotification {
 public:
  using Handler = std::function<void(const CallbackContext&)>;
  /// Names one subscription; unique for the whole run, never 0.
  using HandlerId = std::uint64_t;

  InputNotification() = default;
  InputNotification(const InputNotification&) = delete;
  InputNotification& operator=(const InputNotification&) = delete;

  /// Adds a handler, called for every later notification until unsubscribed. `owner` tags it
  /// so that unsubscribeOwner can take back everything one receiver subscribed. A handler
  /// added during a dispatch is first called by the next one.
  HandlerId subscribe(Handler handler, const void* owner = nullptr);
  /// Removes one handler; false if it was not subscribed here. Takes effect at once, also
  /// within a running dispatch.
  bool unsubscribe(HandlerId id);
  /// Removes every handler subscribed with this owner; returns how many.
  int unsubscribeOwner(const void* owner);
  /// Number of subscribed handlers.
  std::size_t count() const;

 private:
  friend class InputAction;
  struct Entry {
    HandlerId id;
    const void* owner;
    std::shared_ptr<Handler> handler;  // null once removed during a dispatch
  };

  // Calls every handler. Returns false as soon as `alive` expires: the action (and this
  // notification with it) was destroyed by a handler, so nothing of it may be touched.
  bool dispatch(const CallbackContext& context, const std::weak_ptr<void>& alive);
  void remove(std::vector<Entry>::iterator it);

  std::vector<Entry> entries_;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
