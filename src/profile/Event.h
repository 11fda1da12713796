#pragma once
// A list of listeners called with the same arguments. Listeners may subscribe or unsubscribe
// while it is being raised; those changes apply from the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quorvix {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  ListenerId Subscribe(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }

  void Unsubscribe(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
      if (listener) listener(args...);
    }
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace quorvix
