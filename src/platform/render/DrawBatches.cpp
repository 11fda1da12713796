#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <functional>

#include "platform/render/Shaders.h"

namespace qv {
namespace {

// True when the box lies wholly beyond one plane of the view volume, so drawing it would shade no
// pixel; leaving it out saves the vertex work and the triangle set-up.
bool OutsideView(const Bounds& local, const Mat4& modelViewProjection) {
  unsigned outsideAll = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
    const Vec4 clip = modelViewProjection * Vec4(local.center + local.extents * sign, 1);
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

bool DrawBatches::IsOpaque(const DrawItem& item) { return !item.material->IsTransparent() && Alpha(item) >= 1; }

size_t DrawBatches::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<const void*>{}(key.mesh);
  const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
  mix(std::hash<const void*>{}(key.texture));
  mix(static_cast<size_t>(key.firstSubMesh) * 64 + static_cast<size_t>(key.subMeshCount));
  mix(static_cast<size_t>(key.texturedSubMesh + 1) * 2 + (key.mirrored ? 1 : 0));
  return hash;
}

// How many items from `first` make one instance: the following opaque sub-meshes of the same mesh
// at the same place whose indices follow on, with at most one textured among them.
int DrawBatches::RunLength(const DrawItem* first, const DrawItem* end) {
  if (!IsOpaque(*first)) return 1;
  bool textured = IsTextured(*first->material);
  const auto& subMeshes = first->mesh->SubMeshes();
  const DrawItem* last = first;
  for (const DrawItem* next = first + 1; next != end; last = next++) {
    if (next->mesh != first->mesh || next->subMesh != last->subMesh + 1 || next->model != first->model) break;
    if (next->subMesh >= static_cast<int>(subMeshes.size()) || next->subMesh >= shaders::kLitSlots) break;
    const SubMesh& before = subMeshes[last->subMesh];
    if (subMeshes[next->subMesh].indexStart != before.indexStart + before.indexCount) break;
    if (!next->material || !IsOpaque(*next)) break;
    const bool nextTextured = IsTextured(*next->material);
    if (textured && nextTextured) break;
    textured = textured || nextTextured;
  }
  return static_cast<int>(last - first) + 1;
}

DrawBatches::Candidate DrawBatches::MakeCandidate(const DrawItem* first, int count, float distance) {
  const Material* textured = nullptr;
  int texturedSubMesh = -1;
  for (int i = 0; i < count; ++i) {
    if (IsTextured(*first[i].material)) {
      textured = first[i].material;
      texturedSubMesh = first[i].subMesh;
    }
  }
  return {.instance = {.items = first, .distance = distance},
          .key = {.mesh = first->mesh,
                  .firstSubMesh = first->subMesh,
                  .subMeshCount = count,
                  .texture = textured ? textured->MainTexture().get() : nullptr,
                  .alphaCutoff = textured ? textured->AlphaCutoff() : 0,
                  .textureScale = textured ? textured->TextureScale() : Vec2(1, 1),
                  .texturedSubMesh = texturedSubMesh,
                  .mirrored = glm::determinant(Mat3(first->model)) < 0},
          .textured = textured,
          .group = 0};
}

void DrawBatches::AddBatch(const Candidate& first, bool isBlended) {
  batches.push_back({.mesh = first.key.mesh,
                     .firstSubMesh = first.key.firstSubMesh,
                     .subMeshCount = first.key.subMeshCount,
                     .textured = first.textured,
                     .texturedSubMesh = first.key.texturedSubMesh,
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
  const DrawItem* end = items.data() + items.size();
  for (const DrawItem* item = items.data(); item != end;) {
    if (!item->mesh || !item->material || Alpha(*item) <= 0 || item->subMesh < 0 ||
        item->subMesh >= static_cast<int>(item->mesh->SubMeshes().size())) {
      ++item;
      continue;
    }
    if (OutsideView(item->mesh->LocalBounds(), viewProjection * item->model)) {
      ++culled;
      ++item;
      continue;
    }
    const int count = RunLength(item, end);
    Candidate candidate = MakeCandidate(item, count, Distance(eye, Vec3(item->model[3])));
    if (IsOpaque(*item)) {
      candidate.group = groups.try_emplace(candidate.key, static_cast<uint32_t>(groups.size())).first->second;
      opaque.push_back(candidate);
    } else {
      blended.push_back(candidate);
    }
    item += count;
  }

  // Opaque: one batch per group, in the order the groups first appeared.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Candidate& a, const Candidate& b) { return a.group < b.group; });
  for (size_t i = 0; i < opaque.size(); ++i) {
    if (i == 0 || opaque[i].group != opaque[i - 1].group) AddBatch(opaque[i], false);
    instances.push_back(opaque[i].instance);
    ++batches.back().instanceCount;
  }

  // Blended: far to near; a batch runs on while the next one shares its key.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Candidate& a, const Candidate& b) { return a.instance.distance > b.instance.distance; });
  for (size_t i = 0; i < blended.size(); ++i) {
    if (i == 0 || !(blended[i].key == blended[i - 1].key)) AddBatch(blended[i], true);
    instances.push_back(blended[i].instance);
    ++batches.back().instanceCount;
  }
}

}  // namespace qv
