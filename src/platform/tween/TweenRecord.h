#pragma once
// One tween's settings and playback state (internal to the tween service). A record is a value
// tween (a track), a sequence (a timeline) or a bare timer (delayed calls).
#include <cstdint>
#include <memory>

#include "platform/anim/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenCallbacks.h"
#include "platform/tween/TweenPlayback.h"
#include "platform/tween/TweenTrack.h"

namespace qv {

class Object;
class SequenceTimeline;

struct TweenRecord {
  TweenRecord();
  ~TweenRecord();
  TweenRecord(TweenRecord&&) noexcept;
  TweenRecord& operator=(TweenRecord&&) noexcept;

  uint64_t id = 0;
  double duration = 0;  // one loop, seconds
  double delay = 0;
  int loops = 1;       // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  std::shared_ptr<const AnimationCurve> curve;
  bool realTime = false;
  bool paused = false;
  bool started = false;
  bool finished = false;         // completed, killed or moved into a sequence; freed at the end of a frame
  bool busy = false;             // being advanced: completing it is deferred
  bool completeRequested = false;
  uint64_t createdFrame = 0;
  double position = 0;           // seconds since the record began, delay included
  int64_t loopsDone = 0;
  const Object* targetKey = nullptr;
  std::weak_ptr<void> target;
  std::unique_ptr<TweenTrack> track;
  std::unique_ptr<SequenceTimeline> timeline;
  std::unique_ptr<TweenCallbacks> callbacks;

  bool TargetLost() const { return targetKey && target.expired(); }
  int EffectiveLoops() const { return duration > 0 ? loops : 1; }
  bool Completed() const { return EffectiveLoops() >= 0 && loopsDone >= EffectiveLoops(); }
  double FullDuration() const { return delay + duration * (loops < 0 ? 1 : loops); }
  // Whether the record or a tween nested in it animates the target.
  bool Involves(const Object* key) const;

  // Moves playback to a time since the record began. False when the root must stop.
  bool Seek(double time, TweenPlayback& playback);
  // Back to the start values, without callbacks.
  void Rewind(TweenPlayback& playback);

 private:
  float Progress(float t, const TweenPlayback& playback) const;
  bool IsBackwardLoop(int64_t loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
};

}  // namespace qv
