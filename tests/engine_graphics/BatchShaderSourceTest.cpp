/*
 * Holds the default shader sources to an exact length, a known last statement and a fixed layout
 * of tabs and CR LF line ends, so even an edit to their whitespace can fail here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/VxGraphicsShader.h"

namespace {

using vx::VxGraphicsShader;

TEST(BatchShaderSourceTest, SourcesKeepTheirLengthAndLineLayout) {
    const struct {
        const std::string& source;
        std::size_t length;
        const char* lastStatement;
        const char* tail;  // after the last line break
    } cases[] = {
        {VxGraphicsShader::defaultVertexSource, 1088, "\t\t\t\topenfl_ColorMultiplierv = colorMultiplier;\r\n", "\t"},
        {VxGraphicsShader::defaultFragmentSource, 1285,
         "\t\t\tgl_FragColor = vx_texture2D(bitmap, openfl_TextureCoordv);\r\n", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.source.size(), c.length);
        EXPECT_NE(c.source.find(c.lastStatement), std::string::npos) << c.lastStatement;
        std::size_t start = 0, lines = 0;
        for (std::size_t end; (end = c.source.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
            const std::string line = c.source.substr(start, end - start);
            // With position 0, rfind looks only at the start of the line, which makes this a
            // "starts with" test.
            EXPECT_EQ(line.rfind("\t\t", 0), 0u) << "line " << lines << " is indented by two tabs";
            EXPECT_EQ(line.back(), '\r') << "line " << lines << " ends with CR LF";
        }
        EXPECT_GT(lines, 30u);
        // After the loop, start is just past the last line break, so this is the unfinished rest:
        // one tab for the vertex source, nothing for the fragment source.
        EXPECT_EQ(c.source.substr(start), c.tail);
    }
    // The fragment's sampling step ends in an else branch for the fully transparent result.
    EXPECT_NE(VxGraphicsShader::fragmentHeader.find("\t\t\t} else {\r\n\t\t\t\treturn vec4(0.0, 0.0, 0.0, 0.0);\r\n"),
              std::string::npos);
}

}  // namespace
