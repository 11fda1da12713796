#pragma once
// Procedural primitives, centred on the origin with y as their long axis, sizes in world units.
// Each adds its geometry to a builder so primitives can be combined into models. Texture
// coordinates put the picture's top-left at uv (0, 0) and show it upright and unmirrored to
// someone facing the surface (sides with +y up; the top with +z up).
#include "platform/render/MeshBuilder.h"

namespace qv::shapes {

// bevelRadius > 0 rounds every edge and corner (clamped to half the smallest side).
void Box(MeshBuilder& out, Vec3 size, float bevelRadius = 0, int bevelSegments = 2);
void Sphere(MeshBuilder& out, float radius, int segments = 24, int rings = 16);
// height is the total height, caps included (at least 2 * radius).
void Capsule(MeshBuilder& out, float radius, float height, int segments = 24, int capRings = 8);
void Cylinder(MeshBuilder& out, float radius, float height, int segments = 24);
// Base at -height / 2, tip at +height / 2.
void Cone(MeshBuilder& out, float radius, float height, int segments = 24);
// radius is centre to corner; one corner points along +x.
void HexagonPrism(MeshBuilder& out, float radius, float height);
// A flat annulus with some thickness, lying in the xz plane.
void Ring(MeshBuilder& out, float innerRadius, float outerRadius, float height, int segments = 48);
// In the xz plane facing +y.
void Plane(MeshBuilder& out, Vec2 size, int subdivisions = 1);

}  // namespace qv::shapes
