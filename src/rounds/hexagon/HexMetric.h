#pragma once
// Sizes of the hexagon cells, in world units.
namespace quorvix {

struct HexMetric {
  static constexpr float outerRadius = 1.3f;                 // centre to corner, an ordinary cell
  static constexpr float innerRadius = 1.1258329f;           // centre to edge (outer × √3 / 2)
  static constexpr float startingGround = 3.3f;              // centre to corner, a starting-ground cell
  static constexpr float startingGroundInner = 2.8578837f;   // centre to edge
};

}  // namespace quorvix
