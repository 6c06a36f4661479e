/*
 * Turns a batch of quads into interleaved vertex records, in two steps. planQuadInstances looks
 * over the batch, picks the texel format and sorts each shader attribute into a constant, a field
 * per quad, or a reason to give up; writeQuadInstances then fills the caller's buffer by that
 * layout. The layout keeps pointers into the shader's parameters and their values, so those must
 * stay unchanged until the records are written, and both steps must be given the same batch.
 */
#include "platform/gl/QuadInstances.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The position comes first in a record, so this is also the offset of the texel.
constexpr size_t kPositionBytes = 2 * sizeof(float);

// Searching back from position 0 can match only there, which makes this a prefix test.
bool isOwnAttribute(const std::string& name) { return name.rfind("openfl_", 0) == 0; }

// A NaN fails the first comparison, so it counts as not whole and sends the batch to float texels.
bool wholeTexel(double v) { return v >= 0 && v <= 65535 && v == std::floor(v); }

// Whether every corner's texel is a whole one within 0..65535 (one pass over the regions).
bool texelCorners(const SharedArray<double>& rects) {
    const double* r = rects.data();
    // Values beyond the last full group of four are tested singly at the end: of 10 values, 8 are
    // read as regions and 2 alone.
    size_t n = rects.size(), whole = n - n % 4;
    // The far corner is stored too, so the sums must fit as well: x 65000 and width 600 each pass,
    // but their corner 65600 would wrap in a uint16.
    for (size_t i = 0; i < whole; i += 4)
        if (!wholeTexel(r[i]) || !wholeTexel(r[i + 1]) || !wholeTexel(r[i + 2]) || !wholeTexel(r[i + 3]) ||
            r[i] + r[i + 2] > 65535 || r[i + 1] + r[i + 3] > 65535)
            return false;
    return std::all_of(r + whole, r + n, wholeTexel);
}

// Whether the shader sees the same value through an unsigned byte standing for 0..1.
bool fitsByte(double v) {
    // 0.2 gives 51 and fits; 0.5 gives 127.5, which lies between two bytes and needs a float. The
    // tolerance takes up the rounding of the multiplication.
    double scaled = v * 255;
    return v >= 0 && v <= 1 && std::abs(scaled - std::round(scaled)) < 1e-9;
}

double valueAt(const double* values, size_t count, size_t i) { return i < count ? values[i] : 0.0; }

// Where a shader attribute's values vary across the batch.
enum class Spread { SHARED, PER_QUAD, PER_CORNER };

// `corners` values per quad from each quad's first: 4 when given per vertex, 1 when per quad.
Spread spreadOf(const gfx::DrawQuads& quads, const double* values, size_t count, size_t width, size_t corners,
                bool& bytes) {
    // The flag counts only with a PER_QUAD result; the other two leave it without meaning.
    bytes = true;
    bool shared = true;
    for (size_t q = 0, n = quads.count(); q < n; ++q) {
        // Quads without a rect get no record, so their values must not force a wider layout.
        if (!quads.rect(q)) continue;
        size_t first = q * corners * width;
        for (size_t c = 0; c < width; ++c) {
            double v = valueAt(values, count, first + c);
            // One corner that differs from the quad's first settles the whole batch, so the scan
            // stops there. With `corners` at 1 this loop does not run.
            for (size_t corner = 1; corner < corners; ++corner)
                if (valueAt(values, count, first + corner * width + c) != v) return Spread::PER_CORNER;
            // The measure is always quad 0, even if it has no rect, since constantOf takes its
            // values from there. With one value per quad of 1, 1, 0.5, the first two pass here;
            // the third ends sharing, has quad 0's 1 tested for a byte, then itself fails, so the
            // field becomes floats.
            if (shared && v == valueAt(values, count, c)) continue;
            // Until now every value was the first quad's: whether those fit is asked once.
            if (shared)
                for (size_t k = 0; k < width; ++k) bytes = bytes && fitsByte(valueAt(values, count, k));
            shared = false;
            bytes = bytes && fitsByte(v);
        }
    }
    return shared ? Spread::SHARED : Spread::PER_QUAD;
}

// Takes the first `width` values, at most four, as the value for the whole batch; components
// beyond `width` keep what ConstantAttribute starts with.
ConstantAttribute constantOf(const ShaderParameter& parameter, const double* values, size_t count, size_t width) {
    ConstantAttribute out{parameter.name};
    for (size_t c = 0; c < std::min<size_t>(width, 4); ++c) out.value[c] = float(valueAt(values, count, c));
    return out;
}

}  // namespace

