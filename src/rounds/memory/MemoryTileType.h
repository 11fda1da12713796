#pragma once
// The six pictures of the memory board; picture numbers wrap modulo six.
#include <cstdint>

namespace quorvix {

enum class MemoryTileType : int32_t { Chicken = 0, Corgi = 1, Dinosaur = 2, Panda = 3, Penguin = 4, Pig = 5 };

}  // namespace quorvix
