/*
 * Rasterises triangles into colour and depth buffers on the CPU and returns them as a bitmap.
 * Paint projects each mesh's vertices to sample positions and hands the triangles, sub-mesh by
 * sub-mesh with their material, to a Canvas, which tests depth, shades and stores. One canvas
 * serves all meshes, so nearer surfaces hide farther ones across meshes too. Once everything is
 * drawn, Reduce averages blocks of samples into the final pixels.
 */
#include "platform/render/MeshPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {
namespace {

constexpr int kSupersample = 2;
// Seen from the front (the camera on the model's +z side), the light comes from the upper left.
const Vec3 kToSun = Normalized(Vec3(0.45f, 0.75f, 0.6f));
const Vec3 kSunColor{0.62f, 0.6f, 0.56f};
const Vec3 kSkyAmbient{0.55f, 0.57f, 0.62f};
const Vec3 kGroundAmbient{0.4f, 0.38f, 0.36f};

// Rises from 0 at edge0 to 1 at edge1 and is flat at both ends: SmoothStep(-0.1, 0.2, 0.05) is
// 0.5. The edges must differ, as their distance is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// The texture's pixel nearest to uv, repeating.
Vec4 Sample(const Texture& texture, Vec2 uv) {
  const int w = texture.Width();
  const int h = texture.Height();
  // A texture without pixels counts as opaque white, which leaves the base colour unchanged.
  if (w == 0 || h == 0) return Vec4(1);
  // Subtracting the floor also wraps negative coordinates: -0.25 becomes 0.75.
  const float u = uv.x - std::floor(uv.x);
  const float v = uv.y - std::floor(uv.y);
  // A tiny negative coordinate can round to a fraction of exactly 1, which would index one past
  // the last column without the min.
  const int x = std::min(w - 1, static_cast<int>(u * w));
  const int y = std::min(h - 1, static_cast<int>(v * h));
  const Rgba8 p = texture.Pixels().At(x, y);
  return Vec4(p.r, p.g, p.b, p.a) / 255.f;
}

// The screen position is filled in only when visible is true; otherwise it stays zero and must not
// be used.
struct ScreenVertex {
  Vec3 screen;  // pixels, depth in [0, 1]
  Vec3 normal;
  Vec2 uv;
  bool visible;
};

// Square sample buffers stored row by row. Colours start fully transparent and depths at the
// largest float, so a sample no triangle covers keeps alpha 0.
class Canvas {
 public:
  explicit Canvas(int size) : size_(size), color_(static_cast<size_t>(size) * size, Vec4(0)),
                              depth_(static_cast<size_t>(size) * size, std::numeric_limits<float>::max()) {}

