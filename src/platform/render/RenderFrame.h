#pragma once
// Everything one frame shows, as plain data. Scene code fills it; a Renderer draws it. Meshes,
// materials, textures and particle effects are referred to, not copied: they must stay alive until
// Render returns.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Texture.h"

namespace qv {

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model{1.f};
  int subMesh = 0;
  std::optional<Color> colorOverride{};  // replaces the material's base colour for this item only
};

// A soft dark disc on the ground under a character or a falling object.
struct BlobShadow {
  Vec3 position{0};  // the caster; the disc lies at (x, groundHeight, z)
  float groundHeight = 0;
  float radius = 0.6f;
  float opacity = 0.45f;  // fades further as the caster rises above the ground
};

struct ParticleDraw {
  const ParticleEffect* effect = nullptr;
  float age = 0;  // seconds since the effect started
};

struct TextStyle {
  float size = 32;  // line height: pixels on screen, world units in the world
  Color color = colors::white;
  Color outlineColor = colors::black;
  float outlineWidth = 0;  // same unit as size; 0 draws no outline
  // Which point of the text block sits at the position: (0, 0) top-left, (0.5, 0.5) centre.
  Vec2 pivot{0, 0};
};

// A name over a character or a counter in the scene.
struct WorldText {
  std::string text{};  // UTF-8
  Vec3 position{0};
  TextStyle style{};
  std::optional<Quat> rotation{};  // none: turned to face the camera
};

// Screen space is in pixels from the top-left corner of the viewport, y down.
struct ScreenClip {
  Vec2 min{0};
  Vec2 max{0};
};

struct ScreenRect {
  Vec2 position{0};  // top-left corner before rotation
  Vec2 size{0};
  Color color = colors::white;
  const Texture* texture = nullptr;
  Vec2 uvMin{0, 0};  // texture corner at the top-left
  Vec2 uvMax{1, 1};
  float cornerRadius = 0;     // pixels
  float rotationDegrees = 0;  // clockwise on screen, about the rectangle's centre
  std::optional<ScreenClip> clip{};
};

struct ScreenText {
  std::string text{};  // UTF-8; '\n' starts a new line
  Vec2 position{0};
  TextStyle style{};
  std::optional<ScreenClip> clip{};
};

// Screen items are drawn in list order over the scene, later ones on top.
using ScreenItem = std::variant<ScreenRect, ScreenText>;

struct RenderFrame {
  Camera camera{};
  Lighting lighting{};
  std::vector<DrawItem> items{};
  std::vector<BlobShadow> shadows{};
  std::vector<ParticleDraw> particles{};
  std::vector<WorldText> worldTexts{};
  std::vector<ScreenItem> screen{};

  void Clear();  // empties the lists, keeps camera and lighting (and the lists' memory)
};

}  // namespace qv
