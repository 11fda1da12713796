#pragma once
// The per-map strategy that picks a bot's next target. It sits on the registry's object; a map's
// strategy overrides only the operations its bots call, the others fail as not implemented.
#include <stdexcept>
#include <vector>

#include "characters/destination/Destination.h"
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace qv {
class GameObject;
class Transform;
}  // namespace qv

namespace quorvix {

struct HexCell;

// A strategy asked for an operation its map does not use.
class DestinationNotImplemented : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class IDestinationGetter : public qv::Component {
 public:
  // The next point to walk to; may advance `index`.
  virtual qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                  float shrinkAmount);
  // The next block to stand on; may change `index` and `DestinationX`.
  virtual qv::Transform* GetBlock(int& index, qv::Vec3& DestinationX, qv::Vec3 startPos,
                                  std::vector<Destination>& destinations);
  // A path over a cell grid from the cell the bot stands on; the cells belong to their grid.
  virtual std::vector<HexCell*> GetDestination(qv::GameObject& curCell);
  // A point behind the bot, to back off from an obstacle.
  virtual qv::Vec3 GetClosestBackward(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                      float shrinkAmount);
};

}  // namespace quorvix