  void Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const Material& material) {
    // Triangles are not clipped against the camera plane: one corner without a valid projection
    // drops the whole triangle.
    if (!a.visible || !b.visible || !c.visible) return;
    const float area = Edge(a.screen, b.screen, c.screen);
    // The area is the divisor of the weights below, so triangles seen edge-on are left out. Its
    // sign is kept: dividing by it makes the weights positive inside for either winding, so both
    // sides of a face are drawn.
    if (std::abs(area) < 1e-8f) return;
    // Clamping the bounding box to the canvas keeps Index in range for triangles that reach past
    // the picture.
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
    const int maxX = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
    const int maxY = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
    const Color base = material.BaseColor();
    const Texture* texture = material.MainTexture().get();
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        const Vec3 p{x + 0.5f, y + 0.5f, 0};
        // Each weight is the share of the corner opposite the edge: at corner a, wa is 1 and the
        // others are 0. A negative weight means the sample centre lies outside.
        const float wa = Edge(b.screen, c.screen, p) / area;
        const float wb = Edge(c.screen, a.screen, p) / area;
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const float z = wa * a.screen.z + wb * b.screen.z + wc * c.screen.z;
        float& stored = depth_[Index(x, y)];
        // On equal depth the surface drawn first stays.
        if (z >= stored) continue;
        Vec4 albedo(base.r, base.g, base.b, base.a);
        if (texture) {
          albedo *= Sample(*texture, wa * a.uv + wb * b.uv + wc * c.uv);
          // Cut-out samples leave before the depth is written, so surfaces behind a hole can still
          // be drawn. The floor of 0.01 drops fully transparent texels even at a cutoff of 0.
          if (albedo.a < std::max(material.AlphaCutoff(), 0.01f)) continue;
        }
        const Vec3 n = Normalized(wa * a.normal + wb * b.normal + wc * c.normal);
        const float ndl = glm::dot(n, kToSun);
        // The bands and the ambient blend repeat the numbers of the lit fragment shader in
        // Shaders.cpp; change both together to keep pictures and scene alike. At ndl 0.3 only the
        // first band is full, giving 0.7.
        const float light = SmoothStep(-0.1f, 0.2f, ndl) * 0.7f + SmoothStep(0.45f, 0.75f, ndl) * 0.3f;
        const Vec3 ambient = kGroundAmbient + (kSkyAmbient - kGroundAmbient) * (n.y * 0.5f + 0.5f);
        const Vec3 lit = Vec3(albedo) * (ambient + kSunColor * light);
        stored = z;
        // A white face turned straight up reaches about 0.55 + 0.62 * 0.98 = 1.16 in red, hence
        // the clamp. Covered samples are stored opaque whatever the albedo's alpha.
        color_[Index(x, y)] = Vec4(glm::min(lit, Vec3(1)), 1);
      }
    }
  }

  // Averages each block of samples into one pixel.
  Bitmap Reduce(int factor) const {
    const int out = size_ / factor;
    Bitmap bitmap(out, out);
    for (int y = 0; y < out; ++y) {
      for (int x = 0; x < out; ++x) {
        Vec4 premultiplied(0);
        for (int sy = 0; sy < factor; ++sy) {
          for (int sx = 0; sx < factor; ++sx) {
            const Vec4 s = color_[Index(x * factor + sx, y * factor + sy)];
            // Weighting by alpha keeps empty samples from darkening an edge: three red samples and
            // one empty one give pure red at alpha 0.75.
            premultiplied += Vec4(Vec3(s) * s.a, s.a);
          }
        }
        premultiplied /= static_cast<float>(factor * factor);
        const Vec3 rgb = premultiplied.a > 0 ? Vec3(premultiplied) / premultiplied.a : Vec3(0);
        bitmap.At(x, y) = ToRgba8(Color{rgb.r, rgb.g, rgb.b, premultiplied.a});
      }
    }
    return bitmap;
  }

 private:
  // Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
  // to b the point p lies.
  static float Edge(const Vec3& a, const Vec3& b, const Vec3& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * size_ + x; }

  int size_;
  std::vector<Vec4> color_;
  std::vector<float> depth_;
};

}  // namespace

Bitmap MeshPainter::Paint(std::span<const PaintedMesh> meshes, const Camera& camera, int size) {
  const int samples = size * kSupersample;
  Canvas canvas(samples);
  const Mat4 viewProjection = camera.Projection(1.f) * camera.View();
  std::vector<ScreenVertex> projected;
  for (const PaintedMesh& painted : meshes) {
    if (!painted.mesh) continue;
    const Mat4 clipFromModel = viewProjection * painted.model;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // needs a model matrix that can be inverted.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(painted.model)));
    const std::vector<Vertex>& vertices = painted.mesh->Vertices();
    projected.clear();
    for (const Vertex& vertex : vertices) {
      const Vec4 clip = clipFromModel * Vec4(vertex.position, 1);
      ScreenVertex out{};
      out.visible = clip.w > 1e-5f;
      if (out.visible) {
        const Vec3 ndc = Vec3(clip) / clip.w;
        // Rows count downwards, so y is flipped: ndc y 1 lands on row 0 and -1 on the bottom edge.
        out.screen = {(ndc.x * 0.5f + 0.5f) * samples, (0.5f - ndc.y * 0.5f) * samples, ndc.z * 0.5f + 0.5f};
      }
      out.normal = Normalized(normalMatrix * vertex.normal);
      out.uv = vertex.uv;
      // Vertices that are not visible are pushed as well, because the mesh's indices count
      // positions in this list.
      projected.push_back(out);
    }
    const std::vector<uint32_t>& indices = painted.mesh->Indices();
    const std::vector<SubMesh>& subMeshes = painted.mesh->SubMeshes();
    // Sub-meshes beyond the end of the material list are not drawn, just like those with a null
    // material.
    for (size_t slot = 0; slot < subMeshes.size() && slot < painted.materials.size(); ++slot) {
      const Material* material = painted.materials[slot].get();
      if (!material) continue;
      const SubMesh& range = subMeshes[slot];
      for (uint32_t i = range.indexStart; i + 2 < range.indexStart + range.indexCount; i += 3) {
        canvas.Triangle(projected[indices[i]], projected[indices[i + 1]], projected[indices[i + 2]], *material);
      }
    }
  }
  return canvas.Reduce(kSupersample);
}

}  // namespace qv
