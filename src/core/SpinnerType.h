#pragma once
// The prizes of the result-screen spinner: a gold or experience factor of 3, 4 or 5.
#include <cstdint>

namespace quorvix {

enum class SpinnerType : int32_t { GOLD_X3 = 0, GOLD_X4 = 1, GOLD_X5 = 2, EXP_X3 = 3, EXP_X4 = 4, EXP_X5 = 5 };

}  // namespace quorvix
