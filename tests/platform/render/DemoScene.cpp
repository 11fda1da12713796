/*
 * Builds one fixed scene for rendering. The constructor prepares the materials, face texture,
 * confetti and panel once, and Frame assembles a new RenderFrame from them on each call. Frame
 * looks materials up by name, so its names must match those registered in the constructor. The
 * result points into the DemoScene, which therefore has to outlive every frame it returns.
 */
#include "DemoScene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/BitmapPainter.h"

namespace qv::test {
namespace {

Mat4 Place(Vec3 position, Quat rotation = kIdentity, Vec3 scale = Vec3(1)) {
  // Applied right to left: scale, rotate, then move, so the position is neither scaled nor turned.
  // With scale 2 and position (5, 0, 0), the point (1, 0, 0) ends at x = 7, not 12.
  return glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.f), scale);
}

// A smiling face on a transparent background, cut out over the body colour.
Bitmap FaceImage() {
  Bitmap image(128, 128, {0, 0, 0, 0});
  BitmapPainter painter(image);
  const Color ink = Color::Rgb255(40, 30, 50);
  // Later shapes cover earlier ones: white, pupil, then highlight. The eyes sit at x = 42 and 86
  // but the pupils at 44 and 84, so they look slightly inwards.
  for (float side : {-1.f, 1.f}) {
    painter.Ellipse({64 + side * 22, 50}, {13, 16}, colors::white);
    painter.Disc({64 + side * 20, 53}, 8, ink);
    painter.Disc({64 + side * 17, 49}, 3, colors::white);
  }
  for (int i = 0; i < 16; ++i) {
    // Each b equals the next a, so the 16 short lines join into one parabola. It starts at (44,
    // 82) and dips to nearly y = 92 in the middle; y grows downwards, which makes it a smile.
    const float a = (i - 7.5f) / 7.5f, b = (i - 6.5f) / 7.5f;
    painter.Line({64 + a * 20, 82 + 10 * (1 - a * a)}, {64 + b * 20, 82 + 10 * (1 - b * b)}, 6, ink);
  }
  return image;
}

}  // namespace

DemoScene::DemoScene() {
  materials.GetOrCreate("Ground", Color::Rgb255(170, 235, 200));
  materials.GetOrCreate("Path", Color::Rgb255(255, 240, 215));
  materials.GetOrCreate("Box", boxColor);
  materials.GetOrCreate("Sphere", Color::Rgb255(120, 200, 255));
  materials.GetOrCreate("Hex", Color::Rgb255(200, 160, 255));
  materials.GetOrCreate("Goal", Color::Rgb255(255, 215, 60));
  materials.GetOrCreate("Water", Color::Rgb255(90, 180, 255, 200));
  faceTexture = std::make_shared<Texture>("Face_01", FaceImage());
  auto face = materials.GetOrCreate("Face_01");
  face->SetMainTexture(faceTexture);
  // The image's background has alpha 0, below this cutoff, so only the painted features remain
  // visible.
  face->SetAlphaCutoff(0.5f);

  confetti.position = {0.2f, 2.5f, 6};
  confetti.count = 60;
  confetti.spreadDegrees = 50;
  confetti.speed = 6;
  confetti.drag = 1.5f;
  confetti.gravity = {0, -4, 0};
  confetti.lifetime = 2.5f;
  confetti.startSize = confetti.endSize = 0.22f;
  confetti.endTint = {1, 1, 1, 0.6f};
  confetti.colors = {Color::Rgb255(255, 90, 120), Color::Rgb255(255, 220, 60), Color::Rgb255(90, 200, 255),
                     Color::Rgb255(140, 230, 120)};
  confetti.seed = 3;

  panel.position = {24, 24};
  panel.size = {260, 70};
  // Copied once: changing panelColor on a built scene has no effect, whereas boxCentre and
  // sphereCentre are read again at every Frame call.
  panel.color = panelColor;
  panel.cornerRadius = 22;
}

