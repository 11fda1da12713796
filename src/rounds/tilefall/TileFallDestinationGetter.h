#pragma once
// The Tile Fall strategy: its bots take their targets from the tile manager, so every operation
// fails as not implemented.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class TileFallDestinationGetter : public IDestinationGetter {};

}  // namespace quorvix
