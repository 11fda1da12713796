#pragma once
// Cube coordinates of a hexagon cell: whole numbers with x + y + z = 0, held as floats so that
// lines between cells can be interpolated and rounded back.
#include <string>

#include "platform/math/Math.h"

namespace quorvix {

struct CubeIndex {
  float x = 0;
  float y = 0;
  float z = 0;

  CubeIndex() = default;
  CubeIndex(float x, float y, float z) : x(x), y(y), z(z) {}
  CubeIndex(float x, float z) : x(x), y(-x - z), z(z) {}

  // The cell under a point of the grid's own space, for cells of the given radii.
  static CubeIndex FromPosition(qv::Vec3 position, float innerRadius, float outerRadius);

  // "[x,y,z]" with whole numbers: the key of a grid's cell map.
  std::string ToString() const;

  bool operator==(const CubeIndex& other) const = default;
  CubeIndex operator+(const CubeIndex& other) const { return {x + other.x, y + other.y, z + other.z}; }
};

// The nearest whole cube index, keeping x + y + z = 0 by fixing the component rounded furthest.
CubeIndex cube_round(CubeIndex cube);
// Steps between two cells.
float cube_distance(const CubeIndex& a, const CubeIndex& b);

}  // namespace quorvix
