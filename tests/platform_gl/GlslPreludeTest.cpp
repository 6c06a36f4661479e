#include <gtest/gtest.h>

#include "platform/gl/GlslPrelude.h"

namespace platform {
namespace {

TEST(GlslPrelude, MapsOldKeywordsPerStage) {
    struct Case {
        const char* source;
        ShaderStage stage;
        const char* body;  // what follows the prelude
    };
    // A source's own #version is removed but its line end stays, so the lines after it keep their
    // numbers.
    const Case cases[] = {
        {"attribute vec4 p;", ShaderStage::VERTEX, "in vec4 p;"},
        {"varying vec2 uv;", ShaderStage::VERTEX, "out vec2 uv;"},
        {"varying vec2 uv;", ShaderStage::FRAGMENT, "in vec2 uv;"},
        {"gl_FragColor = texture2D(bitmap, uv);", ShaderStage::FRAGMENT, "vexo_FragColor = texture(bitmap, uv);"},
        // Whole words only: an engine helper keeps its name.
        {"vec4 vx_texture2D(sampler2D s); float attributes;", ShaderStage::VERTEX,
         "vec4 vx_texture2D(sampler2D s); float attributes;"},
        {"#version 120\nvarying float a; // varying stays\n", ShaderStage::FRAGMENT,
         "\nin float a; // varying stays\n"},
        {"/* texture2D */ x", ShaderStage::FRAGMENT, "/* texture2D */ x"},
    };
    for (const Case& c : cases) {
        std::string out = toGlsl330(c.source, c.stage);
        ASSERT_EQ(out.rfind("#version 330 core\n", 0), 0u) << out;
        size_t body = out.find("#line 1\n");
        ASSERT_NE(body, std::string::npos);
        EXPECT_EQ(out.substr(body + 8), c.body) << c.source;
        // Only a fragment shader has a colour to write.
        bool declaresOutput = out.find("out vec4 vexo_FragColor;") != std::string::npos;
        EXPECT_EQ(declaresOutput, c.stage == ShaderStage::FRAGMENT);
    }
}

}  // namespace
}  // namespace platform
