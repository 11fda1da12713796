/*
 * Fills one RenderFrame from the world's enabled components and passes it to the renderer.
 * FixedStep records the interpolated poses; Render then collects one correction matrix per pose,
 * and the camera, meshes, shadows, particles and labels look theirs up through CorrectionFor, so
 * that they agree on where a moving object is drawn. The order in BuildFrame matters: corrections
 * come before whatever is placed with them, and the camera comes before the meshes, whose detail
 * depends on the distance to it. A screenshot request waits in the members until the next Render
 * serves it, between drawing and presenting.
 */
#include "platform/render/scene/RenderSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/DirectionalLight.h"
#include "platform/render/scene/EnabledComponents.h"
#include "platform/render/scene/InterpolatedPose.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/SceneAtmosphere.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/UiDrawListReader.h"
#include "platform/render/scene/WorldLabel.h"

namespace qv {

namespace {

// The enabled components of this world only: other worlds of the process share the lists.
template <typename T, typename Visit>
void ForEachEnabled(const World& world, Visit visit) {
  for (T* component : EnabledComponents<T>::All()) {
    if (&component->world() == &world) visit(*component);
  }
}

// Takes the first match in the list's order and ignores later ones; null when this world has none
// enabled, which AddLighting answers with defaults.
template <typename T>
T* FirstEnabled(const World& world) {
  for (T* component : EnabledComponents<T>::All()) {
    if (&component->world() == &world) return component;
  }
  return nullptr;
}

}  // namespace

RenderSystem::RenderSystem(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {}

void RenderSystem::FixedStep(float /*stepSeconds*/) {
  ForEachEnabled<InterpolatedPose>(world_, [](InterpolatedPose& pose) { pose.RecordStep(); });
}

void RenderSystem::Render() {
  // Skips building as well as drawing, so frame() keeps its earlier content until a screenshot is
  // requested.
  if (drawOnlyScreenshots_ && !screenshotPath_) return;
  BuildFrame();
  renderer_.Render(frame_);
  if (screenshotPath_) TakeScreenshot();
  renderer_.Present();
}

void RenderSystem::RequestScreenshot(std::filesystem::path path, ScreenshotDone done) {
  // A second request before the next Render replaces the first, whose callback is then never
  // called.
  screenshotPath_ = std::move(path);
  screenshotDone_ = std::move(done);
}

void RenderSystem::TakeScreenshot() {
  // The request is moved out and cleared before the callback runs, so done may request another
  // screenshot without having it wiped. Moving the path out leaves the optional engaged; only
  // reset ends the pending state.
  const std::filesystem::path path = std::move(*screenshotPath_);
  ScreenshotDone done = std::move(screenshotDone_);
  screenshotPath_.reset();
  screenshotDone_ = nullptr;
  const Bitmap image = renderer_.Capture();
  bool written = false;
  if (image.Empty()) {
    log::Error("No screenshot written to ", path.string(), ": the renderer draws nothing");
  } else {
    written = image.WritePng(path);
  }
  if (done) done(written);
}

void RenderSystem::BuildFrame() {
  CollectCorrections();
  AddCamera();
  AddLighting();
  AddMeshes();
  AddShadows();
  AddParticles();
  AddLabels();
  AddInterface();
}

void RenderSystem::DrawInterface(std::shared_ptr<const FontAtlas> font, UiScreenWriter::SpriteLookup sprites) {
  interface_ = std::make_unique<UiScreenWriter>(std::move(font), std::move(sprites));
}

void RenderSystem::AddInterface() {
  if (!interface_) {
    frame_.screen.clear();
    return;
  }
  interface_->Begin(frame_.screen);
  // The height lets the reader flip y: in a viewport 1080 high, a point 100 above the bottom lies
  // 980 below the top.
  UiDrawListReader::ReadWorld(world_, static_cast<float>(renderer_.Viewport().height), *interface_);
  interface_->End();
}

void RenderSystem::CollectCorrections() {
  corrections_.clear();
  // One alpha serves the whole frame, so all poses are corrected to the same moment.
  const float alpha = InterpolatedPose::Alpha(world_.time());
  ForEachEnabled<InterpolatedPose>(world_, [&](InterpolatedPose& pose) {
    corrections_.push_back({&pose.transform(), pose.Correction(alpha)});
  });
  // Sorted by address for the binary search in CorrectionFor, which must use the same ordering.
  // std::less orders unrelated pointers consistently, which a plain < does not promise.
  std::sort(corrections_.begin(), corrections_.end(),
            [](const Correction& a, const Correction& b) { return std::less<>{}(a.root, b.root); });
}

// The nearest interpolated ancestor (or the transform itself) decides where a part is drawn.
const Mat4* RenderSystem::CorrectionFor(const Transform& transform) const {
  if (corrections_.empty()) return nullptr;
  for (const Transform* t = &transform; t; t = t->parent()) {
    auto found = std::lower_bound(corrections_.begin(), corrections_.end(), t,
                                  [](const Correction& c, const Transform* key) { return std::less<>{}(c.root, key); });
    // lower_bound may stop at a greater address, hence the equality test. The returned pointer
    // refers into corrections_ and lasts only until the next CollectCorrections.
    if (found != corrections_.end() && found->root == t) return &found->matrix;
  }
  return nullptr;
}

Mat4 RenderSystem::RenderedMatrix(const Transform& transform) const {
  const Mat4* correction = CorrectionFor(transform);
  // The correction multiplies from the left, so it acts in world space: one that shifts x by -0.2
  // draws a part standing at x = 3 at 2.8, whatever its local axes.
  return correction ? *correction * transform.localToWorldMatrix() : transform.localToWorldMatrix();
}

Vec3 RenderSystem::RenderedPosition(const Transform& transform) const {
  const Mat4* correction = CorrectionFor(transform);
  const Vec3 position = transform.position();
  return correction ? Vec3(*correction * Vec4(position, 1)) : position;
}

// Without a camera the frame keeps the last one, so a scene change does not flash another view.
void RenderSystem::AddCamera() {
  const SceneCamera* camera = SceneCamera::Main(world_);
  if (!camera) return;
  Camera view = camera->View();
  if (const Mat4* correction = CorrectionFor(camera->transform())) {
    view.position = Vec3(*correction * Vec4(view.position, 1));
    // Only the rotation part of the correction turns the view; normalizing keeps the quaternion at
    // unit length despite rounding.
    view.rotation = glm::normalize(glm::quat_cast(Mat3(*correction)) * view.rotation);
  }
  frame_.camera = view;
}

void RenderSystem::AddLighting() {
  // Starts from the defaults each frame, so disabling the sun or the atmosphere restores its
  // values instead of leaving last frame's.
  Lighting lighting;
  if (const DirectionalLight* sun = FirstEnabled<DirectionalLight>(world_)) {
    lighting.sunDirection = sun->transform().forward();
    lighting.sunColor = sun->color;
    lighting.sunIntensity = sun->intensity;
  }
  if (const SceneAtmosphere* atmosphere = FirstEnabled<SceneAtmosphere>(world_)) {
    lighting.ambientSky = atmosphere->ambientSky;
    lighting.ambientGround = atmosphere->ambientGround;
    lighting.ambientIntensity = atmosphere->ambientIntensity;
    lighting.skyTop = atmosphere->skyTop;
    lighting.skyHorizon = atmosphere->skyHorizon;
    lighting.fogStart = atmosphere->fogStart;
    lighting.fogEnd = atmosphere->fogEnd;
  }
  frame_.lighting = lighting;
}

void RenderSystem::AddMeshes() {
  frame_.items.clear();
  const Vec3 eye = frame_.camera.position;
  ForEachEnabled<MeshRenderer>(world_, [&](MeshRenderer& renderer) {
    const Mesh* mesh = renderer.sharedMesh.get();
    if (!mesh) return;
    const Mat4 model = RenderedMatrix(renderer.transform());
    // Measured to the object's origin, the matrix's fourth column. A lowDetailDistance of 40 at
    // scale 0.5 switches beyond 20; at exactly 20 the full mesh stays.
    if (renderer.lowDetailMesh &&
        Distance(eye, Vec3(model[3])) > renderer.lowDetailDistance * quality_.detailDistanceScale) {
      mesh = renderer.lowDetailMesh.get();
    }
    // Asks the mesh chosen so far, so a low-detail mesh can in turn give way to its own far mesh.
    if (const Mesh* far = mesh->FarMesh().get()) {
      // Measured from the bounds, so that a long floor keeps its detail where it passes close by.
      const Bounds& bounds = mesh->LocalBounds();
      const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
      // With the centre 60 away, extents of length 10 and a largest axis scale of 2, this gives
      // 40. It turns negative when the eye is within that radius.
      const float fromBounds = Distance(eye, Vec3(model * Vec4(bounds.center, 1))) - glm::length(bounds.extents) * scale;
      if (fromBounds > mesh->FarDistance() * quality_.detailDistanceScale) mesh = far;
    }
    // Counted on the mesh finally chosen: three submeshes with two materials draw two items, and
    // surplus materials are ignored.
    const auto slots = std::min(mesh->SubMeshes().size(), renderer.sharedMaterials.size());
    for (size_t slot = 0; slot < slots; ++slot) {
      const Material* material = renderer.sharedMaterials[slot].get();
      // An empty slot is skipped without shifting the later ones, since material and submesh share
      // the index.
      if (!material) continue;
      frame_.items.push_back({.mesh = mesh, .material = material, .model = model, .subMesh = static_cast<int>(slot)});
    }
  });
}

void RenderSystem::AddShadows() {
  // Cleared before the quality check, or switching shadows off would leave last frame's on screen.
  frame_.shadows.clear();
  if (!quality_.shadows) return;
  ForEachEnabled<BlobShadowCaster>(world_, [&](BlobShadowCaster& caster) {
    const Vec3 position = RenderedPosition(caster.transform());
    std::optional<float> ground = groundProbe_ ? groundProbe_(position) : std::nullopt;
    // The caster's own groundHeight stands in when no probe is set or the probe finds no ground.
    frame_.shadows.push_back({.position = position,
                              .groundHeight = ground.value_or(caster.groundHeight),
                              .radius = caster.radius,
                              .opacity = caster.opacity});
  });
}

void RenderSystem::AddParticles() {
  frame_.particles.clear();
  ForEachEnabled<ParticlePlayer>(world_, [&](ParticlePlayer& player) {
    player.AppendDraws(RenderedMatrix(player.transform()), frame_.particles);
  });
}

// Texts are overwritten in place: assigning a string into last frame's keeps its memory.
void RenderSystem::AddLabels() {
  size_t used = 0;
  ForEachEnabled<WorldLabel>(world_, [&](WorldLabel& label) {
    if (label.text.empty()) return;
    if (used == frame_.worldTexts.size()) frame_.worldTexts.emplace_back();
    WorldText& text = frame_.worldTexts[used++];
    text.text = label.text;
    text.position = RenderedPosition(label.transform());
    text.style = {.size = label.size,
                  .color = label.color,
                  .outlineColor = label.outlineColor,
                  .outlineWidth = label.outlineWidth,
                  .pivot = label.pivot};
    // A reused slot may still hold another label's rotation; it stays empty for labels that face
    // the camera.
    text.rotation.reset();
    if (!label.faceCamera) {
      const Mat4* correction = CorrectionFor(label.transform());
      const Quat rotation = label.transform().rotation();
      text.rotation = correction ? glm::normalize(glm::quat_cast(Mat3(*correction)) * rotation) : rotation;
    }
  });
  // Drops leftovers: after five labels last frame and three now, the last two entries go.
  frame_.worldTexts.resize(used);
}

}  // namespace qv
