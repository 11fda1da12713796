/*
 * Works out which loop a point in time falls in and what progress that gives, then drives the
 * track or timeline and fires the callbacks. Nested tweens run through the same Seek by way of
 * their timeline. A false result travels up and stops the whole pass once a target is lost or a
 * callback has ended the root.
 */
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/SequenceTimeline.h"

namespace qv {

// These are defaulted here because the header only declares SequenceTimeline, and unique_ptr needs
// the full type to delete it.
TweenRecord::TweenRecord() = default;
TweenRecord::~TweenRecord() = default;
TweenRecord::TweenRecord(TweenRecord&&) noexcept = default;
TweenRecord& TweenRecord::operator=(TweenRecord&&) noexcept = default;

bool TweenPlayback::Fire(const std::function<void()>& callback) {
  if (!silent && callback) callback();
  return !root.finished;
}

// A sequence counts as soon as one nested tween matches, at any depth, so killing by target ends
// the whole sequence.
bool TweenRecord::Involves(const Object* key) const {
  if (targetKey == key) return true;
  if (!timeline) return false;
  for (const SequenceTimeline::Item& item : timeline->items()) {
    if (item.tween && item.tween->Involves(key)) return true;
  }
  return false;
}

float TweenRecord::Progress(float t, const TweenPlayback& playback) const {
  if (ease != Ease::Unset) return Evaluate(ease, t);
  if (curve) return curve->Evaluate(t);
  return Evaluate(playback.defaultEase, t);
}

bool TweenRecord::Seek(double time, TweenPlayback& playback) {
  if (TargetLost()) {
    playback.targetLost = true;
    return false;
  }
  position = time;
  double played = time - delay;
  if (played < 0) {
    // Still in the delay. A started tween gets here when its sequence moves back over it, and then
    // holds its start.
    if (!started) return true;
    played = 0;
  }
  if (!started) {
    started = true;
    if (timeline) timeline->Begin();
    if (track) track->Begin();
    if (callbacks && !playback.Fire(callbacks->onStart)) return false;
  }

  const int loopCount = EffectiveLoops();
  const bool completed = duration <= 0 || (loopCount >= 0 && played >= duration * loopCount);
  // With duration 2 and 3 loops, played 5 gives loop 2, inLoop 1 and done 2; played 6 completes
  // with loop 2, inLoop 2 and done 3.
  const int64_t loop = completed ? std::max(loopCount - 1, 0) : static_cast<int64_t>(std::floor(played / duration));
  const double inLoop = completed ? duration : std::clamp(played - static_cast<double>(loop) * duration, 0.0, duration);
  const bool backward = IsBackwardLoop(loop);
  const int64_t done = completed ? loopCount : loop;
  const int64_t previouslyDone = loopsDone;
  loopsDone = done;

  // The last loop lands exactly on its end, whatever the ease or curve gives there.
  float progress = backward ? 0.f : 1.f;
  double timelineTime = progress * duration;
  if (!completed) {
    float t = static_cast<float>(inLoop / duration);
    // Backward loops mirror the time before easing and so retrace the way out: InQuad at t 0.25
    // gives 0.75 squared, 0.5625.
    progress = Progress(backward ? 1 - t : t, playback);
    // A linear timeline keeps its time in double precision, so its steps meet exactly.
    timelineTime = ease == Ease::Linear ? (backward ? duration - inLoop : inLoop) : progress * duration;
  }

  if (timeline) {
    // Plays every loop end passed in this step. A linear restarting sequence of duration 1 going
    // from 0.9 to 2.3 runs to 1, rewinds, runs to 1, rewinds, then goes on to 0.3. The final loop
    // is not rewound, so its end state stays.
    for (int64_t k = previouslyDone; k < done; ++k) {
      if (!timeline->Goto(IsBackwardLoop(k) ? 0 : duration, playback)) return false;
      if (callbacks && !playback.Fire(callbacks->onStepComplete)) return false;
      bool another = k + 1 < done || !completed;
      if (another && loopType == LoopType::Restart) timeline->Rewind(playback);
    }
    if (!timeline->Goto(timelineTime, playback)) return false;
    if (callbacks && !playback.Fire(callbacks->onUpdate)) return false;
  } else {
    if (track) track->Apply(progress);
    if (callbacks) {
      if (!playback.Fire(callbacks->onUpdate)) return false;
      for (int64_t k = previouslyDone; k < done; ++k) {
        if (!playback.Fire(callbacks->onStepComplete)) return false;
      }
    }
  }
  // Only the move that adds the last loop reports completion; seeking to the end again does not.
  if (completed && previouslyDone < done && callbacks) return playback.Fire(callbacks->onComplete);
  return true;
}

void TweenRecord::Rewind(TweenPlayback& playback) {
  if (!started) return;
  if (TargetLost()) {
    playback.targetLost = true;
    return;
  }
  if (timeline) timeline->Rewind(playback);
  if (track) track->Apply(0);
  // started stays true, so the next pass keeps the start value already read and does not repeat
  // onStart.
  position = 0;
  loopsDone = 0;
}

}  // namespace qv
