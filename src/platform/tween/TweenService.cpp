/*
 * Owns the tween records and steps them once per frame. New records wait in pending_ until the
 * next Frame moves them to records_, so callbacks can create tweens while records_ is being
 * walked. Frame, Complete and Kill lead to Advance or Finish, which decide how a tween ends and
 * which callbacks run. Ended records are only marked, and stay in place until Frame erases them
 * after its loop, because callers up the stack may still hold references to them.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/tween/SequenceTimeline.h"

namespace qv {

namespace {

// A binary search, so the records must stay sorted by id, with finished ones keeping their id
// until they are erased.
template <typename Records>
TweenRecord* FindIn(Records& records, uint64_t id) {
  auto it = std::lower_bound(records.begin(), records.end(), id,
                             [](const TweenRecord& record, uint64_t wanted) { return record.id < wanted; });
  return it != records.end() && it->id == id && !it->finished ? &*it : nullptr;
}

}  // namespace

TweenService::TweenService(World& world) : world_(world) {}
// life_ is the last member and so is destroyed first: handles already read as inactive while the
// records and their callbacks are being destroyed.
TweenService::~TweenService() = default;

TweenService& TweenService::Get() {
  World& world = World::Current();
  if (auto* service = world.GetSystem<TweenService>()) return *service;
  return world.AddSystem<TweenService>(world);
}

// Ids only grow and records are added at the back, which keeps both containers sorted for FindIn.
// The returned reference lasts until the next Frame moves the record.
TweenRecord& TweenService::Create() {
  TweenRecord& record = pending_.emplace_back();
  record.id = nextId_++;
  record.createdFrame = world_.time().frameCount;
  return record;
}

Tween TweenService::Add(std::unique_ptr<TweenTrack> track, float duration) {
  TweenRecord& record = Create();
  record.track = std::move(track);
  // A negative duration becomes 0, which Seek treats as complete as soon as the delay is over.
  record.duration = std::max(duration, 0.f);
  return Tween(this, life_, record.id);
}

// The accessors capture a bare pointer, so the SetTarget call matters: Seek checks the target
// before it touches the track. The other transform tweens below rely on the same order.
Tween TweenService::Move(Transform& transform, Vec3 position, float duration) {
  Transform* t = &transform;
  return To([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, position, duration)
      .SetTarget(transform);
}

Tween TweenService::LocalMove(Transform& transform, Vec3 localPosition, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, localPosition, duration)
      .SetTarget(transform);
}

namespace {

// Tweens one axis of the local position, leaving the others to whatever else moves them.
template <int Axis>
auto AxisGetter(Transform* t) {
  return [t] { return t->localPosition()[Axis]; };
}

template <int Axis>
auto AxisSetter(Transform* t) {
  // Reads the position afresh on each write, so tweens on x and y can run together without undoing
  // each other.
  return [t](float value) {
    Vec3 p = t->localPosition();
    p[Axis] = value;
    t->SetLocalPosition(p);
  };
}

}  // namespace

Tween TweenService::LocalMoveX(Transform& transform, float x, float duration) {
  return To(AxisGetter<0>(&transform), AxisSetter<0>(&transform), x, duration).SetTarget(transform);
}

Tween TweenService::LocalMoveY(Transform& transform, float y, float duration) {
  return To(AxisGetter<1>(&transform), AxisSetter<1>(&transform), y, duration).SetTarget(transform);
}

Tween TweenService::LocalMoveZ(Transform& transform, float z, float duration) {
  return To(AxisGetter<2>(&transform), AxisSetter<2>(&transform), z, duration).SetTarget(transform);
}

Tween TweenService::Rotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  // Angles are interpolated as plain numbers, so 0 to 720 passes 180 at progress 0.25. As a
  // quaternion, 720 degrees is the same rotation as 0 and nothing would turn.
  if (mode == RotateMode::Beyond360) {
    return To([t] { return t->eulerAngles(); }, [t](Vec3 e) { t->SetEulerAngles(e); }, eulerDegrees, duration)
        .SetTarget(transform);
  }
  return To([t] { return t->rotation(); }, [t](Quat q) { t->SetRotation(q); }, Euler(eulerDegrees), duration)
      .SetTarget(transform);
}

Tween TweenService::LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  if (mode == RotateMode::Beyond360) {
    return To([t] { return t->localEulerAngles(); }, [t](Vec3 e) { t->SetLocalEulerAngles(e); }, eulerDegrees,
              duration)
        .SetTarget(transform);
  }
  return To([t] { return t->localRotation(); }, [t](Quat q) { t->SetLocalRotation(q); }, Euler(eulerDegrees),
            duration)
      .SetTarget(transform);
}

Tween TweenService::Scale(Transform& transform, Vec3 localScale, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, localScale, duration)
      .SetTarget(transform);
}

Tween TweenService::Scale(Transform& transform, float uniformScale, float duration) {
  return Scale(transform, Vec3(uniformScale), duration);
}

// The wait is the record's duration, not its delay, and the callback is its onComplete. With
// SetLoops(3) it therefore runs once, after three times the seconds; OnStepComplete is the one
// that repeats.
Tween TweenService::DelayedCall(float seconds, std::function<void()> callback) {
  TweenRecord& record = Create();
  record.duration = std::max(seconds, 0.f);
  record.ease = Ease::Linear;
  record.callbacks = std::make_unique<TweenCallbacks>();
  record.callbacks->onComplete = std::move(callback);
  return Tween(this, life_, record.id);
}

// Linear is set explicitly so that defaultEase does not bend the sequence's time. Its duration is
// 0 until something is added, so a sequence still empty at its first frame step completes there.
Tween TweenService::Sequence() {
  TweenRecord& record = Create();
  record.ease = Ease::Linear;
  record.timeline = std::make_unique<SequenceTimeline>();
  return Tween(this, life_, record.id);
}

TweenRecord* TweenService::Find(uint64_t id) {
  if (TweenRecord* record = FindIn(records_, id)) return record;
  return FindIn(pending_, id);
}

// Counts the active records for which visit returns true. Each size is read before its loop, so
// records added to pending_ while that loop runs are not visited.
template <typename Visit>
int TweenService::ForEachActive(Visit visit) {
  // By index: callbacks may add records (to pending_, which keeps its records in place).
  int count = 0;
  for (size_t i = 0, n = records_.size(); i < n; ++i) {
    if (!records_[i].finished && visit(records_[i])) ++count;
  }
  for (size_t i = 0, n = pending_.size(); i < n; ++i) {
    if (!pending_[i].finished && visit(pending_[i])) ++count;
  }
  return count;
}

// The count includes a tween that is being advanced right now, although its completion is deferred
// until that step is over.
int TweenService::Kill(const Object& target, bool complete) {
  return ForEachActive([&](TweenRecord& record) {
    if (!record.Involves(&target)) return false;
    Kill(record, complete);
    return true;
  });
}

int TweenService::KillAll(bool complete) {
  return ForEachActive([&](TweenRecord& record) {
    Kill(record, complete);
    return true;
  });
}

// Paused and delayed tweens count too. A sequence counts as one, since tweens moved into it are
// marked finished in their old place.
int TweenService::ActiveCount() const {
  auto active = [](const TweenRecord& record) { return !record.finished; };
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), active) +
                          std::count_if(pending_.begin(), pending_.end(), active));
}

void TweenService::Frame(const TimeState& time) {
  // Must come before the loop: records_ does not grow while it is walked, so the references below
  // hold. Pending ids are higher than those already in records_, so appending keeps the order.
  for (TweenRecord& record : pending_) {
    if (!record.finished) records_.push_back(std::move(record));
  }
  pending_.clear();

  for (size_t i = 0; i < records_.size(); ++i) {
    TweenRecord& record = records_[i];
    if (record.finished) continue;
    if (record.paused) {
      // A paused record never reaches Seek, so its lost target has to be noticed here or it would
      // stay forever.
      if (record.TargetLost()) MarkFinished(record);
      continue;
    }
    // A tween made earlier in this frame gets a step of 0: it starts and shows its start value,
    // then moves from the next frame on.
    double step = record.createdFrame == time.frameCount ? 0.0
                  : record.realTime                      ? time.unscaledDeltaTime
                                                         : time.deltaTime;
    Advance(record, record.position + step);
  }
  if (finishedSinceFrame_) {
    std::erase_if(records_, [](const TweenRecord& record) { return record.finished; });
    finishedSinceFrame_ = false;
  }
}

// Seeks under the busy flag, then settles the outcome in order. A lost target ends the tween
// without callbacks. A record killed by its own callback has already been through Finish, so a
// second onKill must not follow. Then comes normal completion, and last a Complete that a callback
// asked for meanwhile.
void TweenService::Advance(TweenRecord& record, double time) {
  record.busy = true;
  TweenPlayback playback{record, defaultEase};
  record.Seek(time, playback);
  record.busy = false;
  if (playback.targetLost) {
    MarkFinished(record);
  } else if (record.finished) {
    return;
  } else if (record.Completed()) {
    Finish(record);
  } else if (record.completeRequested) {
    Complete(record);
  }
}

void TweenService::Complete(TweenRecord& record) {
  if (record.finished) return;
  // Called from one of the tween's own callbacks. Seeking again inside the running Seek would
  // upset its loop counting, so Advance does it afterwards.
  if (record.busy) {
    record.completeRequested = true;
    return;
  }
  record.completeRequested = false;
  // An endless tween is cut to the loop under way. With delay 0.5, duration 2 and position 5.5,
  // played is 5, so loops becomes 3 and the full duration 6.5. Endless implies a duration above 0,
  // so the division holds.
  if (record.EffectiveLoops() < 0) {
    double played = std::max(record.position - record.delay, 0.0);
    double loopUnderWay = std::floor(played / record.duration) + 1;
    record.loops = static_cast<int>(std::min(loopUnderWay, double(std::numeric_limits<int>::max())));
  }
  // Uses the ordinary path, so a tween that had not begun yet still reads its start value and
  // fires onStart first.
  Advance(record, record.FullDuration());
}

void TweenService::Kill(TweenRecord& record, bool complete) {
  if (record.finished) return;
  if (complete) {
    Complete(record);
  } else {
    Finish(record);
  }
}

// Ends a record without any callback, as for a lost target or a tween moved into a sequence.
void TweenService::MarkFinished(TweenRecord& record) {
  record.finished = true;
  finishedSinceFrame_ = true;
}

void TweenService::Finish(TweenRecord& record) {
  // Marked before onKill runs, so the callback sees the handle as inactive and killing the tween
  // again from there does nothing.
  MarkFinished(record);
  if (record.callbacks && record.callbacks->onKill) record.callbacks->onKill();
}

SequenceTimeline* TweenService::EditableTimeline(TweenRecord* sequence) {
  if (!sequence) return nullptr;
  if (!sequence->timeline) {
    log::Error("Only a sequence can hold other tweens");
    return nullptr;
  }
  // The items are sorted only once, when playback starts, and Goto relies on that order.
  if (sequence->started || sequence->busy) {
    log::Error("A sequence cannot change once it plays");
    return nullptr;
  }
  return sequence->timeline.get();
}

std::optional<TweenRecord> TweenService::TakeForSequence(const TweenRecord& sequence, const Tween& handle) {
  TweenRecord* tween = handle.service_ == this ? Find(handle.id_) : nullptr;
  if (!tween) {
    log::Error("A tween added to a sequence has already ended or belongs to another sequence");
    return std::nullopt;
  }
  // Also refuses adding a sequence to itself, which would move the record into its own timeline.
  if (tween == &sequence || tween->started || tween->busy) {
    log::Error("A sequence can only take a tween that has not started yet");
    return std::nullopt;
  }
  // The order matters: moving first gives the sequence a record that is not finished. The old slot
  // keeps its id, as a plain number is copied by a move, so the lookup order holds until Frame
  // drops it.
  std::optional<TweenRecord> taken(std::move(*tween));
  MarkFinished(*tween);
  // The sequence needs a finite length to place what follows, and FullDuration already counts an
  // endless tween as one play.
  if (taken->loops < 0) {
    log::Warning("A tween without end cannot play inside a sequence; it plays once");
    taken->loops = 1;
  }
  return taken;
}

}  // namespace qv
