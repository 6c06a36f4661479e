/*
 * Checks the rewriting of a vertex source so that position and texture coordinate are no longer
 * attributes but globals, set by an added main that then calls the source's own. The work is done
 * on text, so the tests search the result for declarations and their order. Sources that do not
 * fit the expected form must give an empty optional.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gl/InstancedQuadSource.h"
#include "tests/platform_gl/BatchShader.h"

namespace platform {
namespace {

// Appended to the declined sources below, so that they have a main that uses the position.
constexpr const char* kMain = "void main(void) { gl_Position = openfl_Matrix * openfl_Position; }\n";

// The batch shader's vertex source with plain line ends and no indent.
std::string plainBatchVertex() {
    // Without indents a declaration starts right after a line end, which the searches below rely
    // on.
    std::string plain;
    for (char c : test::kBatchVertex)
        if (c != '\r' && c != '\t') plain += c;
    return plain;
}

TEST(InstancedQuadSource, PositionAndCoordinatesBecomeGlobalsFilledBeforeTheSourcesMain) {
    std::optional<std::string> source = instancedQuadSource(plainBatchVertex());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->find("attribute vec4 openfl_Position"), std::string::npos);
    EXPECT_EQ(source->find("attribute vec2 openfl_TextureCoord"), std::string::npos);
    // The leading line end ties the match to the start of a line, so a declaration still carrying
    // a qualifier would not pass.
    EXPECT_NE(source->find("\nvec4 openfl_Position;"), std::string::npos);
    EXPECT_NE(source->find("\nvec2 openfl_TextureCoord;"), std::string::npos);
    // The shader's own attributes and varyings stay as they were.
    for (const char* kept :
         {"attribute float alpha;", "attribute float openfl_Alpha;", "varying vec2 openfl_TextureCoordv;"})
        EXPECT_NE(source->find(kept), std::string::npos) << kept;
    size_t own = source->find("void vexo_main(void)");
    size_t added = source->find("void main(void)");
    ASSERT_NE(own, std::string::npos);
    ASSERT_NE(added, std::string::npos);
    // GLSL needs a function to be declared before it is called, so the renamed main must come
    // first.
    EXPECT_LT(own, added);
    // Searching from the added main on finds the call inside it.
    EXPECT_NE(source->find("vexo_main();", added), std::string::npos);

    // Kept with CR LF line ends and tab indents, as the engine keeps its sources.
    EXPECT_TRUE(instancedQuadSource(test::kBatchVertex));
}

TEST(InstancedQuadSource, KeepsDeclaredTypesAndIgnoresComments) {
    // The real declaration has a precision qualifier, a vec3 and a space before the semicolon,
    // with decoys in both kinds of comment around it.
    std::string vertex = std::string(
                             "// attribute vec4 openfl_Position; main\n"
                             "attribute highp vec3 openfl_Position ; /* attribute vec2 openfl_TextureCoord; */\n"
                             "uniform mat4 openfl_Matrix;\n") +
                         "void main(void) { gl_Position = openfl_Matrix * vec4(openfl_Position, 1.0); }\n";
    std::optional<std::string> source = instancedQuadSource(vertex);
    ASSERT_TRUE(source);
    // The value must be built in the declared type, since a vec4 cannot be assigned to a vec3.
    EXPECT_NE(source->find("openfl_Position = vec3("), std::string::npos);
    EXPECT_EQ(source->find("openfl_TextureCoord ="), std::string::npos);  // only declared in a comment
}

TEST(InstancedQuadSource, DeclinesSourcesItCannotRewriteSafely) {
    const char* cases[] = {
        "void main(void) { gl_Position = vec4(0.0); }\n",                                       // no position
        "uniform vec4 openfl_Position;\nvoid main(void) { gl_Position = openfl_Position; }\n",  // not an attribute
        "attribute vec4 openfl_Position, extra;\nuniform mat4 openfl_Matrix;\n",                // two declarators
        "attribute vec4 openfl_Position;\nattribute vec4 openfl_Position;\n",                   // declared twice
        "attribute vec4 openfl_Position;\nattribute vec2 openfl_TextureCoord[2];\n",            // an array
        "#ifdef GL_ES\nprecision mediump float;\n#endif\nattribute vec4 openfl_Position;\n",    // conditional
        "attribute vec4 openfl_Position;\nfloat vexo_corner;\n",                                // our name taken
    };
    for (const char* head : cases) EXPECT_FALSE(instancedQuadSource(std::string(head) + kMain)) << head;
}

}  // namespace
}  // namespace platform
