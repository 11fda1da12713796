/*
 * Gives every strategy operation a default body that throws DestinationNotImplemented with a
 * message naming the operation, so a call the map's strategy does not override surfaces as an
 * exception instead of a made-up target. The arguments are left untouched.
 */
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

qv::Vec3 IDestinationGetter::GetDestination(int&, qv::Vec3, std::vector<Destination>&, float) {
  throw DestinationNotImplemented("GetDestination(index, startPos, destinations, shrinkAmount) is not implemented");
}

qv::Transform* IDestinationGetter::GetBlock(int&, qv::Vec3&, qv::Vec3, std::vector<Destination>&) {
  throw DestinationNotImplemented("GetBlock is not implemented");
}

std::vector<HexCell*> IDestinationGetter::GetDestination(qv::GameObject&) {
  throw DestinationNotImplemented("GetDestination(curCell) is not implemented");
}

qv::Vec3 IDestinationGetter::GetClosestBackward(int&, qv::Vec3, std::vector<Destination>&, float) {
  throw DestinationNotImplemented("GetClosestBackward is not implemented");
}

}  // namespace quorvix
