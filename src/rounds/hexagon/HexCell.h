#pragma once
// One cell of a hexagon grid; the grid owns it in its cell map.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/scene/MeshRenderer.h"
#include "rounds/hexagon/CubeIndex.h"

namespace quorvix {

struct HexCell {
  qv::Ref<qv::GameObject> Cell;        // the copy of the cell template, carrying the "HexCell" collider
  qv::Ref<qv::MeshRenderer> Renderer;  // the first one in the cell or its children
  CubeIndex index;
  bool isAlive = true;                 // false from the first touch on
};

}  // namespace quorvix
