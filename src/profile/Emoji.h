#pragma once
// An emote: its id (two decimal digits, the same as its inventory item's), its icon and its
// effect, a template in the catalogue and an instance in the copies made for play.
#include <string>

#include "platform/engine/Object.h"
#include "platform/render/scene/ParticlePlayer.h"

namespace quorvix {

class Emoji {
 public:
  std::string id;
  std::string sprite;
  qv::Ref<qv::ParticlePlayer> particleSystem;
};

}  // namespace quorvix