bool planQuadInstances(const gfx::DrawQuads& quads, const ShaderState& shader, QuadInstanceLayout& layout) {
    layout.perQuad.clear();
    layout.constants.clear();
    layout.texelRects = texelCorners(quads.rects);
    // The stride is 12 bytes with uint16 texels and 16 with floats, before any attribute is added.
    layout.stride = kPositionBytes + (layout.texelRects ? 2 * sizeof(uint16_t) : 2 * sizeof(float));
    for (const ShaderParameter& parameter : shader.parameters) {
        if (!parameter.isAttribute || isOwnAttribute(parameter.name)) continue;
        size_t width = size_t(std::max(parameter.components, 1));
        // Values given per quad win over those given per vertex.
        bool perQuad = !parameter.quadValues.empty();
        const double* values = perQuad ? parameter.quadValues.data() : parameter.value.data();
        size_t count = perQuad ? parameter.quadValues.size() : parameter.value.size();
        size_t corners = perQuad ? 1 : 4;
        bool bytes = false;
        // A per-vertex list that is empty or holds exactly one value stands for the whole batch.
        // Scanning it would read zeros for the later corners and wrongly report a difference.
        Spread spread = !perQuad && (count == 0 || count == width)
                            ? Spread::SHARED
                            : spreadOf(quads, values, count, width, corners, bytes);
        // The layout is only partly filled at this point and must not be used for writing.
        if (spread == Spread::PER_CORNER) return false;
        if (spread == Spread::SHARED) {
            layout.constants.push_back(constantOf(parameter, values, count, width));
        } else if (width <= 4) {  // wider ones cannot be per quad; they read the default, as per vertex
            // Each field starts where the record ends so far. From a stride of 12, a byte field
            // sits at 12 and makes it 16; a two-float field then sits at 16 and makes it 24. A
            // byte field takes 4 bytes even with fewer components, which keeps later floats on a
            // multiple of four.
            layout.perQuad.push_back({&parameter, int(width), bytes, layout.stride, values, count, corners * width});
            layout.stride += bytes ? 4 : width * sizeof(float);
        }
    }
    return true;
}

size_t writeQuadInstances(const gfx::DrawQuads& quads, const QuadInstanceLayout& layout, uint8_t* out) {
    size_t written = 0;
    for (size_t q = 0, count = quads.count(); q < count; ++q) {
        const double* r = quads.rect(q);
        if (!r) continue;
        const double* m = quads.transform(q);
        // Records are packed by quads written, while source values are looked up by `q`; the two
        // drift apart as soon as a quad is skipped.
        uint8_t* record = out + written * kQuadCorners * layout.stride;
        // Offsets from the region's top left corner, used for both the position and the texel.
        const double corners[kQuadCorners][2] = {{0, 0}, {r[2], 0}, {r[2], r[3]}, {0, r[3]}};
        for (size_t corner = 0; corner < kQuadCorners; ++corner) {
            const double x = corners[corner][0], y = corners[corner][1];
            uint8_t* at = record + corner * layout.stride;
            // With the matrix 2, 0, 0, 2, 10, 20 and the region 32, 16, 8, 4, the bottom right
            // corner has x 8 and y 4: it lands at 26, 28 and reads texel 40, 20.
            const float position[2] = {float(m[0] * x + m[2] * y + m[4]), float(m[1] * x + m[3] * y + m[5])};
            std::memcpy(at, position, kPositionBytes);
            if (layout.texelRects) {
                // The casts lose nothing, because texelCorners found each region's near and far
                // corners whole and in range.
                const uint16_t texel[2] = {uint16_t(r[0] + x), uint16_t(r[1] + y)};
                std::memcpy(at + kPositionBytes, texel, sizeof texel);
            } else {
                const float texel[2] = {float(r[0] + x), float(r[1] + y)};
                std::memcpy(at + kPositionBytes, texel, sizeof texel);
            }
        }
        // Each field is converted once, into the quad's first record, and then copied to the other
        // three.
        for (const InstanceField& field : layout.perQuad) {
            size_t first = q * field.quadStride;
            uint8_t* at = record + field.offset;
            for (size_t c = 0; c < size_t(field.components); ++c) {
                double v = valueAt(field.values, field.valueCount, first + c);
                if (field.bytes) {
                    // Rounding matters: a product a hair under 51 would be cut to 50 by a plain
                    // cast.
                    at[c] = uint8_t(std::lround(v * 255));
                } else {
                    float f = float(v);
                    std::memcpy(at + c * sizeof(float), &f, sizeof f);
                }
            }
            size_t bytes = field.bytes ? 4 : size_t(field.components) * sizeof(float);
            for (size_t corner = 1; corner < kQuadCorners; ++corner)
                std::memcpy(record + corner * layout.stride + field.offset, at, bytes);
        }
        ++written;
    }
    return written;
}

}  // namespace platform
