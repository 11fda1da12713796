#pragma once
// The Jump Club strategy: its bots follow no destinations, so every operation fails as not implemented.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class JumpClubDest : public IDestinationGetter {};

}  // namespace quorvix
