#pragma once
// One wall row of Block Party: its children are its blocks, each with a renderer; a block tagged
// "BlankDestination" is a gap in the wall. The registry lists the blocks of every row under its
// DestinationsParent; the round's mover derives from it and moves the row.
#include "platform/engine/Component.h"

namespace quorvix {

class BlockRow : public qv::Component {};

}  // namespace quorvix
