#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/Mesh.h"
#include "platform/gl/StreamBuffer.h"

namespace platform {

// Sets the attribute at `location` to one value for every vertex.
void setConstantAttribute(GLuint location, const std::array<float, 4>& value);

// Binds `buffer` to GL_ELEMENT_ARRAY_BUFFER holding two triangles per four vertices
// (0 1 2, 2 3 0) for at least `quads` quads; `capacity` is the quads it holds, and the
// buffer is refilled only when it is too short.
void bindQuadIndices(GLuint buffer, size_t& capacity, size_t quads);

// Streams meshes to GL and draws them: one vertex array over a stream buffer and
// an index buffer refilled for every draw. Needs a current GL context.
class MeshBuffer {
public:
    MeshBuffer();
    ~MeshBuffer();
    MeshBuffer(const MeshBuffer&) = delete;
    MeshBuffer& operator=(const MeshBuffer&) = delete;

    // Binds the mesh's attributes to the program's active ones by name and draws
    // its triangles with the program in use. Active attributes the mesh lacks read
    // (0, 0, 0, 1).
    void draw(GlProgram& program, const Mesh& mesh);
    void bind() const { glBindVertexArray(vao_); }
    // Bytes of vertex data sent since the buffer was made.
    uint64_t vertexBytes() const { return stream_.bytesSent(); }

private:
    GLuint vao_ = 0, ebo_ = 0, quadEbo_ = 0;
    StreamBuffer stream_;
    size_t quadCapacity_ = 0;
    // Where each per-vertex attribute of the mesh being drawn starts in the stream.
    std::vector<std::pair<const MeshAttribute*, size_t>> offsets_;
};

}  // namespace platform
