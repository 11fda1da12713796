/*
 * Turns a frame's items into batches that index one shared instance array. Build filters the
 * items, wraps the rest as candidates with a key, sorts the opaque and the blended ones
 * separately, then opens a batch wherever the group or key changes. The instances point into the
 * caller's item vector, which must stay alive and unmoved while they are used. The containers are
 * cleared, not replaced, so one object can serve frame after frame.
 */
#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <functional>


namespace qv {
namespace {

// True when the box lies wholly beyond one plane of the view volume, so drawing it would shade no
// pixel; leaving it out saves the vertex work and the triangle set-up.
bool OutsideView(const Bounds& local, const Mat4& modelViewProjection) {
  // One bit per clip plane. A bit survives only if all eight corners lie beyond that plane, so a
  // box with four corners off the left (1) and four above the top (4 and 8 mark bottom and top)
  // ends at 0 and is kept. The test may keep an unseen box but does not drop one that crosses the
  // view.
  unsigned outsideAll = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
    const Vec4 clip = modelViewProjection * Vec4(local.center + local.extents * sign, 1);
    // Comparing against w instead of dividing by it also works for corners at or behind the eye,
    // where w is zero or negative.
    const unsigned outside = (clip.x < -clip.w ? 1u : 0u) | (clip.x > clip.w ? 2u : 0u) |
                             (clip.y < -clip.w ? 4u : 0u) | (clip.y > clip.w ? 8u : 0u) |
                             (clip.z < -clip.w ? 16u : 0u) | (clip.z > clip.w ? 32u : 0u);
    outsideAll &= outside;
    if (outsideAll == 0) return false;
  }
  return true;
}

}  // namespace

bool DrawBatches::IsTextured(const Material& material) {
  const Texture* texture = material.MainTexture().get();
  return (texture && !texture->Pixels().Empty()) || material.AlphaCutoff() > 0;
}

float DrawBatches::Alpha(const DrawItem& item) {
  return item.colorOverride ? item.colorOverride->a : item.material->BaseColor().a;
}

// An opaque material still counts as blended when its colour or override has an alpha below 1.
bool DrawBatches::IsOpaque(const DrawItem& item) { return !item.material->IsTransparent() && Alpha(item) >= 1; }

// Cutoff, texture scale and edge band are left to the key's equality: keys differing only in those
// share a hash but stay separate groups. Sub-mesh 3 enters as 6, or 7 when mirrored.
size_t DrawBatches::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<const void*>{}(key.mesh);
  const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
  mix(std::hash<const void*>{}(key.texture));
  mix(static_cast<size_t>(key.subMesh) * 2 + (key.mirrored ? 1 : 0));
  return hash;
}

DrawBatches::Candidate DrawBatches::MakeCandidate(const DrawItem& item, float distance) {
  const Material* textured = IsTextured(*item.material) ? item.material : nullptr;
  // Settings that cannot matter get neutral values, so plain materials with different cutoffs or
  // scales, or edge bands on meshes without an outline, still share a key. A model scaled by (-1,
  // 1, 1) has determinant -1 and counts as mirrored.
  return {.instance = {.item = &item, .distance = distance},
          .key = {.mesh = item.mesh,
                  .subMesh = item.subMesh,
                  .texture = textured ? textured->MainTexture().get() : nullptr,
                  .alphaCutoff = textured ? textured->AlphaCutoff() : 0,
                  .textureScale = textured ? textured->TextureScale() : Vec2(1, 1),
                  .edgeBand = item.mesh->Outline().empty() ? 0 : item.material->EdgeBand(),
                  .mirrored = glm::determinant(Mat3(item.model)) < 0},
          .textured = textured,
          .group = 0};
}

// Must run before the batch's first instance is pushed, because firstInstance is the array's
// current size. Build then raises the count for each instance it adds.
void DrawBatches::AddBatch(const Candidate& first, bool isBlended) {
  batches.push_back({.mesh = first.key.mesh,
                     .subMesh = first.key.subMesh,
                     .textured = first.textured,
                     .edgeBand = first.key.edgeBand,
                     .mirrored = first.key.mirrored,
                     .blended = isBlended,
                     .firstInstance = instances.size(),
                     .instanceCount = 0});
}

void DrawBatches::Build(const std::vector<DrawItem>& items, const Mat4& viewProjection, Vec3 eye) {
  batches.clear();
  instances.clear();
  opaque.clear();
  blended.clear();
  groups.clear();
  culled = 0;
  const Mesh* lastMesh = nullptr;
  Mat4 lastModel{0.f};
  bool lastOutside = false;
  for (const DrawItem& item : items) {
    // The null tests come first because Alpha reads the material.
    if (!item.mesh || !item.material || Alpha(item) <= 0 || item.subMesh < 0 ||
        item.subMesh >= static_cast<int>(item.mesh->SubMeshes().size())) {
      continue;
    }
    // The slots of one model follow each other: the test of the first holds for the rest.
    if (item.mesh != lastMesh || item.model != lastModel) {
      lastOutside = OutsideView(item.mesh->LocalBounds(), viewProjection * item.model);
      lastMesh = item.mesh;
      lastModel = item.model;
    }
    if (lastOutside) {
      // Counts items, not models: a hidden model with three slots adds 3.
      ++culled;
      continue;
    }
    Candidate candidate = MakeCandidate(item, Distance(eye, Vec3(item.model[3])));
    if (IsOpaque(item)) {
      // A new key takes the next number and a known one keeps its own: keys A, B, A give groups 0,
      // 1, 0.
      candidate.group = groups.try_emplace(candidate.key, static_cast<uint32_t>(groups.size())).first->second;
      opaque.push_back(candidate);
    } else {
      blended.push_back(candidate);
    }
  }

  // Opaque: one batch per group, in the order the groups first appeared, near to far within.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Candidate& a, const Candidate& b) {
    return a.group != b.group ? a.group < b.group : a.instance.distance < b.instance.distance;
  });
  for (size_t i = 0; i < opaque.size(); ++i) {
    if (i == 0 || opaque[i].group != opaque[i - 1].group) AddBatch(opaque[i], false);
    instances.push_back(opaque[i].instance);
    ++batches.back().instanceCount;
  }

  // Blended: far to near; a batch runs on while the next one shares its key.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Candidate& a, const Candidate& b) { return a.instance.distance > b.instance.distance; });
  for (size_t i = 0; i < blended.size(); ++i) {
    // Keys A, A, B, A from far to near make three batches; joining the last A to the first would
    // draw it before B.
    if (i == 0 || !(blended[i].key == blended[i - 1].key)) AddBatch(blended[i], true);
    instances.push_back(blended[i].instance);
    ++batches.back().instanceCount;
  }
}

}  // namespace qv
