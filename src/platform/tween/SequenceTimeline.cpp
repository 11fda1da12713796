/*
 * Plays a list of timed tweens and callbacks by jumping between times. The building calls keep the
 * total duration and the last tween's start. Begin must sort the items before the first Goto,
 * which compares the new time with the one left by the previous call. Rewind clears that time for
 * a fresh pass.
 */
#include "platform/tween/SequenceTimeline.h"

#include <algorithm>

#include "platform/tween/TweenRecord.h"

namespace qv {

void SequenceTimeline::Insert(double at, TweenRecord tween) {
  double end = at + tween.FullDuration();
  items_.push_back({at, end, std::move(tween), {}});
  lastStart_ = at;
  duration_ = std::max(duration_, end);
}

// Leaves lastStart_ alone, so a Join after it still lines up with the last tween.
void SequenceTimeline::InsertCallback(double at, std::function<void()> callback) {
  items_.push_back({at, at, std::nullopt, std::move(callback)});
  duration_ = std::max(duration_, at);
}

void SequenceTimeline::PrependInterval(double seconds) {
  duration_ += seconds;
  lastStart_ += seconds;
  for (Item& item : items_) {
    item.start += seconds;
    item.end = item.tween ? item.start + item.tween->FullDuration() : item.start;
    duration_ = std::max(duration_, item.end);
  }
}

void SequenceTimeline::Begin() {
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

bool SequenceTimeline::Goto(double time, TweenPlayback& playback) {
  const double from = time_;
  time_ = time;
  auto visit = [&](Item& item) {
    if (!item.tween) {
      // The time being left does not count: a callback at 1.0 fires on a move from 0.8 to 1.0, but
      // not again from 1.0 to 1.3.
      bool crossed =
          time >= from ? (from < item.start && item.start <= time) : (time <= item.start && item.start < from);
      return !crossed || playback.Fire(item.callback);
    }
    TweenRecord& tween = *item.tween;
    if (!tween.started && time < item.start) return true;
    // The end as Insert computed it, so a tween ending with the timeline lands exactly.
    double local = time >= item.end ? tween.FullDuration() : std::max(time - item.start, 0.0);
    // An unchanged local time is skipped, which spares a tween already at its end another write
    // and onUpdate.
    if (tween.started && local == tween.position) return true;
    return tween.Seek(local, playback);
  };
  if (time >= from) {
    for (Item& item : items_) {
      if (!visit(item)) return false;
    }
  } else {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (!visit(*it)) return false;
    }
  }
  return true;
}

void SequenceTimeline::Rewind(TweenPlayback& playback) {
  bool wasSilent = playback.silent;
  playback.silent = true;
  // Latest first, so where two tweens drive the same value the earlier one's start value is
  // written last.
  for (auto it = items_.rbegin(); it != items_.rend() && !playback.targetLost; ++it) {
    if (it->tween) it->tween->Rewind(playback);
  }
  playback.silent = wasSilent;
  time_ = -std::numeric_limits<double>::infinity();
}

}  // namespace qv
