#pragma once
#include "platform/engine/Component.h"

namespace qv {

// Clips the drawing of the object's descendants to its rectangle; pointers outside it do not
// reach them either. A scrolling list lives inside one.
class RectMask : public Component {};

}  // namespace qv
