#pragma once
// The content of a sequence (internal): nested tweens and callbacks placed at times on its own
// timeline. Once playing, items are ordered by start time (ties in insertion order) and a move
// along the timeline visits them forwards or backwards so that the latest state wins.
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/tween/TweenRecord.h"

namespace qv {

class SequenceTimeline {
 public:
  // Nested tweens are held in place, so a pass over the timeline reads one contiguous list.
  struct Item {
    double start = 0;
    double end = 0;
    std::optional<TweenRecord> tween;  // or, without one, a callback
    std::function<void()> callback;
  };

  double duration() const { return duration_; }
  const std::vector<Item>& items() const { return items_; }

  void Insert(double at, TweenRecord tween);
  void Append(TweenRecord tween) { Insert(duration_, std::move(tween)); }
  void Join(TweenRecord tween) { Insert(lastStart_, std::move(tween)); }
  void InsertCallback(double at, std::function<void()> callback);
  void AppendInterval(double seconds) { duration_ += seconds; }
  void PrependInterval(double seconds);

  void Begin();
  bool Goto(double time, TweenPlayback& playback);
  void Rewind(TweenPlayback& playback);

 private:
  std::vector<Item> items_;
  double duration_ = 0;
  double lastStart_ = 0;
  double time_ = -std::numeric_limits<double>::infinity();  // before the first item of this pass
};

}  // namespace qv
