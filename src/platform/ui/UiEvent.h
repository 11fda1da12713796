#pragma once
// A list of listeners called in the order they were added. Listeners added in code capture the
// state of the object they were added for, so a copy made by Instantiate starts without them.
#include <functional>
#include <utility>
#include <vector>

namespace qv {

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  // The id removes the listener again.
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }

  // Listeners may add or remove listeners; the ones present when Invoke began are called.
  void Invoke(Args... args) {
    std::vector<Entry> calling = listeners_;
    for (const Entry& entry : calling) entry.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace qv
