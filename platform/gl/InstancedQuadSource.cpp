/*
 * Rewrites a vertex source with regular expressions so that its position and texture coordinate
 * come from a generated main instead of attributes. The steps work on one comment-free copy:
 * makeGlobal changes the declarations, the old main is renamed, and the new one is appended last.
 * A form the expressions cannot handle ends in an empty result.
 */
#include "platform/gl/InstancedQuadSource.h"

#include <regex>

#include "platform/gl/GlslPrelude.h"

namespace platform {
namespace {

constexpr const char* kPlainDeclaration = "\\s+(?:(?:lowp|mediump|highp)\\s+)?(float|vec2|vec3|vec4)\\s+";

// [^;]* keeps the match within one statement, so lists such as "attribute vec4 a, b;" are found
// too.
bool declaresAttribute(const std::string& source, const std::string& name) {
    return std::regex_search(source, std::regex("\\battribute\\b[^;]*\\b" + name + "\\b"));
}

// Turns the one plain declaration "attribute [precision] type name;" into a global
// variable and gives its type; empty when `name` is not declared so, or declared again.
std::optional<std::string> makeGlobal(std::string& source, const std::string& name) {
    std::regex plain("\\battribute" + std::string(kPlainDeclaration) + name + "\\s*;");
    std::smatch match;
    if (!std::regex_search(source, match, plain)) return std::nullopt;
    std::string type = match[1];
    source.replace(size_t(match.position(0)), size_t(match.length(0)), type + " " + name + ";");
    // A declaration still left after the replacement means a second one, which would clash with
    // the new global.
    if (declaresAttribute(source, name)) return std::nullopt;
    return type;
}

}  // namespace

std::optional<std::string> instancedQuadSource(std::string_view vertexSource) {
    std::string source = withoutComments(vertexSource);
    // In conditional code a declaration found in the text might not be the one compiled.
    if (source.find("vexo_") != std::string::npos ||
        std::regex_search(source, std::regex("#\\s*(if|ifdef|ifndef|elif)\\b")))
        return std::nullopt;
    std::optional<std::string> positionType = makeGlobal(source, "openfl_Position");
    if (!positionType) return std::nullopt;
    std::optional<std::string> coordType;
    if (declaresAttribute(source, "openfl_TextureCoord")) {
        coordType = makeGlobal(source, "openfl_TextureCoord");
        if (!coordType) return std::nullopt;
    }
    // Must come before the new main is appended, or that would be renamed too.
    source = std::regex_replace(source, std::regex("\\bmain\\b"), "vexo_main");

    // The constructor cuts the vec4 to the declared type: a vec2 gets (x, y), a vec4 gets (x, y,
    // 0, 1).
    const std::string position = kQuadPositionAttribute, texel = kQuadTexelAttribute;
    source += "\nattribute vec2 " + position + ";\nattribute vec2 " + texel + ";\nuniform vec2 " +
              kQuadTextureSizeUniform + ";\nvoid main(void) {\n    openfl_Position = " + *positionType + "(vec4(" +
              position + ", 0.0, 1.0));\n";
    // Dividing by the texture's size turns texels into 0 to 1 coordinates: texel 16 of 64 becomes
    // 0.25.
    if (coordType)
        source += "    openfl_TextureCoord = " + *coordType + "(vec4(" + texel + " / " + kQuadTextureSizeUniform +
                  ", 0.0, 1.0));\n";
    source += "    vexo_main();\n}\n";
    return source;
}

}  // namespace platform
