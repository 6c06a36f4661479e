#include "platform/gl/ShaderUniforms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

GLint safeInt(double v) {
    if (!std::isfinite(v)) return 0;
    return GLint(std::clamp(v, double(std::numeric_limits<GLint>::min()), double(std::numeric_limits<GLint>::max())));
}

}  // namespace

void uploadUniform(GlProgram& program, const ShaderParameter& parameter) {
    if (parameter.isAttribute || parameter.name.rfind("openfl_", 0) == 0) return;
    GLint location = program.uniform(parameter.name);
    if (location < 0) return;
    GLint count = std::max(program.uniformSize(parameter.name), 1);
    int components = std::max(parameter.components, 1);
    size_t n = size_t(count) * size_t(components);
    auto valueAt = [&](size_t i) { return i < parameter.value.size() ? parameter.value[i] : 0.0; };
    if (parameter.kind == ShaderValueKind::FLOAT) {
        std::vector<float> values(n);
        for (size_t i = 0; i < n; ++i) values[i] = float(valueAt(i));
        const std::string& type = parameter.glslType;
        if (type == "mat2") glUniformMatrix2fv(location, count, GL_FALSE, values.data());
        else if (type == "mat3") glUniformMatrix3fv(location, count, GL_FALSE, values.data());
        else if (type == "mat4") glUniformMatrix4fv(location, count, GL_FALSE, values.data());
        else if (components == 1) glUniform1fv(location, count, values.data());
        else if (components == 2) glUniform2fv(location, count, values.data());
        else if (components == 3) glUniform3fv(location, count, values.data());
        else glUniform4fv(location, count, values.data());
        return;
    }
    std::vector<GLint> values(n);
    for (size_t i = 0; i < n; ++i)
        values[i] = parameter.kind == ShaderValueKind::BOOL ? (valueAt(i) != 0 ? 1 : 0) : safeInt(valueAt(i));
    if (components == 1) glUniform1iv(location, count, values.data());
    else if (components == 2) glUniform2iv(location, count, values.data());
    else if (components == 3) glUniform3iv(location, count, values.data());
    else glUniform4iv(location, count, values.data());
}

}  // namespace platform
