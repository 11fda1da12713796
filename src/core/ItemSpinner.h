#pragma once
// One item of the spinner wheel and its weight in the draw.
#include <cstdint>

#include "core/SpinnerType.h"

namespace quorvix {

struct ItemSpinner {
  SpinnerType spinnerType = SpinnerType::GOLD_X3;
  int32_t rate = 1;
};

}  // namespace quorvix
