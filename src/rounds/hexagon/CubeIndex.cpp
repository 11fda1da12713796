/*
 * Converts points on a floor to hexagon cells and rounds interpolated coordinates back to whole
 * ones, restoring x + y + z = 0 each time. The text form serves as a map key, so equal cells must
 * print alike.
 */
#include "rounds/hexagon/CubeIndex.h"

#include <algorithm>
#include <cmath>

namespace quorvix {

namespace {

// Halves go to the even number, as the cells' rounding expects.
float RoundHalfEven(float value) { return std::nearbyint(value); }

// Going through an integer prints -0 as 0, so one cell has one key. The cast cuts off fractions,
// so values must be rounded before.
std::string Whole(float value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

CubeIndex CubeIndex::FromPosition(qv::Vec3 position, float innerRadius, float outerRadius) {
  // With radii 1.1258 and 1.3, the point x 4.503, z 3.9 gives fx 2 and offset 1, hence the cell
  // (1, -3, 2).
  const float fx = position.x / (2 * innerRadius);
  const float offset = position.z / (3 * outerRadius);
  const float x = fx - offset;
  const float y = -fx - offset;
  const float z = -x - y;
  float rx = RoundHalfEven(x);
  const float ry = RoundHalfEven(y);
  float rz = RoundHalfEven(z);
  if (rx + ry + rz != 0) {
    const float dx = std::abs(x - rx);
    const float dy = std::abs(y - ry);
    const float dz = std::abs(z - rz);
    // When y was rounded furthest neither branch runs, as the return derives y anyway. (0.4, 0.3,
    // -0.7) rounds to (0, 0, -1); x is furthest off and becomes 1.
    if (dx > dy && dx > dz) {
      rx = -ry - rz;
    } else if (dz > dy) {
      rz = -rx - ry;
    }
  }
  return {rx, -rx - rz, rz};
}

std::string CubeIndex::ToString() const { return "[" + Whole(x) + "," + Whole(y) + "," + Whole(z) + "]"; }

CubeIndex cube_round(CubeIndex cube) {
  float rx = RoundHalfEven(cube.x);
  float ry = RoundHalfEven(cube.y);
  float rz = RoundHalfEven(cube.z);
  const float dx = std::abs(rx - cube.x);
  const float dy = std::abs(ry - cube.y);
  const float dz = std::abs(rz - cube.z);
  if (dx > dy && dx > dz) {
    rx = -ry - rz;
  } else if (dy > dz) {
    ry = -rx - rz;
  } else {
    rz = -rx - ry;
  }
  return {rx, ry, rz};
}

float cube_distance(const CubeIndex& a, const CubeIndex& b) {
  // The differences sum to 0, so the largest is the step count: (0, 0, 0) to (2, -3, 1) takes 3.
  return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

}  // namespace quorvix
