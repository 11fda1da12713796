#pragma once
// The fifteen round types; the values are stored in scene files and analytics by name and number.
namespace quorvix {

enum class Map {
  DoorDash = 0,
  SeeSaw = 1,
  BlockParty = 2,
  Hexagon = 3,
  JumpClub = 4,
  MemoryMatching = 5,
  Planet = 6,
  Race1 = 7,
  Race2 = 8,
  Race3 = 9,
  Soccer = 10,
  TileFall = 11,
  CrownSteal = 12,
  StatuesGame = 13,
  Race4 = 14,
};

}  // namespace quorvix
