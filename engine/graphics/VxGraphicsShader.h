#pragma once
#include <string>

#include "platform/graphics/Shader.h"

namespace vx {

// The shader of every quads batch: applies each vertex's alpha and colour transform to
// the premultiplied texture sample. Subclasses pass their own sources and may call
// vx_texture2D from their fragment main.
class VxGraphicsShader : public platform::Shader {
public:
    static const std::string defaultVertexSource;
    static const std::string defaultFragmentSource;
    // The fragment declarations and vx_texture2D, without main.
    static const std::string fragmentHeader;

    VxGraphicsShader() : VxGraphicsShader(defaultVertexSource, defaultFragmentSource) {}
    VxGraphicsShader(const std::string& vertexSource, const std::string& fragmentSource)
        : platform::Shader(vertexSource, fragmentSource) {}
};

}  // namespace vx
