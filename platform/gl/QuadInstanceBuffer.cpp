/*
 * Draws quads from compact corner records that the vertex shader turns into positions and texture
 * coordinates. program() supplies the rewritten program, or null when the source cannot be used
 * this way. draw() then writes the records to the stream, connects their fields to the active
 * attributes and draws through a shared index buffer. Rewritten sources and finished lookups are
 * both remembered, failures included.
 */
#include "platform/gl/QuadInstanceBuffer.h"

#include <algorithm>

#include "platform/gl/FlagConstants.h"
#include "platform/gl/InstancedQuadSource.h"
#include "platform/gl/MeshBuffer.h"

namespace platform {
namespace {

// The attribute that reads one field, at `offset` in each corner's record.
void instanceArray(GLuint location, GLint components, GLenum type, bool normalized, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    // Normalised integers read as 0 to 1, so a byte of 255 gives 1.0; others arrive as their plain
    // value.
    glVertexAttribPointer(location, components, type, normalized ? GL_TRUE : GL_FALSE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

QuadInstanceBuffer::QuadInstanceBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &quadIndices_);
}

QuadInstanceBuffer::~QuadInstanceBuffer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &quadIndices_);
}

std::shared_ptr<GlProgram> QuadInstanceBuffer::program(ProgramCache& programs, const ShaderProgramSource& source,
                                                       const std::vector<std::string>& flags, uint32_t flagValues) {
    // The flag bits sit below the source's id, and the mask keeps them from spilling into it. The
    // flag names are not part of the key, so one id must go with one list of names. Id 0 skips
    // this lookup.
    const uint64_t id = source.id << kMaxFlags | (flagValues & ((1u << kMaxFlags) - 1));
    if (source.id != 0) {
        auto known = programsById_.find(id);
        if (known != programsById_.end()) return known->second;
    }
    auto it = sources_.find(source.vertex);
    // An empty rewrite is stored too, so the regular expressions run once per source text.
    if (it == sources_.end()) it = sources_.emplace(source.vertex, instancedQuadSource(source.vertex)).first;
    std::shared_ptr<GlProgram> program =
        it->second ? programs.variant(*it->second, source.fragment, flags, flagValues) : nullptr;
    if (program && !program->valid()) program.reset();
    // A null program is remembered as well, so a failed one is not tried again for each draw.
    if (source.id != 0) programsById_.emplace(id, program);
    return program;
}

bool QuadInstanceBuffer::draw(GlProgram& program, const gfx::DrawQuads& quads, const QuadInstanceLayout& layout,
                              const std::array<ConstantAttribute, 3>& constants, int textureWidth, int textureHeight) {
    glBindVertexArray(vao_);
    // Room is staged for every quad, but fewer may be written, so the sizes and counts below use
    // `written`.
    size_t written = writeQuadInstances(quads, layout, stream_.stage(quads.count() * kQuadCorners * layout.stride));
    if (written == 0) return false;
    stream_.send(written * kQuadCorners * layout.stride);
    bindAttributes(program, layout, constants);
    // glUniform2f acts on the program in use, so `program` must be current before draw() is
    // called. The size is at least 1 because the shader divides by it.
    glUniform2f(program.uniform(kQuadTextureSizeUniform), float(std::max(textureWidth, 1)),
                float(std::max(textureHeight, 1)));
    bindQuadIndices(quadIndices_, quadCapacity_, written);
    glDrawElements(GL_TRIANGLES, GLsizei(written * 6), GL_UNSIGNED_INT, nullptr);
    return true;
}

void QuadInstanceBuffer::bindAttributes(GlProgram& program, const QuadInstanceLayout& layout,
                                        const std::array<ConstantAttribute, 3>& constants) {
    // The layout's constants are searched first and so override the owner's values of the same
    // name.
    auto constant = [&](const std::string& name) -> std::array<float, 4> {
        for (const ConstantAttribute& c : layout.constants)
            if (c.name == name) return c.value;
        for (const ConstantAttribute& c : constants)
            if (c.name == name) return c.value;
        return {0, 0, 0, 1};
    };
    size_t stride = layout.stride;
    for (const auto& attribute : program.activeAttributes()) {
        const auto& name = attribute.first;
        GLuint location = GLuint(attribute.second);
        if (name == kQuadPositionAttribute) {
            instanceArray(location, 2, GL_FLOAT, false, stride, 0);
        } else if (name == kQuadTexelAttribute) {
            // The texel follows the two position floats, at byte 8. Shorts are not normalised, so
            // 37 arrives as 37.0, and the shader divides by the texture's size.
            instanceArray(location, 2, layout.texelRects ? GL_UNSIGNED_SHORT : GL_FLOAT, false, stride,
                          2 * sizeof(float));
        } else {
            // Attributes with no field in the record get a constant, which also switches off an
            // array an earlier draw may have left enabled at that location.
            auto field = std::find_if(layout.perQuad.begin(), layout.perQuad.end(),
                                      [&](const InstanceField& f) { return f.parameter->name == name; });
            if (field != layout.perQuad.end())
                instanceArray(location, field->components, field->bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, field->bytes,
                              stride, field->offset);
            else
                setConstantAttribute(location, constant(name));
        }
    }
}

}  // namespace platform
