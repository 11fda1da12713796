/*
 * Turns a frame description into GL draws in a fixed order: opaque meshes, sky, blob shadows,
 * blended meshes from far to near, particles, world texts, then screen items. Among these only the
 * opaque meshes write depth; the others down to the world texts are merely tested against it. Gpu
 * holds the programs, the caches and one quad batch, which the shadow, particle, text and screen
 * passes fill and flush in turn. Render, Capture and the destructor make the window's context
 * current before they touch GL.
 */
#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlQuadStream.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/Shaders.h"

namespace qv {
namespace {

// GPU copies unused for this many frames are released (about ten seconds at 60 frames a second).
constexpr uint64_t kUnusedFramesBeforeRelease = 600;
constexpr float kShadowLift = 0.02f;  // above the ground, against depth fighting

Vec3 Rgb(Color color, float intensity = 1) { return Vec3(color.r, color.g, color.b) * intensity; }

// True when the box lies wholly beyond one plane of the view volume, so drawing it would shade no
// pixel; the renderer then saves the vertex work and the triangle set-up.
bool OutsideView(const Bounds& local, const Mat4& modelViewProjection) {
  // Each bit stands for one clip plane and survives only while every corner so far lies beyond
  // that plane. If some corners are beyond the left plane (1) and others beyond the right (2), 1 &
  // 2 gives 0 and the box counts as visible. A box that misses the view near a corner may thus be
  // drawn, but a visible one is not dropped.
  unsigned outsideAll = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
    const Vec4 clip = modelViewProjection * Vec4(local.center + local.extents * sign, 1);
    // Comparing with w avoids the division by it, which would flip the signs of corners behind the
    // eye, where a perspective w is negative.
    const unsigned outside = (clip.x < -clip.w ? 1u : 0u) | (clip.x > clip.w ? 2u : 0u) |
                             (clip.y < -clip.w ? 4u : 0u) | (clip.y > clip.w ? 8u : 0u) |
                             (clip.z < -clip.w ? 16u : 0u) | (clip.z > clip.w ? 32u : 0u);
    outsideAll &= outside;
    if (outsideAll == 0) return false;
  }
  return true;
}

// The same constant sizes the colour array in DrawRun, so shader and upload agree on the slot
// count.
const std::string kLitSlotsDefine = "#define LIT_SLOTS " + std::to_string(shaders::kLitSlots) + "\n";

// An override's alpha replaces the material's; the two are not multiplied.
float Alpha(const DrawItem& item) {
  return item.colorOverride ? item.colorOverride->a : item.material->BaseColor().a;
}

// An override of alpha 0.5 makes an opaque material blend, but an override of alpha 1 does not
// make a transparent material opaque.
bool IsOpaque(const DrawItem& item) { return !item.material->IsTransparent() && Alpha(item) >= 1; }

struct SortedItem {
  const DrawItem* item;
  float distance;
};

}  // namespace

// Its members create GL objects as they are constructed, so it may be built only once the window's
// context exists.
struct GlRenderer::Gpu {
  GlProgram litTextured{shaders::kLitVertex, shaders::kLitFragment, "lit textured",
                        (kLitSlotsDefine + "#define TEXTURED\n").c_str()};
  GlProgram lit{shaders::kLitVertex, shaders::kLitFragment, "lit", kLitSlotsDefine.c_str()};
  GlProgram sky{shaders::kSkyVertex, shaders::kSkyFragment, "sky"};
  GlProgram quad{shaders::kQuadVertex, shaders::kQuadFragment, "quad"};
  GlMeshCache meshes;
  GlTextureCache textures;
  GlQuadStream quadStream;
  QuadBatch batch;
  std::vector<SortedItem> transparent;
  std::vector<Particle> particles;
  // Bound for the sky, which reads no vertex buffer, so that no mesh's attribute arrays are
  // enabled during that draw.
  unsigned emptyVertexArray = 0;
  const GlProgram* inUse = nullptr;

  Gpu() { glGenVertexArrays(1, &emptyVertexArray); }
  ~Gpu() { glDeleteVertexArrays(1, &emptyVertexArray); }

  // Skips the GL call when the program is already current. This holds only while program switches
  // go through here, so a direct call to GlProgram::Use would leave inUse stale.
  void Use(const GlProgram& program) {
    if (inUse == &program) return;
    program.Use();
    inUse = &program;
  }

