/*
 * Turns calls on a handle into changes to a record held by the service. Calls look the record up
 * again by id, since records move between the service's containers, and do nothing when the
 * service or the record is gone. Settings write straight into the record, sequence calls go
 * through EditTimeline, and ending a tween is left to the service.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/tween/SequenceTimeline.h"
#include "platform/tween/TweenService.h"

namespace qv {

// The raw pointer does not tell when the service is destroyed; the expired life token does, so it
// is tested before the pointer is handed out.
TweenService* Tween::Service() const { return service_ && !serviceLife_.expired() ? service_ : nullptr; }

TweenRecord* Tween::Record() const {
  TweenService* service = Service();
  return service ? service->Find(id_) : nullptr;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  TweenRecord* record = Record();
  return record && !record->paused;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* record = Record()) record->ease = ease;
  return *this;
}

Tween& Tween::SetCurve(AnimationCurve curve) {
  if (TweenRecord* record = Record()) {
    // Progress asks the ease first, so it must be Unset for the curve to count. A later SetEase
    // with an actual ease overrides the curve again.
    record->ease = Ease::Unset;
    record->curve = std::make_shared<const AnimationCurve>(std::move(curve));
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* record = Record()) record->delay = std::max(seconds, 0.f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* record = Record()) {
    // Zero becomes one play and anything negative becomes -1: 0 gives 1, 3 stays 3, -5 gives -1.
    record->loops = loops < 0 ? -1 : std::max(loops, 1);
    record->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (TweenRecord* record = Record()) record->realTime = realTime;
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  if (TweenRecord* record = Record()) {
    // The address is for comparing in Involves, the token for noticing that the object is gone.
    record->targetKey = &target;
    record->target = target.LifeToken();
  }
  return *this;
}

Tween& Tween::FromValue(const void* value, const std::type_info& type) {
  TweenRecord* record = Record();
  if (!record) return *this;
  // Sequences and delayed calls have no track, so they end in this error as a wrong type does.
  if (!record->track || !record->track->SetStart(value, type)) {
    log::Error("From() needs a value of the tween's own type");
  }
  return *this;
}

namespace {

TweenCallbacks& CallbacksOf(TweenRecord& record) {
  if (!record.callbacks) record.callbacks = std::make_unique<TweenCallbacks>();
  return *record.callbacks;
}

}  // namespace

Tween& Tween::OnStart(std::function<void()> callback) {
  if (TweenRecord* record = Record()) CallbacksOf(*record).onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenRecord* record = Record()) CallbacksOf(*record).onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenRecord* record = Record()) CallbacksOf(*record).onStepComplete = std::move(callback);
  return *this;
}

// Replaces the callback set before, including the one that DelayedCall stores here.
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = Record()) CallbacksOf(*record).onComplete = std::move(callback);
  return *this;
}

// Called from Finish, so it also follows onComplete, but not when the target is lost or the tween
// is moved into a sequence.
Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenRecord* record = Record()) CallbacksOf(*record).onKill = std::move(callback);
  return *this;
}

// Runs the edit only on a sequence that has not started, then copies the new length into the
// record, because Seek divides time into loops by that duration. An ended sequence is ignored
// without a message.
template <typename Edit>
Tween& Tween::EditTimeline(Edit edit) {
  TweenService* service = Service();
  TweenRecord* sequence = Record();
  if (SequenceTimeline* timeline = service ? service->EditableTimeline(sequence) : nullptr) {
    edit(*timeline, *service, *sequence);
    sequence->duration = timeline->duration();
  }
  return *this;
}

Tween& Tween::Append(Tween tween) {
  return EditTimeline([&](SequenceTimeline& timeline, TweenService& service, TweenRecord& sequence) {
    if (auto taken = service.TakeForSequence(sequence, tween)) timeline.Append(std::move(*taken));
  });
}

Tween& Tween::Join(Tween tween) {
  return EditTimeline([&](SequenceTimeline& timeline, TweenService& service, TweenRecord& sequence) {
    if (auto taken = service.TakeForSequence(sequence, tween)) timeline.Join(std::move(*taken));
  });
}

Tween& Tween::Insert(float at, Tween tween) {
  return EditTimeline([&](SequenceTimeline& timeline, TweenService& service, TweenRecord& sequence) {
    if (auto taken = service.TakeForSequence(sequence, tween)) timeline.Insert(std::max(at, 0.f), std::move(*taken));
  });
}

Tween& Tween::AppendInterval(float seconds) {
  return EditTimeline([&](SequenceTimeline& timeline, TweenService&, TweenRecord&) {
    timeline.AppendInterval(std::max(seconds, 0.f));
  });
}

Tween& Tween::PrependInterval(float seconds) {
  return EditTimeline([&](SequenceTimeline& timeline, TweenService&, TweenRecord&) {
    timeline.PrependInterval(std::max(seconds, 0.f));
  });
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
  return EditTimeline([&](SequenceTimeline& timeline, TweenService&, TweenRecord&) {
    timeline.InsertCallback(timeline.duration(), std::move(callback));
  });
}

// Placed past the end, the callback lengthens the sequence: at 5 in one of 3 seconds, the duration
// becomes 5.
Tween& Tween::InsertCallback(float at, std::function<void()> callback) {
  return EditTimeline([&](SequenceTimeline& timeline, TweenService&, TweenRecord&) {
    timeline.InsertCallback(std::max(at, 0.f), std::move(callback));
  });
}

void Tween::Kill(bool complete) {
  // Finding a record proves that the service is alive, so service_ can be used directly.
  if (TweenRecord* record = Record()) service_->Kill(*record, complete);
}

void Tween::Complete() {
  if (TweenRecord* record = Record()) service_->Complete(*record);
}

void Tween::Pause() {
  // Frame skips a paused record, but Kill and Complete still work on it. Seek does not read the
  // flag, so a tween paused before it was added to a sequence plays there all the same.
  if (TweenRecord* record = Record()) record->paused = true;
}

void Tween::Play() {
  if (TweenRecord* record = Record()) record->paused = false;
}

WaitUntil Tween::WaitForCompletion() const {
  // The condition holds its own copy of the handle, so it can outlive a temporary Tween. It also
  // comes true when the service is gone.
  return WaitUntil{[handle = *this] { return !handle.IsActive(); }};
}

}  // namespace qv
