/*
 * Finds bool uniforms in a shader pair and rewrites their declarations as constants, using regular
 * expressions on the text. The order of names from flagUniforms decides which bit of the values
 * each one takes in withFlagConstants.
 */
#include "platform/gl/FlagConstants.h"

#include <algorithm>
#include <regex>

#include "platform/gl/GlslPrelude.h"

namespace platform {
namespace {

const std::regex& plainBoolUniform() {
    // Matches a single name followed by a semicolon; a list such as "uniform bool a, b;" or an
    // array stays an ordinary uniform.
    static const std::regex declaration("\\buniform\\s+bool\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*;");
    return declaration;
}

}  // namespace

std::vector<std::string> flagUniforms(std::string_view vertexSource, std::string_view fragmentSource) {
    std::vector<std::string> flags;
    static const std::regex conditional("#\\s*(if|ifdef|ifndef|elif)\\b");
    std::string sources[2] = {withoutComments(vertexSource), withoutComments(fragmentSource)};
    // A text search cannot tell which conditional branch is active, so one such directive in
    // either source rules out flags for both.
    for (const std::string& source : sources)
        if (std::regex_search(source, conditional)) return {};
    for (const std::string& source : sources)
        for (std::sregex_iterator it(source.begin(), source.end(), plainBoolUniform()), end; it != end; ++it) {
            std::string name = (*it)[1];
            // A uniform declared in both stages takes one place, and names past the limit remain
            // uniforms.
            if (flags.size() < kMaxFlags && std::find(flags.begin(), flags.end(), name) == flags.end())
                flags.push_back(std::move(name));
        }
    return flags;
}

std::string withFlagConstants(std::string_view source, const std::vector<std::string>& flags, uint32_t values) {
    std::string out(source);
    for (size_t i = 0; i < flags.size(); ++i) {
        std::regex declaration("\\buniform\\s+bool\\s+" + flags[i] + "\\s*;");
        // With values 2, binary 10, flags[0] becomes false and flags[1] true.
        std::string constant = "const bool " + flags[i] + ((values >> i & 1) ? " = true;" : " = false;");
        out = std::regex_replace(out, declaration, constant);
    }
    return out;
}

}  // namespace platform
