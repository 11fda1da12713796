/*
 * Builds the vertices and triangles of simple solids and appends them to a MeshBuilder. The round
 * shapes describe a profile of points and hand it to Revolve, which sweeps it about the y axis,
 * while Disc closes flat round ends; the box, hexagon and plane lay out their own faces. Indices
 * are taken relative to what the builder already holds, so shapes can follow one another in one
 * mesh. Corners a, b, c are listed so that cross(b - a, c - a) points out of the surface, and
 * faces that meet at a sharp edge have separate vertices there.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::shapes {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kPi = kTau / 2;

// A point of a profile revolved about the y axis: distance from the axis, height, and the
// outward normal in the (radial, y) plane.
struct ProfilePoint {
  // Exactly 0 marks a point on the axis; Revolve tests for it with ==, so a nearly zero value
  // would leave sliver triangles.
  float radius;
  float y;
  Vec2 normal;
  float v;
};

// Consecutive profile points and the direction of rotation decide the front side:
// walking up the profile gives outward faces.
void Revolve(MeshBuilder& out, const std::vector<ProfilePoint>& profile, int segments) {
  // Indices start after the vertices already in the builder.
  const uint32_t first = out.VertexCount();
  for (const ProfilePoint& p : profile) {
    // The column at angle 0 is repeated at the full turn with u = 1; sharing it would squeeze the
    // entire picture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float angle = kTau * s / segments;
      const float c = std::cos(angle), sn = std::sin(angle);
      out.AddVertex({p.radius * c, p.y, p.radius * sn}, Normalized({p.normal.x * c, p.normal.y, p.normal.x * sn}),
                    {static_cast<float>(s) / segments, p.v});
    }
  }
  const uint32_t columns = segments + 1;
  for (size_t row = 0; row + 1 < profile.size(); ++row) {
    // On the axis a row's vertices all coincide, so one triangle of each quad has no area and is
    // left out. If both rows are on the axis, the band adds no triangles.
    const bool lowerIsPoint = profile[row].radius == 0;
    const bool upperIsPoint = profile[row + 1].radius == 0;
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = first + static_cast<uint32_t>(row) * columns + s;
      const uint32_t b = a + columns, c = b + 1, d = a + 1;
      if (!upperIsPoint) out.AddTriangle(a, b, c);
      if (!lowerIsPoint) out.AddTriangle(a, c, d);
    }
  }
}

void Disc(MeshBuilder& out, float radius, float y, bool facingUp, int segments) {
  const float normalY = facingUp ? 1.f : -1.f;
  const uint32_t centre = out.AddVertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
  const uint32_t first = out.VertexCount();
  for (int s = 0; s <= segments; ++s) {
    const float angle = kTau * s / segments;
    const float c = std::cos(angle), sn = std::sin(angle);
    // The sign of the normal flips v, so +z is at the top of the picture on an upward disc and -z
    // on a downward one.
    out.AddVertex({radius * c, y, radius * sn}, {0, normalY, 0}, {0.5f + 0.5f * c, 0.5f - 0.5f * normalY * sn});
  }
  for (int s = 0; s < segments; ++s) {
    if (facingUp) {
      // Angles run from +x towards +z, so the rim is taken in descending order to face up and in
      // ascending order to face down.
      out.AddTriangle(centre, first + s + 1, first + s);
    } else {
      out.AddTriangle(centre, first + s, first + s + 1);
    }
  }
}

// Positions along one box axis: dense in the bevels so that equal angle steps round the edge.
std::vector<float> BevelSamples(float half, float radius, int segments) {
  // A sharp edge needs no samples between the two ends.
  if (radius <= 0) return {-half, half};
  const float inner = half - radius;
  std::vector<float> samples;
  // The tangent turns equal angles into offsets across the flat face. With half 1, radius 0.25 and
  // 2 segments the samples are -1, -0.854, -0.75, 0.75, 0.854 and 1. With a bevel, segments must
  // be at least 1, since it is a divisor.
  for (int k = segments; k >= 0; --k) samples.push_back(-inner - radius * std::tan(kPi / 4 * k / segments));
  // When the bevels meet in the middle, both halves would put a sample at 0, so the second one is
  // dropped.
  const int skipCentre = inner > 1e-5f ? 0 : 1;
  for (int k = skipCentre; k <= segments; ++k) samples.push_back(inner + radius * std::tan(kPi / 4 * k / segments));
  return samples;
}

}  // namespace

void Box(MeshBuilder& out, Vec3 size, float bevelRadius, int bevelSegments) {
  const Vec3 half = size * 0.5f;
  // A radius above half the smallest side would turn the inner box inside out.
  const float radius = std::clamp(bevelRadius, 0.f, std::min({half.x, half.y, half.z}));
  const Vec3 inner = half - Vec3(radius);
  // Face normal axis, its sign, the grid's u and v axes (cross(v, u) along the normal), and the
  // world directions that are right and up in the picture for someone facing that side.
  struct Face {
    int normalAxis;
    float sign;
    int uAxis, vAxis;
    Vec3 pictureRight, pictureUp;
  };
  // The order of the u and v axes sets which way a face points: for +y, cross(z, x) = +y, and
  // swapping the two would turn the face inwards.
  const Face faces[] = {{1, 1, 0, 2, {1, 0, 0}, {0, 0, 1}},  {1, -1, 2, 0, {1, 0, 0}, {0, 0, -1}},
                        {0, 1, 2, 1, {0, 0, 1}, {0, 1, 0}},  {0, -1, 1, 2, {0, 0, -1}, {0, 1, 0}},
                        {2, 1, 1, 0, {-1, 0, 0}, {0, 1, 0}}, {2, -1, 0, 1, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& face : faces) {
    const std::vector<float> us = BevelSamples(half[face.uAxis], radius, bevelSegments);
    const std::vector<float> vs = BevelSamples(half[face.vAxis], radius, bevelSegments);
    const uint32_t first = out.VertexCount();
    for (float u : us) {
      for (float v : vs) {
        Vec3 p;
        p[face.normalAxis] = face.sign * half[face.normalAxis];
        p[face.uAxis] = u;
        p[face.vAxis] = v;
        Vec3 normal{0};
        normal[face.normalAxis] = face.sign;
        if (radius > 0) {
          // The nearest point of the inner box is the centre of the rounding: the vertex is pulled
          // to distance radius from it. With half sides 1 and radius 0.25, corner (1, 1, 1) has
          // core (0.75, 0.75, 0.75) and ends near 0.894 on each axis. Where only the normal axis
          // differs from the core, the point stays put.
          const Vec3 core = glm::clamp(p, -inner, inner);
          normal = Normalized(p - core);
          p = core + normal * radius;
        }
        const Vec3 flat = glm::clamp(p, -half, half);
        // Each picture direction is a signed unit axis, so the second dot product picks the box's
        // size along it, which must not be 0. With width 2 and pictureRight +x, x = 0.5 gives u =
        // 0.75.
        const Vec2 uv{0.5f + glm::dot(flat, face.pictureRight) / glm::dot(size, glm::abs(face.pictureRight)),
                      0.5f - glm::dot(flat, face.pictureUp) / glm::dot(size, glm::abs(face.pictureUp))};
        out.AddVertex(p, normal, uv);
      }
    }
    const uint32_t rows = static_cast<uint32_t>(vs.size());
    for (uint32_t i = 0; i + 1 < us.size(); ++i) {
      for (uint32_t j = 0; j + 1 < rows; ++j) {
        const uint32_t a = first + i * rows + j;
        // Samples along v are adjacent in memory and those along u are one row apart, so this
        // order follows cross(v, u), the face normal.
        out.AddQuad(a, a + 1, a + rows + 1, a + rows);
      }
    }
  }
}

// The profile climbs from the bottom pole (t = 0) to the top (t = pi), as Revolve needs for
// outward faces.
void Sphere(MeshBuilder& out, float radius, int segments, int rings) {
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float t = kPi * r / rings;
    const Vec2 normal{std::sin(t), -std::cos(t)};
    // The pole radius is written as 0 because the float sine of pi is not exactly 0, and Revolve
    // would miss the pole.
    profile.push_back(
        {r == 0 || r == rings ? 0.f : radius * normal.x, radius * normal.y, normal, 1 - static_cast<float>(r) / rings});
  }
  Revolve(out, profile, segments);
}

void Capsule(MeshBuilder& out, float radius, float height, int segments, int capRings) {
  // A height below 2 * radius leaves no straight part, and the result is a full sphere of the
  // given radius, taller than asked.
  const float straight = std::max(0.f, height - 2 * radius);
  // v follows the length along the profile, so the picture is not stretched between caps and side.
  // With radius 0.5 and height 2 the total is 2.571, and the two equators lie at v = 0.695 and
  // 0.305.
  const float total = straight + kPi * radius;
  std::vector<ProfilePoint> profile;
  auto addCapRing = [&](float t, float centreY, float arc, bool pole) {
    const Vec2 normal{std::sin(t), -std::cos(t)};
    profile.push_back({pole ? 0.f : radius * normal.x, centreY + radius * normal.y, normal, 1 - arc / total});
  };
  for (int r = 0; r <= capRings; ++r) {
    const float t = kPi / 2 * r / capRings;
    addCapRing(t, -0.5f * straight, radius * t, r == 0);
  }
  // With a straight part the equator comes twice, and the band between them is the cylinder.
  for (int r = straight > 0 ? 0 : 1; r <= capRings; ++r) {
    const float t = kPi / 2 + kPi / 2 * r / capRings;
    addCapRing(t, 0.5f * straight, radius * t + straight, r == capRings);
  }
  Revolve(out, profile, segments);
}

void Cylinder(MeshBuilder& out, float radius, float height, int segments) {
  const float h = height * 0.5f;
  // The side has its own rim vertices with radial normals; the discs repeat the rims with vertical
  // ones, which keeps the edges sharp. Passing the same segment count makes the rims coincide.
  Revolve(out, {{radius, -h, {1, 0}, 1}, {radius, h, {1, 0}, 0}}, segments);
  Disc(out, radius, h, true, segments);
  Disc(out, radius, -h, false, segments);
}

void Cone(MeshBuilder& out, float radius, float height, int segments) {
  const float h = height * 0.5f;
  // Perpendicular to the slope, which runs (-radius, height) from base to tip. Radius 3 and height
  // 4 give (0.8, 0.6).
  const Vec2 normal = glm::normalize(Vec2(height, radius));
  Revolve(out, {{radius, -h, normal, 1}, {0, h, normal, 0}}, segments);
  Disc(out, radius, -h, false, segments);
}

void HexagonPrism(MeshBuilder& out, float radius, float height) {
  const float h = height * 0.5f;
  auto corner = [&](int k, float y) {
    const float angle = kTau * k / 6;
    return Vec3(radius * std::cos(angle), y, radius * std::sin(angle));
  };
  for (int k = 0; k < 6; ++k) {
    const Vec3 a = corner(k, -h), b = corner(k, h), c = corner(k + 1, h), d = corner(k + 1, -h);
    // The sum of two neighbouring corners points through the middle of the side between them,
    // giving one flat normal for its four vertices.
    const Vec3 normal = Normalized(Vec3(a.x + d.x, 0, a.z + d.z));
    // The order in which the arguments are evaluated is unspecified, so the vertices may be stored
    // in a different order, but each index still reaches its own place in the quad.
    out.AddQuad(out.AddVertex(a, normal, {0, 1}), out.AddVertex(b, normal, {0, 0}), out.AddVertex(c, normal, {1, 0}),
                out.AddVertex(d, normal, {1, 1}));
  }
  for (float sign : {1.f, -1.f}) {
    const Vec3 normal{0, sign, 0};
    const uint32_t centre = out.AddVertex({0, sign * h, 0}, normal, {0.5f, 0.5f});
    const uint32_t first = out.VertexCount();
    for (int k = 0; k < 6; ++k) {
      const Vec3 p = corner(k, sign * h);
      out.AddVertex(p, normal, {0.5f + 0.5f * p.x / radius, 0.5f - 0.5f * sign * p.z / radius});
    }
    for (uint32_t k = 0; k < 6; ++k) {
      // The last corner joins back to the first: (5 + 1) % 6 = 0.
      const uint32_t next = first + (k + 1) % 6;
      if (sign > 0) {
        out.AddTriangle(centre, next, first + k);
      } else {
        out.AddTriangle(centre, first + k, next);
      }
    }
  }
}

void Ring(MeshBuilder& out, float innerRadius, float outerRadius, float height, int segments) {
  const float h = height * 0.5f;
  Revolve(out, {{outerRadius, -h, {1, 0}, 1}, {outerRadius, h, {1, 0}, 0}}, segments);
  // Walked downwards, so the faces of the hole point towards the axis.
  Revolve(out, {{innerRadius, h, {-1, 0}, 0}, {innerRadius, -h, {-1, 0}, 1}}, segments);
  // The flat faces: a revolved profile walking inwards on top and outwards underneath.
  const float innerV = innerRadius / outerRadius;
  // Here v is the radius as a share of outerRadius. With innerRadius 0 the hole's wall adds no
  // triangles and the flat faces close into discs.
  Revolve(out, {{outerRadius, h, {0, 1}, 1}, {innerRadius, h, {0, 1}, innerV}}, segments);
  Revolve(out, {{innerRadius, -h, {0, -1}, innerV}, {outerRadius, -h, {0, -1}, 1}}, segments);
}

void Plane(MeshBuilder& out, Vec2 size, int subdivisions) {
  // Zero or negative subdivisions still give one quad, and the divisions below stay defined.
  const int n = std::max(1, subdivisions);
  const uint32_t first = out.VertexCount();
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      const Vec2 grid{static_cast<float>(i) / n, static_cast<float>(j) / n};
      // v runs against z, so the +z edge gets the top of the picture.
      out.AddVertex({(grid.x - 0.5f) * size.x, 0, (grid.y - 0.5f) * size.y}, {0, 1, 0}, {grid.x, 1 - grid.y});
    }
  }
  const uint32_t rows = n + 1;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const uint32_t a = first + i * rows + j;
      out.AddQuad(a, a + 1, a + rows + 1, a + rows);
    }
  }
}

}  // namespace qv::shapes
