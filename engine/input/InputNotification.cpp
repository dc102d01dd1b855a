/*
 * Keeps handlers in subscription order and calls them in turn, while letting them alter the list
 * as it is walked. During a dispatch a removal only empties the entry, so indices stay put, and
 * the outermost dispatch erases the empty entries at its end.
 */
#include "engine/input/InputNotification.h"

#include <algorithm>

namespace engine {

namespace {
// Shared by all notifications, so an id from one never matches a handler in another.
InputNotification::HandlerId g_nextId = 1;
}

InputNotification::HandlerId InputNotification::subscribe(Handler handler, const void* owner) {
  const HandlerId id = g_nextId++;
  entries_.push_back(Entry{id, owner, std::make_shared<Handler>(std::move(handler))});
  return id;
}

void InputNotification::remove(std::vector<Entry>::iterator it) {
  if (depth_ > 0) {
    it->handler.reset();
    dirty_ = true;
  } else {
    entries_.erase(it);
  }
}

bool InputNotification::unsubscribe(HandlerId id) {
  // An entry already emptied during this dispatch counts as gone, so a second unsubscribe returns
  // false.
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& e) { return e.id == id && e.handler; });
  if (it == entries_.end()) return false;
  remove(it);
  return true;
}

int InputNotification::unsubscribeOwner(const void* owner) {
  int n = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A null owner matches the handlers subscribed without one.
    if (it->owner == owner && it->handler) {
      ++n;
      if (depth_ > 0) {
        remove(it);
        ++it;
      } else {
        it = entries_.erase(it);
      }
    } else {
      ++it;
    }
  }
  return n;
}

std::size_t InputNotification::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handler != nullptr; }));
}

bool InputNotification::dispatch(const CallbackContext& context, const std::weak_ptr<void>& alive) {
  ++depth_;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Hold the handler while it runs: it may unsubscribe itself or destroy the whole action.
    std::shared_ptr<Handler> h = entries_[i].handler;
    if (!h) continue;
    (*h)(context);
    // Checked before any member is touched again; depth_ is left alone because it died with the
    // action.
    if (alive.expired()) return false;
  }
  if (--depth_ == 0 && dirty_) {
    dirty_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
  }
  return true;
}

}  // namespace engine
