/*
 * Uploads a mesh on its first Bind into a vertex array with its own vertex and index buffers, and
 * later binds only that vertex array until the copy is released. Bind stamps the entry with the
 * caller's frame number, which ReleaseUnused compares with the current frame to drop idle copies.
 * Binding, releasing and destruction all issue GL calls, so the owning context must be current.
 */
#include "platform/render/GlMeshCache.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "platform/render/Shaders.h"

namespace qv {

GlMeshCache::~GlMeshCache() {
  for (auto& [id, entry] : entries) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vertexArray);
  glDeleteBuffers(1, &entry.vertexBuffer);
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
  glGenBuffers(1, &entry.indexBuffer);
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so a later Bind gets the indices back without binding
  // the buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));

  for (unsigned location = shaders::kInstanceModelLocation; location <= shaders::kInstanceColorLocation; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
}

void GlMeshCache::ReleaseUnused(uint64_t frame, uint64_t unusedFrames) {
  for (auto it = entries.begin(); it != entries.end();) {
    // With unusedFrames 600, an entry last bound in frame 100 survives frame 700 and goes in 701.
    // Frames must not run backwards: the unsigned difference would wrap.
    if (frame - it->second.lastFrame > unusedFrames) {
      Release(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv
