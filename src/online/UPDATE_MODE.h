#pragma once
// What the update prompt asks of the player, from the remote "update_mode".
#include <cstdint>

namespace quorvix {

enum class UPDATE_MODE : int32_t { Disable = 0, SoftUpdate = 1, ForceUpdate = 2 };

}  // namespace quorvix
