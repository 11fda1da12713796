#pragma once
// The Crown Steal strategy. The bots take their targets from the round's manager, which knows who
// holds a crown, so every operation fails as not implemented.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class CrownStealDestGetter : public IDestinationGetter {};

}  // namespace quorvix
