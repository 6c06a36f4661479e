/*
 * Turns ES2-style shader text into desktop core GLSL with one left-to-right scan and no parser.
 * toGlsl330 writes its own header, then copies the source, sending each whole word outside
 * comments through replacementFor. withoutComments applies the same comment rules but blanks the
 * comments, for code that searches the text.
 */
#include "platform/gl/GlslPrelude.h"

#include <cctype>

namespace platform {
namespace {

// The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The result views either a constant or the caller's own text, so it must not outlive the source.
std::string_view replacementFor(std::string_view word, ShaderStage stage) {
    if (word == "attribute") return stage == ShaderStage::VERTEX ? "in" : word;
    if (word == "varying") return stage == ShaderStage::VERTEX ? "out" : "in";
    if (word == "texture2D") return "texture";
    if (word == "gl_FragColor") return kFragmentOutput;
    return word;
}

}  // namespace

std::string withoutComments(std::string_view source) {
    std::string out(source);
    size_t i = 0;
    while (i < out.size()) {
        size_t end = i;
        if (out.compare(i, 2, "//") == 0) {
            end = out.find('\n', i);
        } else if (out.compare(i, 2, "/*") == 0) {
            end = out.find("*/", i + 2);
            if (end != std::string::npos) end += 2;
        } else {
            ++i;
            continue;
        }
        if (end == std::string::npos) end = out.size();
        // Spaces replace the text one for one, so offsets stay the same and words on either side
        // of a comment do not join.
        for (; i < end; ++i)
            if (out[i] != '\n') out[i] = ' ';
    }
    return out;
}

std::string toGlsl330(std::string_view source, ShaderStage stage) {
    std::string out = "#version 330 core\n";
    if (stage == ShaderStage::FRAGMENT) out += std::string("out vec4 ") + kFragmentOutput + ";\n";
    // Restarts the numbering after the added header, so compiler messages count lines as the
    // source does.
    out += "#line 1\n";
    size_t i = 0;
    while (i < source.size()) {
        // A #version line of the source would clash with ours.
        if (source[i] == '#' && source.compare(i, 8, "#version") == 0) {
            while (i < source.size() && source[i] != '\n') ++i;
            // The newline is left for the ordinary copy below, so the dropped line still counts as
            // one.
            continue;
        }
        // Comments pass through untouched.
        if (source.compare(i, 2, "//") == 0) {
            size_t end = source.find('\n', i);
            end = end == std::string_view::npos ? source.size() : end;
            out.append(source.substr(i, end - i));
            i = end;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            size_t end = source.find("*/", i + 2);
            end = end == std::string_view::npos ? source.size() : end + 2;
            out.append(source.substr(i, end - i));
            i = end;
            continue;
        }
        if (identChar(source[i])) {
            // The whole run is taken before comparing, so "myattribute" stays as it is while
            // "varying" becomes "out" in a vertex shader.
            size_t start = i;
            while (i < source.size() && identChar(source[i])) ++i;
            out.append(replacementFor(source.substr(start, i - start), stage));
            continue;
        }
        out += source[i++];
    }
    return out;
}

}  // namespace platform
