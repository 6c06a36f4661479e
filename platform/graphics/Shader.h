#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/SharedArray.h"

namespace platform {

class BitmapData;

enum class ShaderValueKind { FLOAT, INT, BOOL };

// One attribute or uniform declared in a shader's sources. Values are kept as
// doubles whatever the GLSL type (bools as 0/1); attributes hold one element of
// `components` values per vertex, uniforms one element (or an array).
struct ShaderParameter {
    std::string name;
    std::string glslType;  // "float", "vec4", "bool", "mat4", ...
    ShaderValueKind kind = ShaderValueKind::FLOAT;
    int components = 1;
    bool isAttribute = false;
    std::vector<double> value;
    // An attribute's values given per quad instead, for quads drawn through the shader:
    // one element per quad, read by its four corners. Used in place of `value` when not
    // empty; shared, not copied, with the array it was set from.
    SharedArray<double> quadValues;

    void setBool(bool b) { value.assign(1, b ? 1.0 : 0.0); }
};

enum class ShaderFilter { NEAREST, LINEAR };

// A sampler declared in the fragment source and the bitmap it samples.
struct ShaderInput {
    std::string name;
    std::shared_ptr<BitmapData> input;
    ShaderFilter filter = ShaderFilter::NEAREST;
};

// Sources and their declarations; shared by every shader made from the same text.
struct ShaderProgramSource {
    std::string vertex;
    std::string fragment;
    std::vector<ShaderParameter> parameters;  // declared attributes and uniforms, values empty
    std::vector<std::string> samplers;
    uint64_t id = 0;  // unique per distinct source pair
};

// Parameter values and inputs of one shader instance; copied into the draw
// commands that use it, so later changes do not alter recorded draws.
struct ShaderState {
    std::shared_ptr<const ShaderProgramSource> program;
    std::vector<ShaderParameter> parameters;
    std::vector<ShaderInput> inputs;

    ShaderParameter* parameter(std::string_view name);
    const ShaderParameter* parameter(std::string_view name) const;
    ShaderInput* input(std::string_view name);
    const ShaderInput* input(std::string_view name) const;
};

// GLSL shader made from ES2-style vertex and fragment sources. Creating one is
// cheap: the parsed declarations are shared per source text and the GL program
// is compiled once per source text by the renderer.
class Shader {
public:
    Shader(std::string_view vertexSource, std::string_view fragmentSource);
    virtual ~Shader() = default;

    const std::string& vertexSource() const { return state_.program->vertex; }
    const std::string& fragmentSource() const { return state_.program->fragment; }
    uint64_t programId() const { return state_.program->id; }

    // Null when the sources declare no such name.
    ShaderParameter* parameter(std::string_view name) { return state_.parameter(name); }
    ShaderInput* input(std::string_view name) { return state_.input(name); }

    const ShaderState& state() const { return state_; }

private:
    ShaderState state_;
};

}  // namespace platform