RenderFrame DemoScene::Frame(Vec2 viewport) {
  RenderFrame frame;
  frame.camera.position = {0, 4.5f, -5};
  frame.camera.rotation = Euler(24, 0, 0);
  frame.camera.verticalFov = 55;

  auto add = [&](std::shared_ptr<const Mesh> mesh, const char* material, Mat4 model) {
    // The shared pointers end with this call and the frame keeps raw ones, so the mesh cache and
    // the material library must go on owning what they hand out.
    frame.items.push_back({.mesh = mesh.get(), .material = materials.Find(material).get(), .model = model});
  };
  add(meshes.Plane({400, 400}), "Water", Place({0, -1.5f, 0}));
  add(meshes.Box({14, 1, 24}, 0.3f), "Ground", Place({0, -0.5f, 10}));
  // The top lies at 0.02 + 0.05 = 0.07, just above the ground's top at -0.5 + 0.5 = 0, so the two
  // surfaces do not coincide.
  add(meshes.Box({4, 0.1f, 24}, 0.05f), "Path", Place({0, 0.02f, 10}));
  add(meshes.Box({1.6f, 2, 1.6f}, 0.25f), "Box", Place(boxCentre, Euler(0, 25, 0)));
  add(meshes.Sphere(1.1f, 32, 20), "Sphere", Place(sphereCentre));
  // The plane lies flat until the turn of -90 degrees stands it upright. At 1.12 from the centre
  // it sits just outside the sphere's radius of 1.1, on the camera's side.
  add(meshes.Plane({1.2f, 1.2f}), "Face_01", Place(sphereCentre + Vec3(0, 0.1f, -1.12f), Euler(-90, 0, 0)));
  for (int i = 0; i < 5; ++i) {
    // The centres run from x = -4.5 to 4.3. A step of 2.2 leaves a gap between prisms of radius 1,
    // and the sine shifts each by at most 1 in depth.
    add(meshes.HexagonPrism(1, 0.5f), "Hex", Place({-4.5f + i * 2.2f, 0.25f, 13 + std::sin(i * 1.3f)}));
  }
  add(meshes.Cylinder(0.12f, 3), "Path", Place({3.5f, 1.5f, 9}));
  add(meshes.Cone(0.9f, 1.2f), "Goal", Place({3.5f, 3.3f, 9}));
  add(meshes.Capsule(0.45f, 1.6f), "Goal", Place({-3.2f, 0.8f, 8}));
  add(meshes.Ring(0.8f, 1.1f, 0.15f), "Sphere", Place({0, 0.1f, 8.5f}));

  // The ground height of 0.07 is the top of the path; a lower value would put this shadow inside
  // it.
  frame.shadows.push_back({.position = boxCentre, .groundHeight = 0.07f, .radius = 1.2f});
  frame.shadows.push_back({.position = sphereCentre, .groundHeight = 0.07f, .radius = 1.1f});
  frame.shadows.push_back({.position = {-3.2f, 0.8f, 8}, .groundHeight = 0.07f, .radius = 0.6f});
  // Held by address, so the effect must not go away while the frame is in use.
  frame.particles.push_back({&confetti, 0.6f});
  frame.worldTexts.push_back(
      {.text = "Bouncy Bob",
       .position = sphereCentre + Vec3(0, 1.7f, 0),
       .style = {.size = 0.45f, .color = colors::white, .outlineWidth = 0.06f, .pivot = {0.5f, 1}}});

  frame.screen.push_back(panel);
  // The position is the panel's centre, (24, 24) + (260, 70) * 0.5 = (154, 59), and the middle
  // pivot centres the text on it.
  frame.screen.push_back(ScreenText{.text = "ROUND 1",
                                    .position = panel.position + panel.size * 0.5f,
                                    .style = {.size = 40,
                                              .color = colors::white,
                                              .outlineColor = Color::Rgb255(90, 50, 20),
                                              .outlineWidth = 4,
                                              .pivot = {0.5f, 0.5f}}});
  // The only item that depends on the viewport: at 1280 by 720 it is centred on (640, 561.6).
  frame.screen.push_back(ScreenText{.text = "GO!",
                                    .position = {viewport.x * 0.5f, viewport.y * 0.78f},
                                    .style = {.size = 96,
                                              .color = Color::Rgb255(255, 230, 70),
                                              .outlineColor = Color::Rgb255(60, 40, 120),
                                              .outlineWidth = 8,
                                              .pivot = {0.5f, 0.5f}}});
  return frame;
}

}  // namespace qv::test
