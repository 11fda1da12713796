/*
 * Keeps one bit mask per layer and writes each pair into both masks, so a lookup from either side
 * agrees.
 */
#include "platform/physics/LayerMatrix.h"

#include "platform/physics/PhysicsTypes.h"

namespace qv {

namespace {
// Guards both the array index and the shift; a layer out of range collides with nothing.
bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

LayerMatrix::LayerMatrix() { masks_.fill(kAllLayers); }

void LayerMatrix::SetCollision(int layerA, int layerB, bool collide) {
  if (!InRange(layerA) || !InRange(layerB)) return;
  if (collide) {
    masks_[layerA] |= 1u << layerB;
    masks_[layerB] |= 1u << layerA;
  } else {
    // For layers 3 and 5 this clears bit 5 of mask 3, and the next line bit 3 of mask 5.
    masks_[layerA] &= ~(1u << layerB);
    masks_[layerB] &= ~(1u << layerA);
  }
}

bool LayerMatrix::Collide(int layerA, int layerB) const {
  if (!InRange(layerA) || !InRange(layerB)) return false;
  return (masks_[layerA] >> layerB) & 1u;
}

uint32_t LayerMatrix::MaskFor(int layer) const { return InRange(layer) ? masks_[layer] : 0; }

}  // namespace qv
