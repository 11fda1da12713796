/*
 * Answers both position queries with the zero vector, reading no argument and leaving the index
 * and list unchanged.
 */
#include "rounds/soccer/SoccerDest.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(SoccerDest);

qv::Vec3 SoccerDest::GetDestination(int&, qv::Vec3, std::vector<Destination>&, float) { return qv::Vec3(0); }

qv::Vec3 SoccerDest::GetClosestBackward(int&, qv::Vec3, std::vector<Destination>&, float) { return qv::Vec3(0); }

}  // namespace quorvix
