#pragma once
// A callback without arguments that several components listen to; they add a handler and remove it
// with the id they were given (when disabled, for instance).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quorvix {

class MulticastCallback {
 public:
  using HandlerId = uint64_t;

  HandlerId Add(std::function<void()> handler);
  void Remove(HandlerId id);
  // Handlers added or removed by a handler take effect from the next invocation.
  void Invoke() const;
  bool Empty() const { return handlers_.empty(); }

 private:
  std::vector<std::pair<HandlerId, std::function<void()>>> handlers_;
  HandlerId nextId_ = 1;
};

}  // namespace quorvix
