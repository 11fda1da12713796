/*
 * Keeps handlers in the order they were added, under ids that are not reused.
 */
#include "online/MulticastCallback.h"

#include <algorithm>

namespace quorvix {

MulticastCallback::HandlerId MulticastCallback::Add(std::function<void()> handler) {
  handlers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void MulticastCallback::Remove(HandlerId id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void MulticastCallback::Invoke() const {
  // Iterating over a copy lets a handler remove itself without invalidating the loop or destroying
  // the function being run.
  auto handlers = handlers_;
  for (const auto& [id, handler] : handlers) {
    if (handler) handler();
  }
}

}  // namespace quorvix
