/*
 * Streams quad vertices to the GPU. The vertex layout is recorded once in a vertex array; each
 * draw then replaces the buffer's whole contents and draws them as plain triangles. Construction,
 * drawing and destruction all need a current GL context.
 */
#include "platform/render/GlQuadStream.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace qv {

GlQuadStream::GlQuadStream() {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The pointer call records the buffer bound at that moment, so the buffer must be bound first.
  // Offsets are in bytes within one interleaved QuadVertex.
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(QuadVertex, position));
  attribute(1, 2, offsetof(QuadVertex, uv));
  attribute(2, 4, offsetof(QuadVertex, color));
  attribute(3, 4, offsetof(QuadVertex, aux));
  attribute(4, 4, offsetof(QuadVertex, params));
}

GlQuadStream::~GlQuadStream() {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &vertexBuffer);
}

void GlQuadStream::Draw(const QuadBatch& batch) {
  if (batch.Empty()) return;
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // A fresh store each time, so the driver need not wait for the previous draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(QuadVertex)),
               batch.Vertices().data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.Vertices().size()));
}

}  // namespace qv
