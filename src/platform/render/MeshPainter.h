#pragma once
// Draws meshes into a picture on the CPU, lit like the game's toy shading: for interface pictures of
// the very models the game shows (wardrobe items, tab icons), painted without a GL context.
// Background pixels stay transparent; edges are smoothed by drawing at twice the size.
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qv {

struct PaintedMesh {
  std::shared_ptr<const Mesh> mesh;
  std::vector<std::shared_ptr<const Material>> materials;  // per sub-mesh; a missing one skips it
  Mat4 model{1.f};
};

class MeshPainter {
 public:
  // `camera` places the view; the picture is square.
  static Bitmap Paint(std::span<const PaintedMesh> meshes, const Camera& camera, int size);
};

}  // namespace qv
