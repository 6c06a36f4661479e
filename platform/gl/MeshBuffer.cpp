/*
 * Sends a mesh to GL and draws it. MeshBuffer::draw packs the per-vertex attributes one after
 * another into the stream, points the program's active attributes at them, gives the others a
 * constant, then binds indices and draws. Index and array bindings are recorded in the bound
 * vertex array, so that is bound first. bindQuadIndices and setConstantAttribute work on whichever
 * vertex array is bound, and QuadInstanceBuffer uses them too.
 */
#include "platform/gl/MeshBuffer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

MeshBuffer::MeshBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &ebo_);
    glGenBuffers(1, &quadEbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

MeshBuffer::~MeshBuffer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &quadEbo_);
}

void bindQuadIndices(GLuint buffer, size_t& capacity, size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    if (quads <= capacity) return;
    // Doubling keeps refills rare: a buffer for 100 quads asked for 101 grows to 200.
    capacity = std::max(quads, capacity * 2);
    std::vector<uint32_t> indices;
    indices.reserve(capacity * 6);
    for (uint32_t first = 0; first < capacity * 4; first += 4)
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void setConstantAttribute(GLuint location, const std::array<float, 4>& value) {
    // With the array disabled, GL reads the current attribute value. That value belongs to the
    // context, not the vertex array, so it has to be set again for each draw.
    glDisableVertexAttribArray(location);
    glVertexAttrib4fv(location, value.data());
}

void MeshBuffer::draw(GlProgram& program, const Mesh& mesh) {
    if (mesh.indices.empty()) return;
    glBindVertexArray(vao_);
    // Per-vertex attributes one after another in one region, short ones padded with 0.
    offsets_.clear();
    size_t bytes = 0;
    for (const MeshAttribute& attribute : mesh.attributes) {
        // Constants need no room in the stream, and one GL attribute holds at most 4 components.
        if (attribute.constant() || attribute.components > 4) continue;
        offsets_.emplace_back(&attribute, bytes);
        // For 4 vertices, a two-float position takes bytes 0 to 31 and the texture coordinates
        // start at 32.
        bytes += mesh.vertexCount * size_t(attribute.components) * sizeof(float);
    }
    uint8_t* region = stream_.stage(bytes);
    for (const auto& [attribute, offset] : offsets_) {
        size_t needed = mesh.vertexCount * size_t(attribute->components);
        // Surplus values are not copied, so an attribute cannot run into the next one's range.
        size_t copied = std::min(needed, attribute->values.size());
        auto* out = reinterpret_cast<float*>(region + offset);
        std::copy_n(attribute->values.begin(), copied, out);
        std::fill(out + copied, out + needed, 0.0f);
    }
    // The data goes out before the pointers are set, as glVertexAttribPointer records the buffer
    // bound at that moment.
    stream_.send(bytes);
    for (const auto& [name, location] : program.activeAttributes()) {
        const MeshAttribute* attribute = mesh.attribute(name);
        auto placed =
            std::find_if(offsets_.begin(), offsets_.end(), [&](const auto& o) { return o.first == attribute; });
        if (attribute && placed != offsets_.end()) {
            glEnableVertexAttribArray(GLuint(location));
            glVertexAttribPointer(GLuint(location), attribute->components, GL_FLOAT, GL_FALSE, 0,
                                  reinterpret_cast<const void*>(placed->second));
            continue;
        }
        // A constant with fewer than 4 components keeps the defaults behind it: a single 0.5 reads
        // as (0.5, 0, 0, 1).
        std::array<float, 4> value{0, 0, 0, 1};
        if (attribute && attribute->constant())
            std::copy_n(attribute->values.begin(), std::min(attribute->components, 4), value.begin());
        setConstantAttribute(GLuint(location), value);
    }
    if (mesh.quadIndices) {
        // The mesh's own indices are not uploaded here; only their number matters, 6 per quad.
        bindQuadIndices(quadEbo_, quadCapacity_, mesh.indices.size() / 6);
    } else {
        // An earlier quad mesh may have left quadEbo_ in the vertex array, so ebo_ is bound again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                     GL_STREAM_DRAW);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace platform