  // Whether the material needs the textured program. Most are plain colours: they skip the texture
  // fetch and, never discarding, let the rasteriser reject hidden pixels before shading them.
  static bool IsTextured(const Material& material) {
    // A cutoff above 0 asks for the textured program even without a texture; the texture cache
    // then binds its white pixel.
    const Texture* texture = material.MainTexture().get();
    return (texture && !texture->Pixels().Empty()) || material.AlphaCutoff() > 0;
  }

  // Uniform values stay with their program, so both variants get the frame-wide ones here and
  // DrawRun sets only what differs between draws, in the blended pass too.
  void PrepareLit(const RenderFrame& frame, const Mat4& viewProjection) {
    for (GlProgram* program : {&litTextured, &lit}) {
      Use(*program);
      program->Set("uViewProjection", viewProjection);
      program->Set("uTexture", 0);
      SetLightUniforms(*program, frame);
    }
  }

  void SetLightUniforms(GlProgram& program, const RenderFrame& frame) {
    const Lighting& l = frame.lighting;
    // The shader gets the direction towards the sun, the reverse of the light's travel: the
    // default (0.35, -0.8, 0.45) becomes about (-0.36, 0.81, -0.46).
    program.Set("uToSun", Normalized(-l.sunDirection));
    program.Set("uSunColor", Rgb(l.sunColor, l.sunIntensity));
    program.Set("uAmbientSky", Rgb(l.ambientSky, l.ambientIntensity));
    program.Set("uAmbientGround", Rgb(l.ambientGround, l.ambientIntensity));
    program.Set("uCameraPosition", frame.camera.position);
    program.Set("uFogColor", Rgb(l.skyHorizon));
    program.Set("uFogRange", Vec2(l.fogStart, l.fogEnd));
  }

  // How many items from `first` draw in one call: the following opaque sub-meshes of the same mesh
  // at the same place whose indices follow on, with at most one textured among them (a character's
  // face), so that a whole character costs one draw.
  int RunLength(const DrawItem* first, const DrawItem* end) {
    // The caller has already found the first item opaque, with a mesh and a material; only the
    // followers are checked here. With sub-meshes 0, 1 and 2 at indices 0-299, 300-449 and
    // 450-599, the result is 3.
    bool textured = IsTextured(*first->material);
    const auto& subMeshes = first->mesh->SubMeshes();
    const DrawItem* last = first;
    for (const DrawItem* next = first + 1; next != end; last = next++) {
      // A follower without a mesh ends the run here too, as the first item's mesh is not null.
      if (next->mesh != first->mesh || next->subMesh != last->subMesh + 1 || next->model != first->model) break;
      // Slot colours exist for sub-meshes below kLitSlots, so a run stops there. An item further
      // on is drawn alone and uses the last slot.
      if (next->subMesh >= static_cast<int>(subMeshes.size()) || next->subMesh >= shaders::kLitSlots) break;
      const SubMesh& before = subMeshes[last->subMesh];
      if (subMeshes[next->subMesh].indexStart != before.indexStart + before.indexCount) break;
      if (!next->material || !IsOpaque(*next)) break;
      const bool nextTextured = IsTextured(*next->material);
      // One draw has one texture, one cutoff and one texture scale to offer.
      if (textured && nextTextured) break;
      textured = textured || nextTextured;
    }
    return static_cast<int>(last - first) + 1;
  }

