#pragma once
// The Memory Matching strategy. The round's bots take their targets from the board, not from the
// destination registry, and the board is no hexagon grid, so every operation fails as not
// implemented.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class MemoryDestinationGetter : public IDestinationGetter {};

}  // namespace quorvix
