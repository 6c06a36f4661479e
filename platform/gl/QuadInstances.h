#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/Mesh.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Shader.h"

namespace platform {

// Where a shader attribute with a value per quad sits in each corner's record.
struct InstanceField {
    const ShaderParameter* parameter = nullptr;
    int components = 0;
    bool bytes = false;  // unsigned bytes standing for 0..1, else floats
    size_t offset = 0;
    const double* values = nullptr;  // the attribute's values, quad q's from q * quadStride
    size_t valueCount = 0;
    size_t quadStride = 0;
};

// The record of each corner of every quad of a batch: its place on the stage (the quad's
// matrix applied) as floats, its texel as uint16 (floats when a region is not whole
// texels within 0..65535), then each shader attribute whose value differs between quads
// but not between a quad's corners. Attributes that every quad shares are constants.
struct QuadInstanceLayout {
    bool texelRects = true;
    size_t stride = 0;
    std::vector<InstanceField> perQuad;
    std::vector<ConstantAttribute> constants;
};

// Fills `layout` for the batch (reusing its storage); false when an attribute differs
// between a quad's corners (such batches go per vertex). Values missing at the end are
// 0, as per vertex.
bool planQuadInstances(const gfx::DrawQuads& quads, const ShaderState& shader, QuadInstanceLayout& layout);

// Corners per quad, top left, top right, bottom right, bottom left: records of a quad.
inline constexpr size_t kQuadCorners = 4;

// Writes the corner records of each quad that has a rect into `out` (room for
// quads.count() * kQuadCorners records); gives the number of quads written.
size_t writeQuadInstances(const gfx::DrawQuads& quads, const QuadInstanceLayout& layout, uint8_t* out);

}  // namespace platform
