#pragma once
// A handle to a tween or sequence of the TweenService. Copies name the same tween; a handle stays
// safe to use after its tween has ended (or its world is gone): it then reads as inactive and its
// calls do nothing. Settings return the handle for chaining and belong before the tween's first
// frame; a tween added to a sequence is owned by it and its own handle no longer reaches it.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace qv {

class Object;
class TweenService;
struct TweenRecord;

class Tween {
 public:
  Tween() = default;  // names no tween

  bool IsActive() const;   // not yet completed or killed
  bool IsPlaying() const;  // active and not paused

  Tween& SetEase(Ease ease);
  // Replaces the ease: the curve maps normalised time 0..1 to progress.
  Tween& SetCurve(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // loops: the number of plays, -1 without end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time ignores the time scale (and its stop at 0).
  Tween& SetRealTime(bool realTime = true);
  // The tween ends silently, without calling anything, once the target is freed.
  Tween& SetTarget(const Object& target);
  // Starts from this value instead of the current one; it is written at once. T must be the
  // tween's value type (a mismatch is logged and ignored).
  template <typename T>
  Tween& From(const T& start) {
    return FromValue(&start, typeid(T));
  }

  Tween& OnStart(std::function<void()> callback);         // playback begins, after the delay
  Tween& OnUpdate(std::function<void()> callback);        // after every change
  Tween& OnStepComplete(std::function<void()> callback);  // each loop's end
  Tween& OnComplete(std::function<void()> callback);      // the last loop's end
  Tween& OnKill(std::function<void()> callback);          // the end, completed or killed

  // Sequences only (see TweenService::Sequence); their content is fixed once they play.
  Tween& Append(Tween tween);               // after everything so far
  Tween& Join(Tween tween);                 // at the start of the last added tween
  Tween& Insert(float at, Tween tween);     // at a time of the sequence
  Tween& AppendInterval(float seconds);
  Tween& PrependInterval(float seconds);    // shifts everything later
  Tween& AppendCallback(std::function<void()> callback);
  Tween& InsertCallback(float at, std::function<void()> callback);

  // Ends the tween where it stands (OnKill only), or at its end value when complete is set.
  void Kill(bool complete = false);
  // Jumps to the end value with the end callbacks; a tween without end stops at the end of the
  // loop under way.
  void Complete();
  void Pause();
  void Play();

  // co_await tween.WaitForCompletion() in a Routine: resumes once the tween is no longer active
  // (completed, killed or dead with its target), at the routines' step after that.
  WaitUntil WaitForCompletion() const;

  bool operator==(const Tween& other) const { return service_ == other.service_ && id_ == other.id_; }

 private:
  friend class TweenService;
  Tween(TweenService* service, std::weak_ptr<void> serviceLife, uint64_t id)
      : service_(service), serviceLife_(std::move(serviceLife)), id_(id) {}

  TweenService* Service() const;
  TweenRecord* Record() const;
  Tween& FromValue(const void* value, const std::type_info& type);
  template <typename Edit> Tween& EditTimeline(Edit edit);

  TweenService* service_ = nullptr;
  std::weak_ptr<void> serviceLife_;
  uint64_t id_ = 0;
};

}  // namespace qv
