#pragma once
// Stand-in for the frame-rate meter until it is in the build: a fixed average.
#include "platform/engine/Component.h"

namespace quorvix {

class FPS : public qv::Component {
 public:
  static FPS* Instance();
  int StopRecordAndGetAverageFPS() { return 60; }
};

}  // namespace quorvix
