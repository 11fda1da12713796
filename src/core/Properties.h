#pragma once
// One character of the match roster. The roster owns these for the life of the process; the skin
// is shared with whoever dresses the character.
#include <cstdint>
#include <memory>
#include <string>

#include "profile/Skin.h"

namespace quorvix {

class Properties {
 public:
  static constexpr int32_t kNotPlaced = 999;

  Properties(std::shared_ptr<Skin> skin, bool alive, int32_t index, std::string name);

  // Back in the match as a bot, unplaced.
  void Respawn();
  bool isAlive() const { return Alive; }
  void Kill() { Alive = false; }
  void SetPlayer() { Player = true; }
  const std::shared_ptr<Skin>& GetSkin() const { return skin; }
  // A copy to recolour (Soccer teams) without touching the roster's skin; null without a skin.
  std::shared_ptr<Skin> GetNewSkinInstance() const;

  bool Alive;
  int32_t index;
  bool Player = false;
  int32_t Rank = kNotPlaced;
  std::string BotName;

 private:
  std::shared_ptr<Skin> skin;
};

}  // namespace quorvix
