#pragma once
// Surface look shared by every renderer that uses it: changing a shared material changes them all.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace qv {

class Material {
 public:
  static constexpr std::string_view kBaseColor = "_BaseColor";

  explicit Material(std::string name, Color baseColor = colors::white);

  const std::string& Name() const { return name; }
  uint64_t Id() const { return id; }

  Color BaseColor() const { return baseColor; }
  void SetBaseColor(Color color) { baseColor = color; }
  // Named colour properties as scene data and tweens address them; only kBaseColor exists.
  bool HasColor(std::string_view property) const { return property == kBaseColor; }
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color color);

  // Multiplied with the base colour; none means plain base colour.
  const std::shared_ptr<const Texture>& MainTexture() const { return texture; }
  void SetMainTexture(std::shared_ptr<const Texture> newTexture) { texture = std::move(newTexture); }
  Vec2 TextureScale() const { return textureScale; }
  void SetTextureScale(Vec2 scale) { textureScale = scale; }

  // Pixels whose alpha falls below the cutoff are not drawn (cut-out faces on a body); 0 keeps all.
  float AlphaCutoff() const { return alphaCutoff; }
  void SetAlphaCutoff(float cutoff) { alphaCutoff = cutoff; }
  // Faces turned up darken within this distance (in mesh units) of the mesh's outline: a lip that
  // shows where walkable ground ends. 0 draws none.
  float EdgeBand() const { return edgeBand; }
  void SetEdgeBand(float width) { edgeBand = width; }
  // Blended materials are drawn after the opaque ones, far to near. A base alpha below 1 blends
  // anyway, so fading a material out needs no mode switch.
  void SetTransparent(bool transparent) { forceTransparent = transparent; }
  bool IsTransparent() const { return forceTransparent || baseColor.a < 1.f; }

 private:
  std::string name;
  uint64_t id;
  Color baseColor;
  std::shared_ptr<const Texture> texture;
  Vec2 textureScale{1, 1};
  float alphaCutoff = 0;
  float edgeBand = 0;
  bool forceTransparent = false;
};

}  // namespace qv
