#pragma once
// Filter shaders for tests: one swaps red and blue, one multiplies by a uniform.
#include <memory>

#include "platform/display/BitmapFilter.h"
#include "platform/gl/BuiltinShaders.h"

namespace platform::test {

inline constexpr const char* kSwapRedBlueFragment = R"(
varying vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
void main(void) {
    gl_FragColor = texture2D(bitmap, openfl_TextureCoordv).bgra;
}
)";

inline constexpr const char* kKeepChannelsFragment = R"(
varying vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
uniform vec4 keep;
void main(void) {
    gl_FragColor = texture2D(bitmap, openfl_TextureCoordv) * keep;
}
)";

inline std::shared_ptr<BitmapFilter> swapRedBlue() {
    return std::make_shared<BitmapFilter>(std::make_shared<Shader>(kTexturedVertexSource, kSwapRedBlueFragment));
}

// Multiplies every channel by `keep` (r, g, b, a).
inline std::shared_ptr<BitmapFilter> keepChannels(double r, double g, double b, double a = 1) {
    auto shader = std::make_shared<Shader>(kTexturedVertexSource, kKeepChannelsFragment);
    shader->parameter("keep")->value = {r, g, b, a};
    return std::make_shared<BitmapFilter>(shader);
}

}  // namespace platform::test
