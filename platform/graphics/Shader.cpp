/*
 * Finds the attributes, uniforms and samplers that GLSL sources declare, using a light token scan
 * instead of a full parser. Sources are stripped, split into tokens and searched for declarations,
 * and the result is cached per source pair. A new Shader takes the shared parsed program and its
 * own copy of the parameter list, which ShaderState then looks up by name.
 */
#include "platform/graphics/Shader.h"

#include <cctype>
#include <map>

namespace platform {
namespace {

// Maps a GLSL type name to its scalar kind and number of scalars, so a mat3 has 9 components.
struct GlslType {
    const char* name;
    ShaderValueKind kind;
    int components;
};

constexpr GlslType kTypes[] = {
    {"float", ShaderValueKind::FLOAT, 1}, {"vec2", ShaderValueKind::FLOAT, 2},  {"vec3", ShaderValueKind::FLOAT, 3},
    {"vec4", ShaderValueKind::FLOAT, 4},  {"mat2", ShaderValueKind::FLOAT, 4},  {"mat3", ShaderValueKind::FLOAT, 9},
    {"mat4", ShaderValueKind::FLOAT, 16}, {"int", ShaderValueKind::INT, 1},     {"ivec2", ShaderValueKind::INT, 2},
    {"ivec3", ShaderValueKind::INT, 3},   {"ivec4", ShaderValueKind::INT, 4},   {"bool", ShaderValueKind::BOOL, 1},
    {"bvec2", ShaderValueKind::BOOL, 2},  {"bvec3", ShaderValueKind::BOOL, 3},  {"bvec4", ShaderValueKind::BOOL, 4},
};

// Drops comments and preprocessor lines, which are no declarations.
std::string stripCommentsAndDirectives(std::string_view src) {
    std::string out;
    out.reserve(src.size());
    bool lineStart = true;
    for (size_t i = 0; i < src.size(); ++i) {
        // A # starts a directive only when nothing but whitespace precedes it on its line.
        bool directive = lineStart && src[i] == '#';
        if (src[i] == '\n') lineStart = true;
        else if (!std::isspace(static_cast<unsigned char>(src[i]))) lineStart = false;
        if (directive || src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
            // The skip stops on the newline and the loop then steps over it, so it is written out
            // here to keep the lines apart.
            out += '\n';
            lineStart = true;
        } else if (src.compare(i, 2, "/*") == 0) {
            size_t end = src.find("*/", i + 2);
            // Lands on the closing slash, which the loop's own increment passes. An unterminated
            // comment swallows the rest of the source.
            i = end == std::string_view::npos ? src.size() : end + 1;
            out += ' ';
        } else {
            out += src[i];
        }
    }
    return out;
}

// Splits into identifiers/numbers and single punctuation characters.
std::vector<std::string> tokenize(const std::string& src) {
    // For example, "uniform vec4 a[2];" becomes uniform, vec4, a, [, 2, ] and ;.
    std::vector<std::string> tokens;
    for (size_t i = 0; i < src.size();) {
        unsigned char ch = static_cast<unsigned char>(src[i]);
        if (std::isspace(ch)) {
            ++i;
        } else if (std::isalnum(ch) || ch == '_') {
            size_t start = i;
            while (i < src.size() && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_')) ++i;
            tokens.emplace_back(src.substr(start, i - start));
        } else {
            tokens.emplace_back(1, src[i++]);
        }
    }
    return tokens;
}

bool isPrecision(const std::string& t) { return t == "lowp" || t == "mediump" || t == "highp"; }

// Adds the declarations of one source to out. It runs for the vertex and then the fragment source
// with the same out, so a name found in both is listed once, with the type from the first.
void collectDeclarations(std::string_view source, ShaderProgramSource& out) {
    std::vector<std::string> tokens = tokenize(stripCommentsAndDirectives(source));
    for (size_t i = 0; i < tokens.size(); ++i) {
        bool attribute = tokens[i] == "attribute";
        if (!attribute && tokens[i] != "uniform") continue;
        // The keyword counts only at the start of a statement, that is, as the first token or
        // after ;, { or }.
        if (i > 0 && tokens[i - 1] != ";" && tokens[i - 1] != "}" && tokens[i - 1] != "{") continue;
        size_t t = i + 1;
        while (t < tokens.size() && isPrecision(tokens[t])) ++t;
        if (t >= tokens.size()) break;
        const std::string& typeName = tokens[t];
        // Stays null for types missing from the table, whose names are then skipped; sampler2D is
        // handled separately.
        const GlslType* type = nullptr;
        for (const GlslType& candidate : kTypes)
            if (typeName == candidate.name) type = &candidate;
        bool sampler = typeName == "sampler2D";
        // Declarators: name [ '[' N ']' ] { ',' name ... } ';'
        for (size_t n = t + 1; n < tokens.size() && tokens[n] != ";"; ++n) {
            const std::string& name = tokens[n];
            // Brackets and numeric array sizes are passed over, so "uniform vec2 a[3], b;" yields
            // a and b with 2 components each and the length 3 is not kept.
            if (name == "," || name == "[" || name == "]" || std::isdigit(static_cast<unsigned char>(name[0])))
                continue;
            if (sampler) {
                bool known = false;
                for (const std::string& s : out.samplers) known = known || s == name;
                if (!known) out.samplers.push_back(name);
                continue;
            }
            if (!type) continue;
            bool known = false;
            for (const ShaderParameter& p : out.parameters) known = known || p.name == name;
            if (known) continue;
            ShaderParameter p;
            p.name = name;
            p.glslType = typeName;
            p.kind = type->kind;
            p.components = type->components;
            p.isAttribute = attribute;
            out.parameters.push_back(std::move(p));
        }
    }
}

// Parsed sources, one entry per distinct source pair for the life of the process.
std::shared_ptr<const ShaderProgramSource> internProgram(std::string_view vertex, std::string_view fragment) {
    static std::map<std::string, std::shared_ptr<const ShaderProgramSource>, std::less<>> cache;
    std::string key;
    key.reserve(vertex.size() + fragment.size() + 1);
    // The zero byte marks where the vertex source ends; without it "ab" with "c" and "a" with "bc"
    // would share a key.
    key.append(vertex).push_back('\0');
    key.append(fragment);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto program = std::make_shared<ShaderProgramSource>();
    program->vertex = std::string(vertex);
    program->fragment = std::string(fragment);
    // Ids start at 1 and stay unique because entries are never removed from the cache.
    program->id = cache.size() + 1;
    collectDeclarations(vertex, *program);
    collectDeclarations(fragment, *program);
    cache.emplace(std::move(key), program);
    return program;
}

// Linear search returning a pointer into the list itself, or null when no name matches. T carries
// the constness, so one template serves both kinds of lookup.
template <typename T, typename List>
T* findByName(List& list, std::string_view name) {
    for (auto& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace

ShaderParameter* ShaderState::parameter(std::string_view name) {
    return findByName<ShaderParameter>(parameters, name);
}
const ShaderParameter* ShaderState::parameter(std::string_view name) const {
    return findByName<const ShaderParameter>(parameters, name);
}
ShaderInput* ShaderState::input(std::string_view name) { return findByName<ShaderInput>(inputs, name); }
const ShaderInput* ShaderState::input(std::string_view name) const {
    return findByName<const ShaderInput>(inputs, name);
}

Shader::Shader(std::string_view vertexSource, std::string_view fragmentSource) {
    state_.program = internProgram(vertexSource, fragmentSource);
    // Copied so that setting a value on one Shader leaves the shared program, and other Shaders
    // built from the same sources, unchanged.
    state_.parameters = state_.program->parameters;
    for (const std::string& sampler : state_.program->samplers) state_.inputs.push_back(ShaderInput{sampler, nullptr});
}

}  // namespace platform
