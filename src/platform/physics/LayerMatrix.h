#pragma once
// Which of the 32 layers collide with which; symmetric, everything collides by default.
#include <array>
#include <cstdint>

namespace qv {

class LayerMatrix {
 public:
  LayerMatrix();

  void SetCollision(int layerA, int layerB, bool collide);
  bool Collide(int layerA, int layerB) const;
  uint32_t MaskFor(int layer) const;  // bit i set when layer collides with layer i

 private:
  std::array<uint32_t, 32> masks_;
};

}  // namespace qv
