/*
 * Carries shader parameters over to a GL program. uploadUniform converts a parameter's doubles to
 * floats or integers, pads them to the size the program declares and picks the matching GL call;
 * flagValues packs boolean parameters into a bit mask. Both pass over the same parameters, those
 * that `uploaded` rejects.
 */
#include "platform/gl/ShaderUniforms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

GLint safeInt(double v) {
    // NaN and infinities become 0. The rest is clamped before the cast, which is undefined for a
    // double out of range: 3000000000 becomes 2147483647.
    if (!std::isfinite(v)) return 0;
    return GLint(std::clamp(v, double(std::numeric_limits<GLint>::min()), double(std::numeric_limits<GLint>::max())));
}

// Hands `upload` the n values made by `convert`: on the stack up to a 4x4 matrix, so
// drawing with the usual uniforms allocates nothing.
template <typename T, typename Convert, typename Upload>
void withValues(size_t n, Convert convert, Upload upload) {
    constexpr size_t kOnStack = 16;
    T onStack[kOnStack];
    std::vector<T> onHeap(n > kOnStack ? n : 0);
    // The pointer is good only while `upload` runs, so `upload` must not keep it.
    T* values = n > kOnStack ? onHeap.data() : onStack;
    for (size_t i = 0; i < n; ++i) values[i] = convert(i);
    upload(values);
}

bool uploaded(const ShaderParameter& parameter) {
    return !parameter.isAttribute && parameter.name.rfind("openfl_", 0) != 0;
}

}  // namespace

void uploadUniform(GlProgram& program, const ShaderParameter& parameter) {
    if (!uploaded(parameter)) return;
    GLint location = program.uniform(parameter.name);
    // GL gives a negative location for a name that is not an active uniform, so there is nothing
    // to set.
    if (location < 0) return;
    GLint count = std::max(program.uniformSize(parameter.name), 1);
    int components = std::max(parameter.components, 1);
    // GL reads this many numbers whatever the parameter holds. An array of three two-component
    // values needs 6; if 4 are given, the last 2 are sent as 0.
    size_t n = size_t(count) * size_t(components);
    auto valueAt = [&](size_t i) { return i < parameter.value.size() ? parameter.value[i] : 0.0; };
    if (parameter.kind == ShaderValueKind::FLOAT) {
        withValues<float>(
            n, [&](size_t i) { return float(valueAt(i)); },
            [&](const float* values) {
                const std::string& type = parameter.glslType;
                // Matrices are told by type name first, because a count of four numbers fits a
                // mat2 as well as a vec4.
                if (type == "mat2")
                    glUniformMatrix2fv(location, count, GL_FALSE, values);
                else if (type == "mat3")
                    glUniformMatrix3fv(location, count, GL_FALSE, values);
                else if (type == "mat4")
                    glUniformMatrix4fv(location, count, GL_FALSE, values);
                else if (components == 1)
                    glUniform1fv(location, count, values);
                else if (components == 2)
                    glUniform2fv(location, count, values);
                else if (components == 3)
                    glUniform3fv(location, count, values);
                else
                    glUniform4fv(location, count, values);
            });
        return;
    }
    bool isBool = parameter.kind == ShaderValueKind::BOOL;
    withValues<GLint>(
        n, [&](size_t i) { return isBool ? (valueAt(i) != 0 ? 1 : 0) : safeInt(valueAt(i)); },
        [&](const GLint* values) {
            if (components == 1)
                glUniform1iv(location, count, values);
            else if (components == 2)
                glUniform2iv(location, count, values);
            else if (components == 3)
                glUniform3iv(location, count, values);
            else
                glUniform4iv(location, count, values);
        });
}

// Bit i stands for flags[i], so the order of `flags` is part of the result and the list must fit
// in 32 bits. Flags 0 and 2 on give 5.
uint32_t flagValues(const std::vector<std::string>& flags, const std::vector<ShaderParameter>& parameters,
                    bool colourTransform) {
    uint32_t values = 0;
    for (size_t i = 0; i < flags.size(); ++i) {
        bool on = false;
        if (flags[i] == kHasColorTransformUniform) {
            on = colourTransform;
        } else {
            // A flag with no matching boolean parameter stays off, as does one with an empty
            // value. If a name occurs twice, the last match decides.
            for (const ShaderParameter& p : parameters)
                if (p.name == flags[i] && uploaded(p) && p.kind == ShaderValueKind::BOOL)
                    on = !p.value.empty() && p.value[0] != 0;
        }
        if (on) values |= 1u << i;
    }
    return values;
}

}  // namespace platform