  // Draws `count` items of one mesh and model, consecutive sub-meshes, in one call, each in the
  // colour of its slot; the textured one among them, if any, samples its texture.
  void DrawRun(const DrawItem* items, int count, uint64_t frame) {
    const DrawItem& first = items[0];
    const auto& subMeshes = first.mesh->SubMeshes();
    // Items naming sub-meshes the mesh does not have draw nothing.
    if (first.subMesh < 0 || first.subMesh + count > static_cast<int>(subMeshes.size())) return;
    const DrawItem* texturedItem = nullptr;
    for (int i = 0; i < count; ++i) {
      if (IsTextured(*items[i].material)) texturedItem = &items[i];
    }
    GlProgram& program = texturedItem ? litTextured : lit;
    Use(program);
    meshes.Bind(*first.mesh, frame);
    if (texturedItem) {
      textures.Bind(texturedItem->material->MainTexture().get(), frame);
      program.Set("uAlphaCutoff", texturedItem->material->AlphaCutoff());
      program.Set("uTextureScale", texturedItem->material->TextureScale());
      program.Set("uTexturedSlot", std::min(texturedItem->subMesh, shaders::kLitSlots - 1));
    }
    program.Set("uModel", first.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
    // scale of (2, 1, 1) scales normals by (0.5, 1, 1).
    program.Set("uNormalMatrix", glm::transpose(glm::inverse(Mat3(first.model))));
    Vec4 colors[shaders::kLitSlots]{};
    int lastSlot = 0;
    for (int i = 0; i < count; ++i) {
      // Colours are placed by sub-mesh number, not by position in the run: a run of sub-meshes 1
      // and 2 fills entries 1 and 2 and uploads three, the first left at zero.
      lastSlot = std::min(items[i].subMesh, shaders::kLitSlots - 1);
      colors[lastSlot] = items[i].colorOverride.value_or(items[i].material->BaseColor()).ToVec4();
    }
    program.Set("uSlotColors", colors, lastSlot + 1);
    // A mirroring model matrix turns clockwise faces anticlockwise on screen.
    glFrontFace(glm::determinant(Mat3(first.model)) < 0 ? GL_CCW : GL_CW);
    const SubMesh& start = subMeshes[first.subMesh];
    const SubMesh& end = subMeshes[first.subMesh + count - 1];
    // Reaches from the first sub-mesh's start to the last one's end, which is right only because
    // RunLength demands adjoining ranges. The offset is in bytes: sub-meshes at 300-449 and
    // 450-599 draw 300 indices from byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end.indexStart + end.indexCount - start.indexStart),
                   GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(start.indexStart) * sizeof(uint32_t)));
  }

  // Expects the quad program to be in use already. It empties the batch, so the next pass starts
  // afresh, and any count must be read beforehand.
  void FlushQuads(const Texture* texture, uint64_t frame) {
    if (batch.Empty()) return;
    textures.Bind(texture, frame);
    quadStream.Draw(batch);
    batch.Clear();
  }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(const WindowSettings& settings, std::shared_ptr<const FontAtlas> font) {
  // The font comes before the window, so a missing font fails without opening one.
  if (!font) font = FontAtlas::Load();
  if (!font) return nullptr;
  auto window = RenderWindow::Open(settings);
  if (!window) return nullptr;
  log::Info("GL: ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // The constructor is private, which puts it out of reach of std::make_unique.
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(window), std::move(font)));
  const Gpu& gpu = *renderer->gpu;
  // A failed program does not stop construction, so all four are checked here; returning null
  // destroys the renderer and its GL objects with it.
  if (!gpu.litTextured.Valid() || !gpu.lit.Valid() || !gpu.sky.Valid() || !gpu.quad.Valid()) return nullptr;
  return renderer;
}

GlRenderer::GlRenderer(std::unique_ptr<RenderWindow> window, std::shared_ptr<const FontAtlas> font)
    : window(std::move(window)), font(std::move(font)), gpu(std::make_unique<Gpu>()) {}

GlRenderer::~GlRenderer() {
  // GL deletes names in whichever context is current, so this window's must be current before the
  // objects go.
  window->MakeCurrent();
  gpu.reset();
}

ViewportSize GlRenderer::Viewport() const { return window->DrawableSize(); }

void GlRenderer::Present() { window->Present(); }

