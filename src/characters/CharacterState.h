#pragma once
#include <cstdint>

namespace quorvix {

// Every motion rule runs only in Default; nothing moves a controller out of it yet.
enum class CharacterState : int32_t {
  Default = 0,
  JustGotHit = 1,
};

}  // namespace quorvix
