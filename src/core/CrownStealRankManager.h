#pragma once
// The Crown Steal round's qualification service. The round reports its crown holders through the
// race finish in crown-time order and its losing player through LoseSurvivor, so the base's rules
// serve unchanged; the round's scene names this type.
#include "core/RankManager.h"

namespace quorvix {

class CrownStealRankManager : public RankManager {
 public:
  // Out of line, so that a program using the type also links its registration for scene files.
  ~CrownStealRankManager() override;
};

}  // namespace quorvix
