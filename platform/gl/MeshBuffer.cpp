#include "platform/gl/MeshBuffer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

MeshBuffer::MeshBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glGenBuffers(1, &quadEbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

MeshBuffer::~MeshBuffer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &quadEbo_);
}

void MeshBuffer::bindQuadIndices(size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
    if (quads <= quadCapacity_) return;
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (uint32_t first = 0; first < quadCapacity_ * 4; first += 4)
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void MeshBuffer::draw(GlProgram& program, const Mesh& mesh) {
    if (mesh.indices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Per-vertex attributes one after another in one buffer, short ones padded with 0.
    scratch_.clear();
    std::vector<std::pair<const MeshAttribute*, size_t>> offsets;
    for (const MeshAttribute& attribute : mesh.attributes) {
        if (attribute.constant() || attribute.components > 4) continue;
        size_t needed = mesh.vertexCount * size_t(attribute.components);
        offsets.emplace_back(&attribute, scratch_.size() * sizeof(float));
        size_t copied = std::min(needed, attribute.values.size());
        scratch_.insert(scratch_.end(), attribute.values.begin(), attribute.values.begin() + long(copied));
        scratch_.resize(scratch_.size() + (needed - copied), 0.0f);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
    vertexBytes_ += scratch_.size() * sizeof(float);
    for (const auto& [name, location] : program.activeAttributes()) {
        const MeshAttribute* attribute = mesh.attribute(name);
        auto placed = std::find_if(offsets.begin(), offsets.end(), [&](const auto& o) { return o.first == attribute; });
        if (attribute && placed != offsets.end()) {
            glEnableVertexAttribArray(GLuint(location));
            glVertexAttribPointer(GLuint(location), attribute->components, GL_FLOAT, GL_FALSE, 0,
                                  reinterpret_cast<const void*>(placed->second));
            continue;
        }
        glDisableVertexAttribArray(GLuint(location));
        float value[4] = {0, 0, 0, 1};
        if (attribute && attribute->constant())
            for (int i = 0; i < std::min(attribute->components, 4); ++i) value[i] = attribute->values[size_t(i)];
        glVertexAttrib4fv(GLuint(location), value);
    }
    if (mesh.quadIndices) {
        bindQuadIndices(mesh.indices.size() / 6);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STREAM_DRAW);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace platform
