/*
 * Draws a RenderFrame in a fixed order of passes: opaque meshes, sky, blob shadows, blended
 * meshes, particles, world text, then screen items without depth testing. Mesh passes draw
 * instanced batches from one buffer filled once a frame, while shadows, particles, text and
 * rectangles collect in a shared quad batch that has to be flushed before its texture, program or
 * clip changes. Gpu holds the GL objects and remembers the program in use, so switches within a
 * frame go through its Use. The frame number stamps mesh and texture copies, so that idle ones can
 * be released.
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
#include "platform/render/DrawBatches.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/Shaders.h"

namespace qv {
namespace {

// GPU copies unused for this many frames are released (about ten seconds at 60 frames a second).
constexpr uint64_t kUnusedFramesBeforeRelease = 600;
constexpr float kShadowLift = 0.02f;  // above the ground, against depth fighting
// 16 matrix floats and 4 colour floats, 80 bytes per instance. UploadInstances has to write
// exactly this layout, because DrawBatch computes its stride and offsets from it.
constexpr int kInstanceFloats = 20;  // model matrix and colour

Vec3 Rgb(Color color, float intensity = 1) { return Vec3(color.r, color.g, color.b) * intensity; }

}  // namespace

// Keeps everything that needs the GL context in one object, so that the renderer's destructor can
// delete it in one step. Its members build shader programs, so creating it needs a current context
// too.
struct GlRenderer::Gpu {
  GlProgram litTextured{shaders::kLitVertex, shaders::kLitFragment, "lit textured", "#define TEXTURED\n"};
  GlProgram lit{shaders::kLitVertex, shaders::kLitFragment, "lit"};
  GlProgram litTexturedBanded{shaders::kLitVertex, shaders::kLitFragment, "lit textured with edges",
                              "#define TEXTURED\n#define EDGE_BAND\n"};
  GlProgram litBanded{shaders::kLitVertex, shaders::kLitFragment, "lit with edges", "#define EDGE_BAND\n"};
  GlProgram sky{shaders::kSkyVertex, shaders::kSkyFragment, "sky"};
  GlProgram quad{shaders::kQuadVertex, shaders::kQuadFragment, "quad"};
  GlMeshCache meshes;
  GlTextureCache textures;
  GlQuadStream quadStream;
  QuadBatch batch;
  DrawBatches meshBatches;
  std::vector<float> instanceData;
  std::vector<Particle> particles;
  // Has no attributes enabled, so the sky's draw call reads no vertex buffer.
  unsigned emptyVertexArray = 0;
  unsigned instanceBuffer = 0;
  const GlProgram* inUse = nullptr;

  Gpu() {
    glGenVertexArrays(1, &emptyVertexArray);
    glGenBuffers(1, &instanceBuffer);
  }
  ~Gpu() {
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteBuffers(1, &instanceBuffer);
  }

  void Use(const GlProgram& program) {
    if (inUse == &program) return;
    program.Use();
    inUse = &program;
  }

  void PrepareLit(const RenderFrame& frame, const Mat4& viewProjection) {
    // Uniform values are stored per program, so all four variants get the frame's values up front
    // and DrawBatch can switch between them, setting only what differs per batch. Use comes first
    // because a uniform call writes to the program in use.
    for (GlProgram* program : {&litTextured, &lit, &litTexturedBanded, &litBanded}) {
      Use(*program);
      program->Set("uViewProjection", viewProjection);
      program->Set("uTexture", 0);
      SetLightUniforms(*program, frame);
    }
  }

  void SetLightUniforms(GlProgram& program, const RenderFrame& frame) {
    const Lighting& l = frame.lighting;
    program.Set("uToSun", Normalized(-l.sunDirection));
    program.Set("uSunColor", Rgb(l.sunColor, l.sunIntensity));
    program.Set("uAmbientSky", Rgb(l.ambientSky, l.ambientIntensity));
    program.Set("uAmbientGround", Rgb(l.ambientGround, l.ambientIntensity));
    program.Set("uCameraPosition", frame.camera.position);
    program.Set("uFogColor", Rgb(l.skyHorizon));
    program.Set("uFogRange", Vec2(l.fogStart, l.fogEnd));
  }

  // Every batch's instances as one stream: per instance its model matrix and its colour. One
  // upload a frame, in a fresh store so the driver need not wait for the last frame's draws.
  void UploadInstances() {
    instanceData.clear();
    for (const MeshInstance& instance : meshBatches.Instances()) {
      const DrawItem& item = *instance.item;
      const float* model = &item.model[0][0];
      // An item's override replaces the material's base colour; the two are not multiplied.
      const Vec4 color = item.colorOverride.value_or(item.material->BaseColor()).ToVec4();
      instanceData.insert(instanceData.end(), model, model + 16);
      instanceData.insert(instanceData.end(), {color.r, color.g, color.b, color.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
                 GL_STREAM_DRAW);
  }

  // One call for all instances of the batch, each at its place in its colour.
  void DrawBatch(const MeshBatch& batch, uint64_t frame) {
    const bool banded = batch.edgeBand > 0;
    GlProgram& program = batch.textured ? (banded ? litTexturedBanded : litTextured) : (banded ? litBanded : lit);
    Use(program);
    meshes.Bind(*batch.mesh, frame);
    // An attribute pointer captures the buffer bound at the time of the call, and Bind leaves the
    // mesh's vertex buffer bound after an upload, so the instance buffer must be bound again here.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei kStride = kInstanceFloats * sizeof(float);
    // OpenGL ES 3.0 has no base-instance draw, so the pointers move to the batch's first instance
    // instead. With firstInstance 3 the offset is 240 bytes: the matrix columns start at 240, 256,
    // 272 and 288, and the colour at 304.
    const size_t offset = batch.firstInstance * kStride;
    for (unsigned column = 0; column < 4; ++column) {
      glVertexAttribPointer(shaders::kInstanceModelLocation + column, 4, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<void*>(offset + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(shaders::kInstanceColorLocation, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(offset + 16 * sizeof(float)));
    if (batch.textured) {
      textures.Bind(batch.textured->MainTexture().get(), frame);
      program.Set("uAlphaCutoff", batch.textured->AlphaCutoff());
      program.Set("uTextureScale", batch.textured->TextureScale());
    }
    if (banded) {
      // Each array has room for eight sides: side 5 goes to vector 1, component 1. Unused slots
      // keep a zero direction and an offset of 1e6, so they act as sides too far away to matter.
      // An outline with more than eight sides would write past the arrays.
      Vec4 x[2]{Vec4(0), Vec4(0)}, z[2]{Vec4(0), Vec4(0)}, offset[2]{Vec4(1e6f), Vec4(1e6f)};
      const auto& sides = batch.mesh->Outline();
      for (size_t i = 0; i < sides.size(); ++i) {
        x[i / 4][i % 4] = sides[i].direction.x;
        // The direction lies in the ground plane, so its y component is the mesh's z.
        z[i / 4][i % 4] = sides[i].direction.y;
        offset[i / 4][i % 4] = sides[i].offset;
      }
      program.Set("uSideX", x, 2);
      program.Set("uSideZ", z, 2);
      program.Set("uSideOffset", offset, 2);
      program.Set("uEdgeBand", batch.edgeBand);
    }
    // A mirroring model matrix turns clockwise faces anticlockwise on screen.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    const SubMesh& subMesh = batch.mesh->SubMeshes()[batch.subMesh];
    // GL wants the start of the indices in bytes: an indexStart of 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(subMesh.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(subMesh.indexStart) * sizeof(uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));
  }

  void FlushQuads(const Texture* texture, uint64_t frame) {
    // The quads are drawn with whatever program, blending, depth and scissor state is set now, so
    // callers flush before changing any of it. An empty batch returns before touching GL.
    if (batch.Empty()) return;
    textures.Bind(texture, frame);
    quadStream.Draw(batch);
    batch.Clear();
  }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(const WindowSettings& settings, std::shared_ptr<const FontAtlas> font) {
  // The font comes before the window because it needs no GL context, so a missing font fails
  // without opening a window. The calls after Open rely on its context being current.
  if (!font) font = FontAtlas::Load();
  if (!font) return nullptr;
  auto window = RenderWindow::Open(settings);
  if (!window) return nullptr;
  log::Info("GL: ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(window), std::move(font)));
  const Gpu& gpu = *renderer->gpu;
  for (const GlProgram* program :
       {&gpu.litTextured, &gpu.lit, &gpu.litTexturedBanded, &gpu.litBanded, &gpu.sky, &gpu.quad}) {
    // Returning here destroys the renderer, and its destructor deletes the programs that did link
    // before the window closes.
    if (!program->Valid()) return nullptr;
  }
  return renderer;
}

GlRenderer::GlRenderer(std::unique_ptr<RenderWindow> window, std::shared_ptr<const FontAtlas> font)
    : window(std::move(window)), font(std::move(font)), gpu(std::make_unique<Gpu>()) {}

GlRenderer::~GlRenderer() {
  // GL deletes act on the current context, which may belong to another window at this point.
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
  // A zero height would break the aspect ratio below. The frame number has already advanced and
  // the statistics stay at zero.
  if (viewport.width <= 0 || viewport.height <= 0) return;
  glViewport(0, 0, viewport.width, viewport.height);
  const Camera& camera = frame.camera;
  const Mat4 view = camera.View();
  const Mat4 viewProjection = camera.Projection(static_cast<float>(viewport.width) / viewport.height) * view;
  const Vec3 cameraRight = camera.rotation * axis::right;
  const Vec3 cameraUp = camera.rotation * axis::up;

  g.inUse = nullptr;  // programs may have changed hands since the last frame
  // glClear obeys both the scissor box and the depth mask, so a clip or mask left set would keep
  // parts of the last frame.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);

  // Opaque mesh batches; blended ones wait for the far-to-near pass.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Build comes before UploadInstances, which writes the instances in the order that each batch's
  // firstInstance refers to. The loop below relies on opaque batches preceding the blended ones;
  // where it stops, the blended pass starts.
  g.meshBatches.Build(frame.items, viewProjection, camera.position);
  stats.culled = g.meshBatches.Culled();
  g.UploadInstances();
  g.PrepareLit(frame, viewProjection);
  const auto& batches = g.meshBatches.Batches();
  size_t firstBlended = 0;
  for (; firstBlended < batches.size() && !batches[firstBlended].blended; ++firstBlended) {
    g.DrawBatch(batches[firstBlended], frameNumber);
    stats.meshDraws += static_cast<int>(batches[firstBlended].instanceCount);
    ++stats.drawCalls;
  }

  // Sky: behind everything, drawn after the opaque meshes so that only uncovered pixels pay for it.
  glDepthMask(GL_FALSE);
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
  // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  g.Use(g.quad);
  // These values stay in the program while blended meshes use others, so particles and world text
  // need not set them again. The screen pass replaces only the matrix and the fog switch.
  g.quad.Set("uMatrix", viewProjection);
  g.quad.Set("uTexture", 0);
  g.quad.Set("uCameraPosition", camera.position);
  g.quad.Set("uFogColor", Rgb(frame.lighting.skyHorizon));
  g.quad.Set("uFogRange", Vec2(frame.lighting.fogStart, frame.lighting.fogEnd));
  g.quad.Set("uUseFog", 1.f);
  for (const BlobShadow& shadow : frame.shadows) {
    // Higher casters throw smaller, fainter shadows.
    const float height = std::max(0.f, shadow.position.y - shadow.groundHeight);
    // On the ground fade is 1 and the radius is unchanged. A caster of radius 0.5 at height 2 gets
    // a fade of about 0.5 and a shadow radius of about 0.4. The small addend prevents a division
    // by zero for radius 0, and the lower limit of 0.25 keeps high casters' shadows visible.
    const float fade = std::clamp(1 - height / (shadow.radius * 8 + 1e-3f), 0.25f, 1.f);
    const float radius = shadow.radius * (0.6f + 0.4f * fade);
    const Vec3 centre{shadow.position.x, shadow.groundHeight + kShadowLift, shadow.position.z};
    g.batch.AddBillboard(centre, {radius, 0, 0}, {0, 0, radius}, colors::black.WithAlpha(shadow.opacity * fade),
                         shaders::kQuadSoftDot);
  }
  // Counted before the flush, which empties the batch.
  stats.shadows = g.batch.QuadCount();
  g.FlushQuads(nullptr, frameNumber);

  glEnable(GL_CULL_FACE);
  for (size_t index = firstBlended; index < batches.size(); ++index) {
    g.DrawBatch(batches[index], frameNumber);
    stats.transparentDraws += static_cast<int>(batches[index].instanceCount);
    ++stats.drawCalls;
  }
  // World text with its own rotation can be seen from behind, so quads are drawn without culling.
  glDisable(GL_CULL_FACE);

  // Effects follow each other in one stream until the texture changes.
  g.Use(g.quad);
  const Texture* particleTexture = nullptr;
  for (const ParticleDraw& draw : frame.particles) {
    if (!draw.effect) continue;
    // The quads gathered so far belong to the previous texture, so they are drawn with that one.
    // For the first effect the batch is empty and nothing happens.
    if (draw.effect->texture.get() != particleTexture) g.FlushQuads(particleTexture, frameNumber);
    particleTexture = draw.effect->texture.get();
    draw.effect->Evaluate(draw.age, g.particles);
    const float mode = particleTexture ? shaders::kQuadTextured : shaders::kQuadSoftDot;
    for (const Particle& p : g.particles) {
      // AddBillboard takes half extents, hence half the particle's size along each camera axis.
      g.batch.AddBillboard(p.position, cameraRight * (p.size * 0.5f), cameraUp * (p.size * 0.5f), p.color, mode);
    }
    stats.particles += static_cast<int>(g.particles.size());
  }
  g.FlushQuads(particleTexture, frameNumber);

  for (const WorldText& text : frame.worldTexts) {
    const Vec3 right = text.rotation ? *text.rotation * axis::right : cameraRight;
    const Vec3 up = text.rotation ? *text.rotation * axis::up : cameraUp;
    g.batch.AddWorldText(text, right, up, *font);
  }
  stats.glyphs += g.batch.QuadCount();
  g.FlushQuads(font->AtlasTexture().get(), frameNumber);

  // Screen items, in order, batched while texture and clip stay the same.
  glDisable(GL_DEPTH_TEST);
  // Passing the height as bottom and 0 as top gives pixel coordinates with the origin at the top
  // left and y down.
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
    // Rounds outwards so that partly covered pixels stay visible, then flips y, as GL counts from
    // the bottom. In a viewport 600 high, a clip from y 10.5 to 50.2 gives top 10, height 41 and a
    // scissor y of 549.
    const int x = static_cast<int>(std::floor(clip->min.x));
    const int top = static_cast<int>(std::floor(clip->min.y));
    const int width = std::max(0, static_cast<int>(std::ceil(clip->max.x)) - x);
    const int height = std::max(0, static_cast<int>(std::ceil(clip->max.y)) - top);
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
    // The scissor applies when quads are drawn, not when they are added, so waiting quads must go
    // out under the old clip before a new one is set.
    if (!g.batch.Empty() && (texture != batchTexture || !sameClip(*clip, batchClip))) {
      g.FlushQuads(batchTexture, frameNumber);
    }
    // Covers the first item, a batch just flushed, and a predecessor that added no quads, such as
    // an empty text: the next item then sets its own texture and clip.
    if (g.batch.Empty()) {
      batchTexture = texture;
      batchClip = *clip;
      applyClip(batchClip);
    }
    if (const auto* rect = std::get_if<ScreenRect>(&item)) {
      g.batch.AddScreenRect(*rect);
      ++stats.screenQuads;
    } else {
      // The batch may already hold quads with the same texture and clip, so only the difference
      // counts as glyphs.
      const int before = g.batch.QuadCount();
      g.batch.AddScreenText(std::get<ScreenText>(item), *font);
      stats.glyphs += g.batch.QuadCount() - before;
    }
  }
  g.FlushQuads(batchTexture, frameNumber);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  // As the check runs every 600th frame and needs more than 600 idle frames, a copy last used in
  // frame 1 survives frame 600 and goes in frame 1200.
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
    // With height 4, image row 0 comes from GL row 3.
    const Rgba8* source = rows.data() + static_cast<size_t>(viewport.height - 1 - y) * viewport.width;
    for (int x = 0; x < viewport.width; ++x) {
      image.At(x, y) = source[x];
      // Forces the image opaque, whatever alpha the framebuffer holds.
      image.At(x, y).a = 255;
    }
  }
  return image;
}

}  // namespace qv
