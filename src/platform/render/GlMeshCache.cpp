#include "platform/render/GlMeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/Shaders.h"

namespace qv {

GlMeshCache::~GlMeshCache() {
  for (auto& [id, entry] : entries) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vertexArray);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.slotBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
}

void GlMeshCache::Bind(const Mesh& mesh, uint64_t frame) {
  auto [it, inserted] = entries.try_emplace(mesh.Id());
  Entry& entry = it->second;
  entry.lastFrame = frame;
  if (!inserted) {
    glBindVertexArray(entry.vertexArray);
    return;
  }
  glGenVertexArrays(1, &entry.vertexArray);
  glGenBuffers(1, &entry.vertexBuffer);
  glGenBuffers(1, &entry.slotBuffer);
  glGenBuffers(1, &entry.indexBuffer);
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));

  std::vector<float> slots(mesh.Vertices().size(), 0.f);
  const auto& subMeshes = mesh.SubMeshes();
  for (size_t sub = 0; sub < subMeshes.size(); ++sub) {
    const auto slot = static_cast<float>(std::min<size_t>(sub, shaders::kLitSlots - 1));
    for (uint32_t i = subMeshes[sub].indexStart; i < subMeshes[sub].indexStart + subMeshes[sub].indexCount; ++i) {
      slots[mesh.Indices()[i]] = slot;
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, entry.slotBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(slots.size() * sizeof(float)), slots.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);

  for (unsigned location = shaders::kInstanceModelLocation; location < shaders::kInstanceColorLocation + shaders::kLitSlots;
       ++location) {
    glVertexAttribDivisor(location, 1);
  }
  for (unsigned column = 0; column < 4; ++column) glEnableVertexAttribArray(shaders::kInstanceModelLocation + column);
}

void GlMeshCache::ReleaseUnused(uint64_t frame, uint64_t unusedFrames) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastFrame > unusedFrames) {
      Release(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv
