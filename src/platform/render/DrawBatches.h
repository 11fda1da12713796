#pragma once
// Groups a frame's mesh items into draw calls, with no GL in sight so that tests and benchmarks
// can see what a frame costs. Opaque items that share the mesh, the sub-mesh, the texture and the
// winding make one instanced draw whatever their colours and places (all cells of a floor, the
// same slot of every character), in the order each group first appears: the depth test makes
// their order invisible. Within a draw the nearest come first, so that the rasteriser can reject
// what they hide before shading it. Blended items are sorted far to near, and only neighbours in
// that order share a draw, so they blend over each other as before.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace qv {

struct MeshInstance {
  const DrawItem* item = nullptr;
  float distance = 0;  // from the eye to the model's origin
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* textured = nullptr;  // the material whose texture the batch samples; null: none
  float edgeBand = 0;  // the materials' (Material::EdgeBand), for meshes with an outline
  bool mirrored = false;  // the model matrices turn faces inside out (negative determinant)
  bool blended = false;
  size_t firstInstance = 0;
  size_t instanceCount = 0;
};

class DrawBatches {
 public:
  // Whether the material samples a texture or cuts out pixels. Plain colours skip the fetch and,
  // never discarding, let the rasteriser reject hidden pixels before shading them.
  static bool IsTextured(const Material& material);
  // The item's alpha, its colour override's when it has one.
  static float Alpha(const DrawItem& item);
  static bool IsOpaque(const DrawItem& item);

  // Replaces the batches with those of the items. Items without mesh or material, fully
  // transparent ones and those wholly outside the view are left out.
  void Build(const std::vector<DrawItem>& items, const Mat4& viewProjection, Vec3 eye);

  // Opaque batches first, then the blended ones in drawing order.
  const std::vector<MeshBatch>& Batches() const { return batches; }
  std::span<const MeshInstance> Instances(const MeshBatch& batch) const {
    return {instances.data() + batch.firstInstance, batch.instanceCount};
  }
  // Every batch's instances in batch order: a batch's firstInstance indexes into it.
  const std::vector<MeshInstance>& Instances() const { return instances; }
  int Culled() const { return culled; }

 private:
  struct Key {
    const Mesh* mesh;
    int subMesh;
    const Texture* texture;
    float alphaCutoff;
    Vec2 textureScale;
    float edgeBand;
    bool mirrored;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Candidate {
    MeshInstance instance;
    Key key;
    const Material* textured;
    uint32_t group;  // opaque: the batch it joins
  };

  static Candidate MakeCandidate(const DrawItem& item, float distance);
  void AddBatch(const Candidate& first, bool blended);

  std::vector<MeshBatch> batches;
  std::vector<MeshInstance> instances;
  std::vector<Candidate> opaque;
  std::vector<Candidate> blended;
  std::unordered_map<Key, uint32_t, KeyHash> groups;
  int culled = 0;
};

}  // namespace qv
