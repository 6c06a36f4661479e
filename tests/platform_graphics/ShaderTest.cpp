/*
 * Checks how Shader finds its parameters by reading GLSL text, with no GL context involved.
 * Attributes and uniforms from both stages become named parameters, while samplers become inputs.
 * Identity and values are separate matters: shaders with equal source share a program id, but each
 * instance holds its own parameter values. Broken source must still give a usable object.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Shader.h"

using platform::Shader;
using platform::ShaderFilter;
using platform::ShaderValueKind;

namespace {

// Declarations of the default batch shader, with comments and a second stage
// repeating a uniform.
const char* kBatchVertex = R"(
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
uniform vec2 openfl_TextureSize;
attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;
// uniform float commentedOut;
void main(void) {
    openfl_Alphav = openfl_Alpha * alpha;
    gl_Position = openfl_Matrix * openfl_Position;
}
)";

// Besides repeating uniforms of the vertex stage, this text holds forms a simple scanner could
// trip over: preprocessor lines, a precision statement, a block comment, a precision qualifier,
// two names in one declaration and an array.
const char* kBatchFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
uniform bool hasTransform;
uniform bool hasColorTransform;
/* uniform float alsoCommentedOut; */
  #define SPEED 2.0
uniform lowp float uTime, uSpeed;
uniform int effectType;
uniform float weights[4];
void main(void) { gl_FragColor = texture2D(bitmap, openfl_TextureCoordv); }
)";

}  // namespace

TEST(Shader, DeclarationsBecomeParameters) {
    Shader shader(kBatchVertex, kBatchFragment);
    struct Expect {
        const char* name;
        bool attribute;
        ShaderValueKind kind;
        int components;
    };
    // Components count the numbers in one element: a mat4 has 16, and weights[4] has 1 because the
    // array length is not counted. uTime and uSpeed come from a single declaration, with the lowp
    // qualifier skipped.
    const Expect expected[] = {
        {"openfl_Alpha", true, ShaderValueKind::FLOAT, 1},
        {"openfl_Position", true, ShaderValueKind::FLOAT, 4},
        {"openfl_TextureCoord", true, ShaderValueKind::FLOAT, 2},
        {"openfl_Matrix", false, ShaderValueKind::FLOAT, 16},
        {"openfl_HasColorTransform", false, ShaderValueKind::BOOL, 1},
        {"alpha", true, ShaderValueKind::FLOAT, 1},
        {"colorMultiplier", true, ShaderValueKind::FLOAT, 4},
        {"colorOffset", true, ShaderValueKind::FLOAT, 4},
        {"hasColorTransform", false, ShaderValueKind::BOOL, 1},
        {"hasTransform", false, ShaderValueKind::BOOL, 1},
        {"uTime", false, ShaderValueKind::FLOAT, 1},
        {"uSpeed", false, ShaderValueKind::FLOAT, 1},
        {"effectType", false, ShaderValueKind::INT, 1},
        {"weights", false, ShaderValueKind::FLOAT, 1},
    };
    for (const Expect& e : expected) {
        const auto* p = shader.parameter(e.name);
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->isAttribute, e.attribute) << e.name;
        EXPECT_EQ(p->kind, e.kind) << e.name;
        EXPECT_EQ(p->components, e.components) << e.name;
        // A declaration alone gives no value; the list stays empty until something is assigned,
        // which differs from a value of zero.
        EXPECT_TRUE(p->value.empty()) << e.name;
    }
    // Both stages declare hasColorTransform, and it must end up as one parameter. With two
    // entries, setting one by name would leave the other without a value.
    size_t hasColorTransformCount = 0;
    for (const auto& p : shader.state().parameters) hasColorTransformCount += p.name == "hasColorTransform";
    EXPECT_EQ(hasColorTransformCount, 1u);
    // Varyings, commented-out declarations and functions are not parameters. The sampler is
    // missing from them too, because it is reached through input().
    for (const char* absent : {"openfl_Alphav", "commentedOut", "alsoCommentedOut", "bitmap", "main"})
        EXPECT_EQ(shader.parameter(absent), nullptr) << absent;
    ASSERT_NE(shader.input("bitmap"), nullptr);
    EXPECT_EQ(shader.input("bitmap")->filter, ShaderFilter::NEAREST);
    EXPECT_EQ(shader.input("bitmap")->input, nullptr);
}

TEST(Shader, ProgramIdentityIsTheSourceText) {
    Shader a(kBatchVertex, kBatchFragment), b(kBatchVertex, kBatchFragment);
    // One added newline changes nothing in the shader's meaning, yet gives another id, since the
    // text is compared as it stands.
    Shader other(kBatchVertex, std::string(kBatchFragment) + "\n");
    EXPECT_EQ(a.programId(), b.programId());
    EXPECT_EQ(a.state().program, b.state().program);
    EXPECT_NE(a.programId(), other.programId());
    EXPECT_EQ(a.vertexSource(), kBatchVertex);
    EXPECT_EQ(a.fragmentSource(), kBatchFragment);
}

// Both shaders have the same program, so values stored with the program instead of the instance
// would leak from a into b.
TEST(Shader, ValuesArePerInstance) {
    Shader a(kBatchVertex, kBatchFragment), b(kBatchVertex, kBatchFragment);
    a.parameter("hasTransform")->setBool(true);
    a.parameter("alpha")->value = {0.5, 0.5, 0.5, 0.5};
    EXPECT_EQ(a.parameter("hasTransform")->value, std::vector<double>{1.0});
    EXPECT_TRUE(b.parameter("hasTransform")->value.empty());
    EXPECT_TRUE(b.parameter("alpha")->value.empty());
}

TEST(Shader, MalformedSourcesNeverCrash) {
    // The same fragment goes in as both stages, so the scanner meets end of text in the middle of
    // a declaration, a comment and an array size. The source must come back unchanged.
    for (const char* src : {"", "uniform", "uniform float", "attribute vec4 a", "/* open comment", "uniform ;;;",
                            "uniform float x[", "uniform sampler2D"}) {
        Shader s(src, src);
        EXPECT_EQ(s.vertexSource(), src);
    }
    // A declaration cut off before its semicolon still counts.
    Shader s("attribute vec4 a", "");
    EXPECT_NE(s.parameter("a"), nullptr);
}
