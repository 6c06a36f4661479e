#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/QuadInstances.h"
#include "platform/gl/StreamBuffer.h"

namespace platform {

// Draws quad batches from compact corner records (QuadInstances.h): a vertex array of
// its own over the records streamed once per batch, and a quad index buffer grown when
// too short. One draw of plain vertices, not an instance per quad: the software
// rasteriser runs its vertex pipeline once per instance. Needs a current GL context.
class QuadInstanceBuffer {
public:
    QuadInstanceBuffer();
    ~QuadInstanceBuffer();
    QuadInstanceBuffer(const QuadInstanceBuffer&) = delete;
    QuadInstanceBuffer& operator=(const QuadInstanceBuffer&) = delete;

    // The program drawing quads of these sources instanced, with the flags' values
    // (ProgramCache::variant), compiled once per source text and values; null when the
    // vertex source cannot be made so, or the result does not build.
    std::shared_ptr<GlProgram> program(ProgramCache& programs, const ShaderProgramSource& source,
                                       const std::vector<std::string>& flags, uint32_t flagValues);
    // Draws the batch with `program` in use, its other uniforms set. `constants` are
    // values every vertex shares, besides the layout's. False when no quad had a rect.
    bool draw(GlProgram& program, const gfx::DrawQuads& quads, const QuadInstanceLayout& layout,
              const std::array<ConstantAttribute, 3>& constants, int textureWidth, int textureHeight);
    // Bytes of vertex data sent since the buffer was made.
    uint64_t vertexBytes() const { return stream_.bytesSent(); }

private:
    void bindAttributes(GlProgram& program, const QuadInstanceLayout& layout,
                        const std::array<ConstantAttribute, 3>& constants);

    GLuint vao_ = 0, quadIndices_ = 0;
    size_t quadCapacity_ = 0;
    StreamBuffer stream_;
    // Rewritten vertex source per original one; empty when it cannot be rewritten.
    std::unordered_map<std::string, std::optional<std::string>> sources_;
    // The program per interned source pair (ShaderProgramSource::id) and flag values; null when none.
    std::unordered_map<uint64_t, std::shared_ptr<GlProgram>> programsById_;
};

}  // namespace platform
