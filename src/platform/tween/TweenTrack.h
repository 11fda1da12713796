#pragma once
// The animated value of one tween (internal to the tween service): reads its start when the
// tween starts and writes the blend for a progress.
#include <typeinfo>

namespace qv {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void Begin() = 0;
  virtual void Apply(float progress) = 0;
  // Fixes the start value instead of reading it; false when the type is not the track's.
  virtual bool SetStart(const void* value, const std::type_info& type) = 0;
};

}  // namespace qv
