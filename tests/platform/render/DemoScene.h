#pragma once
// A small bright scene used by the screenshot tests and the frame benchmark: ground, a bevelled
// box, a sphere, a few props, shadows, confetti, a name and a panel with outlined text.
#include <memory>
#include <vector>

#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderFrame.h"

namespace qv::test {

struct DemoScene {
  MeshCache meshes;
  MaterialLibrary materials;
  ParticleEffect confetti;
  std::shared_ptr<Texture> faceTexture;
  Vec3 boxCentre{-1.6f, 1.0f, 4.0f};
  Vec3 sphereCentre{1.8f, 1.1f, 4.5f};
  Color boxColor = Color::Rgb255(255, 120, 110);
  Color panelColor = Color::Rgb255(255, 210, 80);
  ScreenRect panel;

  DemoScene();
  RenderFrame Frame(Vec2 viewport);
};

}  // namespace qv::test
