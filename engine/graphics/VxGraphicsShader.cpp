/*
 * Builds the GLSL text for drawing textured quads with a per-vertex alpha and colour transform.
 * The vertex stage passes these values on as varyings, and the fragment stage applies them to the
 * bitmap sample in vx_texture2D. Varyings and the colour-transform flag are declared in both
 * stages, so a rename in one must be made in the other.
 */
#include "engine/graphics/VxGraphicsShader.h"

namespace vx {

namespace {

// Lines end with CR LF and are indented with two tabs, as the sources are kept.
std::string lines(std::initializer_list<const char*> list) {
    // A tab inside an entry adds to the two put before it, and an empty entry still gives an
    // indented blank line.
    std::string out;
    for (const char* line : list) {
        out += "\t\t";
        out += line;
        out += "\r\n";
    }
    return out;
}

// The later assignments win: alpha ends as openfl_Alpha * alpha, and colorMultiplier and
// colorOffset replace the openfl_ pair when hasColorTransform is set. Offsets are on a 255 scale,
// so 51 becomes 0.2.
const std::string vertexLines = lines({
    "attribute float openfl_Alpha;",
    "attribute vec4 openfl_ColorMultiplier;",
    "attribute vec4 openfl_ColorOffset;",
    "attribute vec4 openfl_Position;",
    "attribute vec2 openfl_TextureCoord;",
    "",
    "varying float openfl_Alphav;",
    "varying vec4 openfl_ColorMultiplierv;",
    "varying vec4 openfl_ColorOffsetv;",
    "varying vec2 openfl_TextureCoordv;",
    "",
    "uniform mat4 openfl_Matrix;",
    "uniform bool openfl_HasColorTransform;",
    "uniform vec2 openfl_TextureSize;",
    "",
    "attribute float alpha;",
    "attribute vec4 colorMultiplier;",
    "attribute vec4 colorOffset;",
    "uniform bool hasColorTransform;",
    "",
    "void main(void) {",
    "\topenfl_Alphav = openfl_Alpha;",
    "\topenfl_TextureCoordv = openfl_TextureCoord;",
    "",
    "\tif (openfl_HasColorTransform) {",
    "\t\topenfl_ColorMultiplierv = openfl_ColorMultiplier;",
    "\t\topenfl_ColorOffsetv = openfl_ColorOffset / 255.0;",
    "\t}",
    "",
    "\tgl_Position = openfl_Matrix * openfl_Position;",
    "",
    "\topenfl_Alphav = openfl_Alpha * alpha;",
    "",
    "\tif (hasColorTransform) {",
    "\t\topenfl_ColorOffsetv = colorOffset / 255.0;",
    "\t\topenfl_ColorMultiplierv = colorMultiplier;",
    "\t}",
    "}",
});

}  // namespace

// Ends with one tab after the last line break.
const std::string VxGraphicsShader::defaultVertexSource = vertexLines + "\t";

// The colour is divided by alpha before the transform and multiplied by it again afterwards. With
// multiplier 1, red offset 0.2 and vertex alpha 1, a sample of red 0.25 at alpha 0.5 goes to 0.5,
// then 0.7, then 0.35. Returning early on alpha 0 avoids a division by zero.
const std::string VxGraphicsShader::fragmentHeader = lines({
    "varying float openfl_Alphav;",
    "varying vec4 openfl_ColorMultiplierv;",
    "varying vec4 openfl_ColorOffsetv;",
    "varying vec2 openfl_TextureCoordv;",
    "",
    "uniform bool openfl_HasColorTransform;",
    "uniform vec2 openfl_TextureSize;",
    "uniform sampler2D bitmap;",
    "",
    "uniform bool hasTransform;",
    "uniform bool hasColorTransform;",
    "",
    "vec4 vx_texture2D(sampler2D bitmap, vec2 coord) {",
    "\tvec4 color = texture2D(bitmap, coord);",
    "\tif (!hasTransform) {",
    "\t\treturn color;",
    "\t}",
    "",
    "\tif (color.a == 0.0) {",
    "\t\treturn vec4(0.0, 0.0, 0.0, 0.0);",
    "\t}",
    "",
    "\tif (!hasColorTransform) {",
    "\t\treturn color * openfl_Alphav;",
    "\t}",
    "",
    "\tcolor = vec4(color.rgb / color.a, color.a);",
    "",
    "\tmat4 colorMultiplier = mat4(0);",
    "\tcolorMultiplier[0][0] = openfl_ColorMultiplierv.x;",
    "\tcolorMultiplier[1][1] = openfl_ColorMultiplierv.y;",
    "\tcolorMultiplier[2][2] = openfl_ColorMultiplierv.z;",
    "\tcolorMultiplier[3][3] = openfl_ColorMultiplierv.w;",
    "",
    "\tcolor = clamp(openfl_ColorOffsetv + (color * colorMultiplier), 0.0, 1.0);",
    "",
    "\tif (color.a > 0.0) {",
    "\t\treturn vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);",
    "\t} else {",
    "\t\treturn vec4(0.0, 0.0, 0.0, 0.0);",
    "\t}",
    "}",
    "",
});

// Must stay below fragmentHeader, because globals in one source file are initialized in order of
// definition and this one copies that text.
const std::string VxGraphicsShader::defaultFragmentSource =
    fragmentHeader + lines({
                         "void main(void) {",
                         "\tgl_FragColor = vx_texture2D(bitmap, openfl_TextureCoordv);",
                         "}",
                     });

}  // namespace vx
