#pragma once
// The Crown Steal round's qualification service. The round reports its crown holders through the
// race finish in crown-time order and its losing player through LoseSurvivor, so the base's rules
// serve unchanged; the round's scene names this type. The player's live rank is the round
// controller's (holders first, by hold time), not a place along a course.
#include "core/RankManager.h"

namespace quorvix {

class CrownStealRankManager : public RankManager {
 public:
  // Out of line, so that a program using the type also links its registration for scene files.
  ~CrownStealRankManager() override;

  // The clock ran out on a player without a crown: his live rank goes on record as his place.
  void ReportPlayerOut() const;

 protected:
  bool LiveRankAlongCourse() const override { return false; }
};

}  // namespace quorvix
