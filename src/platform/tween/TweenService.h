#pragma once
// Tweens: values moved from their current state to an end over a duration, shaped by an ease or
// a custom curve, with delays, loops, callbacks and sequences. The world's service is reached
// through TweenService::Get() and stepped in the world's frame phase.
//
//   TweenService::Get().Move(transform, target, 0.4f).SetEase(Ease::OutQuad).OnComplete([&] { Land(); });
//
//   TweenService& tweens = TweenService::Get();
//   Tween punch = tweens.Sequence();
//   punch.Append(tweens.LocalMoveX(hand, 4, 0.4f).SetEase(Ease::InOutQuad))
//       .AppendInterval(0.5f)
//       .Append(tweens.LocalMoveX(hand, 0, 0.4f).SetEase(Ease::InOutQuad))
//       .AppendInterval(1)
//       .SetLoops(-1);
//
// One mechanism serves every value kind: To() tweens anything with a getter and a setter (float,
// int counters, Vec2 anchored positions, Vec3, Vec4, Quat (slerp), Color); the transform, colour
// and alpha operations are To() with ready-made accessors, bound to their target.
//
// Timing: a tween advances by the frame's game time (or real time, SetRealTime), so a time scale
// of 0 holds game-time tweens. A tween created during a frame holds its start that frame and
// advances from the next; the start value is read when playback begins (after the delay). Each
// loop carries the time left over from the last, so loops do not drift, and the last loop lands
// exactly on the end value (the start value for a yoyo that ends going back). The ease defaults
// to defaultEase (OutQuad) when neither an ease nor a curve is given; sequences are linear.
//
// Targets: a tween bound to a target object (the transform of a move, or SetTarget) ends
// silently, without calling its setter or callbacks, once that object is freed.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/engine/System.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/ValueTrack.h"

namespace qv {

class Object;
class Transform;
class World;

// How an Euler-angle target is reached: the shortest way (slerp), or by moving the angles
// themselves from the current ones (each in 0..360), which allows whole turns (720 turns twice).
enum class RotateMode { Shortest, Beyond360 };

class TweenService : public System {
 public:
  explicit TweenService(World& world);
  ~TweenService() override;
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // The current world's service, created on first use.
  static TweenService& Get();

  Ease defaultEase = Ease::OutQuad;

  // Any value with a getter and a setter; the value type is the getter's.
  template <typename Getter, typename Setter>
  Tween To(Getter get, Setter set, std::decay_t<std::invoke_result_t<Getter&>> end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    return Add(std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end), duration);
  }

  Tween Move(Transform& transform, Vec3 position, float duration);
  Tween LocalMove(Transform& transform, Vec3 localPosition, float duration);
  Tween LocalMoveX(Transform& transform, float x, float duration);
  Tween LocalMoveY(Transform& transform, float y, float duration);
  Tween LocalMoveZ(Transform& transform, float z, float duration);
  Tween Rotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween Scale(Transform& transform, Vec3 localScale, float duration);
  Tween Scale(Transform& transform, float uniformScale, float duration);

  // Colours and alphas of anything with a colour getter and setter (materials, images, texts).
  template <typename Getter, typename Setter>
  Tween ColorTo(Getter get, Setter set, Color end, float duration) {
    return To(std::move(get), std::move(set), end, duration);
  }
  template <typename Getter, typename Setter>
  Tween Fade(Getter get, Setter set, float alpha, float duration) {
    return To([get]() -> float { return get().a; }, [get, set](float a) { set(get().WithAlpha(a)); }, alpha, duration);
  }

  // Runs the callback after the delay (game time unless SetRealTime).
  Tween DelayedCall(float seconds, std::function<void()> callback);
  // An empty sequence; fill it with the handle's Append, Join, Insert and interval operations.
  Tween Sequence();

  // Ends the tweens bound to the target (and sequences holding one); returns how many.
  int Kill(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  int ActiveCount() const;

  void Frame(const TimeState& time) override;

 private:
  friend class Tween;

  Tween Add(std::unique_ptr<TweenTrack> track, float duration);
  TweenRecord& Create();
  TweenRecord* Find(uint64_t id);
  void Advance(TweenRecord& record, double time);
  void Complete(TweenRecord& record);
  void Kill(TweenRecord& record, bool complete);
  void Finish(TweenRecord& record);
  void MarkFinished(TweenRecord& record);
  SequenceTimeline* EditableTimeline(TweenRecord* sequence);
  std::optional<TweenRecord> TakeForSequence(const TweenRecord& sequence, const Tween& tween);
  template <typename Visit> int ForEachActive(Visit visit);

  World& world_;
  std::vector<TweenRecord> records_;  // by id; advanced every frame
  std::deque<TweenRecord> pending_;   // created since the last frame phase; a deque keeps records in place
  uint64_t nextId_ = 1;
  bool finishedSinceFrame_ = false;  // records_ holds finished records to drop
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace qv
