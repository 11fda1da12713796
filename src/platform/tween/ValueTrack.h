/*
 * Moves a value of type T that is reached only through two callbacks. Begin reads the start
 * through the getter unless SetStart has already fixed one, and each Apply blends from that start
 * to the end and hands the result to the setter.
 */
#pragma once
#include <functional>
#include <utility>

#include "platform/tween/TweenTrack.h"
#include "platform/tween/TweenValue.h"

namespace qv {

// A value reached through a getter and a setter (internal to the tween service).
template <typename T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  void Begin() override {
    if (!hasFixedStart_) start_ = get_();
  }

  void Apply(float progress) override { set_(BlendTweenValue(start_, end_, progress)); }

  bool SetStart(const void* value, const std::type_info& type) override {
    if (type != typeid(T)) return false;
    start_ = *static_cast<const T*>(value);
    // From here on Begin skips the getter, so it cannot overwrite this start.
    hasFixedStart_ = true;
    set_(start_);
    return true;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
  bool hasFixedStart_ = false;
};

}  // namespace qv
