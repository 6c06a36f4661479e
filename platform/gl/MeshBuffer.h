#pragma once
#include <cstdint>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/Mesh.h"

namespace platform {

// Streams meshes to GL and draws them: one vertex array with one vertex and one
// index buffer, refilled for every draw. Needs a current GL context.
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
    uint64_t vertexBytes() const { return vertexBytes_; }

private:
    // Binds an index buffer of at least `quads` quads' corners, grown only when too short.
    void bindQuadIndices(size_t quads);

    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, quadEbo_ = 0;
    size_t quadCapacity_ = 0;
    uint64_t vertexBytes_ = 0;
    std::vector<float> scratch_;
};

}  // namespace platform
