#pragma once
// Stand-in for the spawner until it is in the build: the round's characters and the player.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "characters/destination/Map.h"

namespace qv {
class GameObject;
}  // namespace qv

namespace quorvix {

class Pooler : public qv::Component {
 public:
  static Pooler* Instance();
  static bool IsMap40Character(Map map) {
    return map == Map::BlockParty || map == Map::MemoryMatching || map == Map::CrownSteal;
  }
  std::vector<qv::Ref<qv::GameObject>> allDinoPool;
  qv::Ref<qv::GameObject> Player;
};

}  // namespace quorvix
