#pragma once

namespace qv {

// A touch reports Began on its first frame and Ended or Canceled on its last; in between it is
// Moved on frames where its position changed and Stationary otherwise.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace qv
