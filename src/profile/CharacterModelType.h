#pragma once
// The three body models; the numbers are stored ("U_MODEL_USE") and index the model holder's children.
#include <cstdint>

namespace quorvix {

enum class CharacterModelType : int32_t { Dino = 0, Dragon = 1, Bird = 2 };

}  // namespace quorvix