void GlRenderer::Render(const RenderFrame& frame) {
  window->MakeCurrent();
  Gpu& g = *gpu;
  ++frameNumber;
  stats = {};
  const ViewportSize viewport = Viewport();
  // A window without area has nothing to draw, and its height of 0 would break the aspect ratio
  // below. The statistics are already reset, so they read zero for such a frame.
  if (viewport.width <= 0 || viewport.height <= 0) return;
  glViewport(0, 0, viewport.width, viewport.height);
  const Camera& camera = frame.camera;
  const Mat4 view = camera.View();
  const Mat4 viewProjection = camera.Projection(static_cast<float>(viewport.width) / viewport.height) * view;
  const Vec3 cameraRight = camera.rotation * axis::right;
  const Vec3 cameraUp = camera.rotation * axis::up;

  g.inUse = nullptr;  // programs may have changed hands since the last frame
  // The clear obeys the scissor box and the depth mask, so both must be opened before it.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);

  // Opaque meshes in submission order; blended ones wait for the far-to-near pass.
  glEnable(GL_DEPTH_TEST);
  // Unlike GL_LESS, this also passes fragments at exactly the cleared depth of 1, the far plane.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  g.PrepareLit(frame, viewProjection);
  g.transparent.clear();
  const auto& items = frame.items;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!item.mesh || !item.material) continue;
    if (Alpha(item) <= 0) continue;
    // The bounds are those of the whole mesh, so one test also speaks for the sub-meshes that join
    // this item's run.
    if (OutsideView(item.mesh->LocalBounds(), viewProjection * item.model)) {
      ++stats.culled;
      continue;
    }
    if (!IsOpaque(item)) {
      // Distance is measured to the model's origin, the translation column of its matrix. The
      // stored pointer refers to frame.items, which outlives this call.
      g.transparent.push_back({&item, Distance(camera.position, Vec3(item.model[3]))});
      continue;
    }
    const int run = g.RunLength(&item, items.data() + items.size());
    g.DrawRun(&item, run, frameNumber);
    stats.meshDraws += run;
    ++stats.drawCalls;
    // The loop's own increment takes the last step: a run of 3 at index 5 moves to 7 here, then to
    // 8.
    i += static_cast<size_t>(run) - 1;
  }

  // Sky: behind everything, drawn after the opaque meshes so that only uncovered pixels pay for it.
  glDepthMask(GL_FALSE);
  // The front-face setting is left over from the last mesh drawn, so culling could drop the sky
  // and the quads.
  glDisable(GL_CULL_FACE);
  g.Use(g.sky);
  g.sky.Set("uInverseViewProjection", glm::inverse(viewProjection));
  g.sky.Set("uCameraPosition", camera.position);
  g.sky.Set("uSkyTop", Rgb(frame.lighting.skyTop));
  g.sky.Set("uSkyHorizon", Rgb(frame.lighting.skyHorizon));
  g.sky.Set("uToSun", Normalized(-frame.lighting.sunDirection));
  g.sky.Set("uSunColor", Rgb(frame.lighting.sunColor, frame.lighting.sunIntensity));
  glBindVertexArray(g.emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  // Everything from here blends over the opaque scene without writing depth.
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0 gives 0.5, where GL_SRC_ALPHA
  // would give 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  g.Use(g.quad);
  g.quad.Set("uMatrix", viewProjection);
  g.quad.Set("uTexture", 0);
  g.quad.Set("uCameraPosition", camera.position);
  g.quad.Set("uFogColor", Rgb(frame.lighting.skyHorizon));
  g.quad.Set("uFogRange", Vec2(frame.lighting.fogStart, frame.lighting.fogEnd));
  g.quad.Set("uUseFog", 1.f);
  for (const BlobShadow& shadow : frame.shadows) {
    // Higher casters throw smaller, fainter shadows.
    const float height = std::max(0.f, shadow.position.y - shadow.groundHeight);
    // For radius 0.5 and height 2, fade is about 0.5 and the drawn radius 0.4. The floor of 0.25
    // is reached at six radii, and the small addend prevents a division by zero for a radius of 0.
    const float fade = std::clamp(1 - height / (shadow.radius * 8 + 1e-3f), 0.25f, 1.f);
    const float radius = shadow.radius * (0.6f + 0.4f * fade);
    const Vec3 centre{shadow.position.x, shadow.groundHeight + kShadowLift, shadow.position.z};
    g.batch.AddBillboard(centre, {radius, 0, 0}, {0, 0, radius}, colors::black.WithAlpha(shadow.opacity * fade),
                         shaders::kQuadSoftDot);
  }
  stats.shadows = g.batch.QuadCount();
  g.FlushQuads(nullptr, frameNumber);

  glEnable(GL_CULL_FACE);
  std::sort(g.transparent.begin(), g.transparent.end(),
            [](const SortedItem& a, const SortedItem& b) { return a.distance > b.distance; });
  for (const SortedItem& sorted : g.transparent) {
    // Drawn one by one, since merging neighbours would ignore the sorted order.
    g.DrawRun(sorted.item, 1, frameNumber);
    ++stats.transparentDraws;
  }
  glDisable(GL_CULL_FACE);

  // The matrix, camera and fog set for the shadows still hold in this program.
  g.Use(g.quad);
  for (const ParticleDraw& draw : frame.particles) {
    if (!draw.effect) continue;
    draw.effect->Evaluate(draw.age, g.particles);
    const float mode = draw.effect->texture ? shaders::kQuadTextured : shaders::kQuadSoftDot;
    for (const Particle& p : g.particles) {
      g.batch.AddBillboard(p.position, cameraRight * (p.size * 0.5f), cameraUp * (p.size * 0.5f), p.color, mode);
    }
    stats.particles += static_cast<int>(g.particles.size());
    // Flushed per effect, as each may have its own texture.
    g.FlushQuads(draw.effect->texture.get(), frameNumber);
  }

  for (const WorldText& text : frame.worldTexts) {
    const Vec3 right = text.rotation ? *text.rotation * axis::right : cameraRight;
    const Vec3 up = text.rotation ? *text.rotation * axis::up : cameraUp;
    g.batch.AddWorldText(text, right, up, *font);
  }
  stats.glyphs += g.batch.QuadCount();
  g.FlushQuads(font->AtlasTexture().get(), frameNumber);

  // Screen items, in order, batched while texture and clip stay the same.
  glDisable(GL_DEPTH_TEST);
  // Puts the origin at the top left with y downwards, in pixels. With the depth test off, later
  // items cover earlier ones.
  g.quad.Set("uMatrix",
             glm::ortho(0.f, static_cast<float>(viewport.width), static_cast<float>(viewport.height), 0.f, -1.f, 1.f));
  g.quad.Set("uUseFog", 0.f);
  const Texture* batchTexture = nullptr;
  std::optional<ScreenClip> batchClip;
  const auto applyClip = [&](const std::optional<ScreenClip>& clip) {
    if (!clip) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    glEnable(GL_SCISSOR_TEST);
    const int x = static_cast<int>(std::floor(clip->min.x));
    const int top = static_cast<int>(std::floor(clip->min.y));
    // Rounds outwards to keep partly covered pixels: 10.4 to 20.2 becomes x 10, width 11. An
    // inverted clip gets size 0, as GL rejects negative sizes.
    const int width = std::max(0, static_cast<int>(std::ceil(clip->max.x)) - x);
    const int height = std::max(0, static_cast<int>(std::ceil(clip->max.y)) - top);
    // GL counts scissor rows from the bottom: in a viewport 600 high, top 100 and height 50 give y
    // 450.
    glScissor(x, viewport.height - top - height, width, height);
  };
  const auto sameClip = [](const std::optional<ScreenClip>& a, const std::optional<ScreenClip>& b) {
    return a.has_value() == b.has_value() && (!a || (a->min == b->min && a->max == b->max));
  };
  for (const ScreenItem& item : frame.screen) {
    const Texture* texture = nullptr;
    const std::optional<ScreenClip>* clip = nullptr;
    if (const auto* rect = std::get_if<ScreenRect>(&item)) {
      texture = rect->texture;
      clip = &rect->clip;
    } else {
      texture = font->AtlasTexture().get();
      clip = &std::get<ScreenText>(item).clip;
    }
    // The scissor acts when quads are drawn, not when they are batched, so the old batch must go
    // out before the new clip is applied.
    if (!g.batch.Empty() && (texture != batchTexture || !sameClip(*clip, batchClip))) {
      g.FlushQuads(batchTexture, frameNumber);
    }
    // Also true after an item that added no quads, so its texture and clip are not carried over to
    // the next one.
    if (g.batch.Empty()) {
      batchTexture = texture;
      batchClip = *clip;
      applyClip(batchClip);
    }
    if (const auto* rect = std::get_if<ScreenRect>(&item)) {
      g.batch.AddScreenRect(*rect);
      ++stats.screenQuads;
    } else {
      // The batch may already hold quads of earlier items, so only the increase counts as glyphs.
      const int before = g.batch.QuadCount();
      g.batch.AddScreenText(std::get<ScreenText>(item), *font);
      stats.glyphs += g.batch.QuadCount() - before;
    }
  }
  g.FlushQuads(batchTexture, frameNumber);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  // A texture last used in frame 1 is 599 frames old at the check in frame 600 and stays; it goes
  // in frame 1200.
  if (frameNumber % kUnusedFramesBeforeRelease == 0) {
    g.meshes.ReleaseUnused(frameNumber, kUnusedFramesBeforeRelease);
    g.textures.ReleaseUnused(frameNumber, kUnusedFramesBeforeRelease);
  }
}

Bitmap GlRenderer::Capture() {
  window->MakeCurrent();
  const ViewportSize viewport = Viewport();
  Bitmap image(viewport.width, viewport.height);
  if (image.Empty()) return image;
  std::vector<Rgba8> rows(image.Pixels().size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows start at the bottom.
  for (int y = 0; y < viewport.height; ++y) {
    // In an image 600 high, row 0 is read from GL row 599.
    const Rgba8* source = rows.data() + static_cast<size_t>(viewport.height - 1 - y) * viewport.width;
    for (int x = 0; x < viewport.width; ++x) {
      image.At(x, y) = source[x];
      // Clearing and blending leave arbitrary alpha in the framebuffer; the picture is made
      // opaque.
      image.At(x, y).a = 255;
    }
  }
  return image;
}

}  // namespace qv
