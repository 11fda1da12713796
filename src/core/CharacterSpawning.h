#pragma once
// The spawning operations every character controller offers, bots and the player alike. The
// controllers live with the characters, which build on the match flow; the spawner reaches them
// through this interface so that the dependency runs one way.
#include "platform/math/Math.h"

namespace quorvix {

class Properties;

class CharacterSpawning {
 public:
  virtual ~CharacterSpawning() = default;

  // The player's controller also marks the roster entry as the player.
  virtual void SetIndex(int index) = 0;
  virtual int GetIndex() const = 0;
  // The character's origin; its capsule goes there at once, without interpolation.
  virtual void SetStartPosition(qv::Vec3 position) = 0;
  virtual void SetStartRotation(qv::Quat rotation) = 0;

  // A bot's roster entry; null on the player.
  Properties* properties = nullptr;
};

// The team of a Soccer character, held by the bot's Soccer brain or the player's input component.
class TeamMember {
 public:
  virtual ~TeamMember() = default;
  int teamId = 0;
};

}  // namespace quorvix
