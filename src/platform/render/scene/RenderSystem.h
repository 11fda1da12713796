#pragma once
// Puts the world on screen. Each frame, after everything else has run, it builds one RenderFrame
// from the enabled scene components (mesh renderers, blob shadows, particle players, world labels,
// the main camera, the sun and the atmosphere) plus the interface's screen items, hands it to the
// renderer and presents it. With the null renderer (headless runs, tests) the frame is still
// built, so what a run would show can be checked. Steady frames allocate nothing: the frame's
// lists keep their memory from one frame to the next.
//
// Add it after the physics and interface systems: it records interpolated poses after physics has
// stepped, and draws the interface list that the interface built earlier in the same Render pass.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/System.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/scene/RenderQuality.h"
#include "platform/render/scene/UiScreenWriter.h"

namespace qv {

class Transform;
class World;

class RenderSystem : public System {
 public:
  // World y of the ground below a point, none over the void (physics casts a ray down).
  using GroundProbe = std::function<std::optional<float>(Vec3 from)>;
  using ScreenshotDone = std::function<void(bool written)>;

  // The renderer must outlive the world.
  RenderSystem(World& world, Renderer& renderer);

  void FixedStep(float stepSeconds) override;
  void Render() override;

  void SetGroundProbe(GroundProbe probe) { groundProbe_ = std::move(probe); }
  void SetQuality(const RenderQuality& quality) { quality_ = quality; }
  // Draws the list of the world's interface system over the scene, its texts in this font.
  void DrawInterface(std::shared_ptr<const FontAtlas> font, UiScreenWriter::SpriteLookup sprites = {});

  // The next rendered frame is written to the file as PNG before it is presented; done is told
  // whether that worked (the null renderer captures nothing, so it is told false).
  void RequestScreenshot(std::filesystem::path path, ScreenshotDone done = {});
  bool IsScreenshotPending() const { return screenshotPath_.has_value(); }
  // Frames nobody sees go undrawn: a run that only wants a screenshot draws just the one it writes.
  // Drawing keeps no state between frames, so that picture is the same either way.
  void DrawOnlyScreenshots(bool only) { drawOnlyScreenshots_ = only; }

  // The frame the last Render built and drew.
  const RenderFrame& frame() const { return frame_; }

 private:
  struct Correction {
    const Transform* root;
    Mat4 matrix;
  };

  void BuildFrame();
  void CollectCorrections();
  const Mat4* CorrectionFor(const Transform& transform) const;
  Mat4 RenderedMatrix(const Transform& transform) const;
  Vec3 RenderedPosition(const Transform& transform) const;
  void AddCamera();
  void AddLighting();
  void AddMeshes();
  void AddShadows();
  void AddParticles();
  void AddLabels();
  void AddInterface();
  void TakeScreenshot();

  World& world_;
  Renderer& renderer_;
  RenderFrame frame_;
  std::vector<Correction> corrections_;  // sorted by root, rebuilt each frame
  GroundProbe groundProbe_;
  std::unique_ptr<UiScreenWriter> interface_;
  std::optional<std::filesystem::path> screenshotPath_;
  ScreenshotDone screenshotDone_;
  bool drawOnlyScreenshots_ = false;
  RenderQuality quality_;
};

}  // namespace qv
