#pragma once
// Groups a frame's mesh items into draw calls, with no GL in sight so that tests and benchmarks
// can see what a frame costs. Items first join into instances: the consecutive sub-meshes of one
// mesh at one place, at most one of them textured (a whole character). Opaque instances that share
// the mesh, its sub-mesh range, the texture and the winding then make one instanced draw whatever
// their colours and places, in the order each group first appears: the depth test makes their
// order invisible. Blended instances are sorted far to near, and only neighbours in that order
// share a draw, so they blend over each other as before.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace qv {

// The batch's subMeshCount consecutive items of a frame: sub-meshes firstSubMesh onwards of one
// mesh at one place.
struct MeshInstance {
  const DrawItem* items = nullptr;
  float distance = 0;  // from the eye to the model's origin
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  int firstSubMesh = 0;
  int subMeshCount = 1;
  // The material whose texture the batch samples in sub-mesh texturedSubMesh; null: none.
  const Material* textured = nullptr;
  int texturedSubMesh = -1;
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
  int Culled() const { return culled; }

 private:
  struct Key {
    const Mesh* mesh;
    int firstSubMesh;
    int subMeshCount;
    const Texture* texture;
    float alphaCutoff;
    Vec2 textureScale;
    int texturedSubMesh;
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

  static int RunLength(const DrawItem* first, const DrawItem* end);
  static Candidate MakeCandidate(const DrawItem* first, int count, float distance);
  void AddBatch(const Candidate& first, bool blended);

  std::vector<MeshBatch> batches;
  std::vector<MeshInstance> instances;
  std::vector<Candidate> opaque;
  std::vector<Candidate> blended;
  std::unordered_map<Key, uint32_t, KeyHash> groups;
  int culled = 0;
};

}  // namespace qv
