/*
 * Holds the GLSL text of a textured and a solid-colour program, both placing vertices through
 * openfl_Matrix. In the textured pair the vertex stage hands alpha, texture coordinates and the
 * optional colour transform to the fragment stage, which does the colour arithmetic.
 */
#include "platform/gl/BuiltinShaders.h"

namespace platform {

// Offsets arrive on the 0..255 scale, so 51 becomes 0.2. The transform varyings are written under
// the same flag that guards their use in the fragment stage.
const char* const kTexturedVertexSource = R"(
attribute float openfl_Alpha;
attribute vec4 openfl_ColorMultiplier;
attribute vec4 openfl_ColorOffset;
attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;

void main(void) {
    openfl_Alphav = openfl_Alpha;
    openfl_TextureCoordv = openfl_TextureCoord;
    if (openfl_HasColorTransform) {
        openfl_ColorMultiplierv = openfl_ColorMultiplier;
        openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
    }
    gl_Position = openfl_Matrix * openfl_Position;
}
)";

// The transform works on straight colour, so rgb is divided by alpha first and multiplied by the
// new, clamped alpha afterwards. Texels with zero alpha leave early to avoid dividing by zero, and
// stay transparent even with a positive alpha offset.
const char* const kTexturedFragmentSource = R"(
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform sampler2D bitmap;

void main(void) {
    vec4 color = texture2D(bitmap, openfl_TextureCoordv);
    if (color.a == 0.0) {
        gl_FragColor = vec4(0.0);
    } else if (openfl_HasColorTransform) {
        color = vec4(color.rgb / color.a, color.a);
        color = clamp(openfl_ColorOffsetv + color * openfl_ColorMultiplierv, 0.0, 1.0);
        gl_FragColor = vec4(color.rgb * color.a, color.a) * openfl_Alphav;
    } else {
        gl_FragColor = color * openfl_Alphav;
    }
}
)";

const char* const kSolidVertexSource = R"(
attribute vec4 openfl_Position;
uniform mat4 openfl_Matrix;

void main(void) {
    gl_Position = openfl_Matrix * openfl_Position;
}
)";

const char* const kSolidFragmentSource = R"(
uniform vec4 color;

void main(void) {
    gl_FragColor = color;
}
)";

}  // namespace platform
