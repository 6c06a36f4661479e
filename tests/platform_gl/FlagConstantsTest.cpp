/*
 * Checks how boolean uniforms in shader source become constants. flagUniforms collects the names
 * from both stages, and withFlagConstants rewrites a source for one combination of values, given
 * as bits in the order of those names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl/FlagConstants.h"
#include "tests/platform_gl/BatchShader.h"

namespace platform {
namespace {

using Flags = std::vector<std::string>;

TEST(FlagConstants, PlainBoolUniformsOfBothStagesAreFlags) {
    EXPECT_EQ(flagUniforms(test::kBatchVertex, test::kBatchFragment),
              (Flags{"openfl_HasColorTransform", "hasColorTransform", "hasTransform"}));
    struct Case {
        const char* vertex;
        const char* fragment;
        Flags flags;
    };
    // Vertex names come first and a name in both stages counts once. Preprocessor conditionals in
    // one stage empty the whole list, and the last row shows the cap: of five flags, e is dropped.
    const Case cases[] = {
        {"uniform bool a;\nuniform  bool\tb ;\n", "uniform bool a;\nuniform bool c;\n", {"a", "b", "c"}},
        {"// uniform bool a;\n/* uniform bool b; */\n", "uniform bool c;", {"c"}},             // comments
        {"uniform bool a[2];\nuniform bool b, c;\nuniform int d;\n", "uniform bvec2 e;", {}},  // not plain
        {"uniform bool a;\n#ifdef X\n#endif\n", "uniform bool b;", {}},                        // conditional
        {"uniform bool a; uniform bool b; uniform bool c;", "uniform bool d; uniform bool e;", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(flagUniforms(c.vertex, c.fragment), c.flags) << c.vertex << c.fragment;
}

TEST(FlagConstants, FlagsBecomeConstantsOfTheirValues) {
    const std::string source = "uniform bool a;\nuniform  bool b ;\nuniform bool ab;\nvoid main(void) { a && b; }\n";
    // Bit 0 belongs to a and bit 1 to b, so 2 gives false and true. ab must stay a uniform though
    // its name starts with a.
    EXPECT_EQ(withFlagConstants(source, {"a", "b"}, 2),
              "const bool a = false;\nconst bool b = true;\nuniform bool ab;\nvoid main(void) { a && b; }\n");
    EXPECT_EQ(withFlagConstants(source, {}, 3), source);
    // The value 1 sets just the first flag found, openfl_HasColorTransform.
    std::string batch =
        withFlagConstants(test::kBatchFragment, flagUniforms(test::kBatchVertex, test::kBatchFragment), 1);
    EXPECT_NE(batch.find("const bool openfl_HasColorTransform = true;"), std::string::npos);
    EXPECT_NE(batch.find("const bool hasTransform = false;"), std::string::npos);
    EXPECT_EQ(batch.find("uniform bool"), std::string::npos);
}

}  // namespace
}  // namespace platform
