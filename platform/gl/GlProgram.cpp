/*
 * Builds GL programs from GLSL pairs, keeps them by source text and remembers the locations they
 * report. ProgramCache::get makes the general program; variant makes one with the flags fixed as
 * constants and falls back to the general one. Failed builds are cached as well, so the same
 * sources are not compiled and reported again on the next request. Compiling, first lookups and
 * deletion call GL and need its context to be current.
 */
#include "platform/gl/GlProgram.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/gl/FlagConstants.h"
#include "platform/gl/GlslPrelude.h"
#include "platform/gl/GuardBand.h"

namespace platform {
namespace {

// GL's length includes the closing zero and is 0 when there is no log; the minimum of one zero
// byte makes that case an empty string.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, GLsizei(log.size()), nullptr, log.data());
    else
        glGetShaderInfoLog(object, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

// Returns 0 after printing the log of a failed compile; otherwise the caller owns the shader and
// must delete it.
GLuint compileStage(GLenum type, std::string_view source) {
    std::string text = toGlsl330(source, type == GL_VERTEX_SHADER ? ShaderStage::VERTEX : ShaderStage::FRAGMENT);
    GLuint shader = glCreateShader(type);
    const char* ptr = text.c_str();
    // The null length array means the text is zero-terminated. GL copies it, so the local string
    // may go afterwards.
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::fprintf(stderr, "Shader compile error (%s): %s\n", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                     infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex stage failed, so that errors in both are printed together.
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::fprintf(stderr, "Shader link error: %s\n", infoLog(program, true).c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A linked program keeps its attached shaders until it is deleted itself, so dropping them
    // here does not harm it, and after a failure it frees them.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// A missing name is stored as -1 too, so GL is asked once per name.
GLint GlProgram::attribute(const std::string& name) {
    auto it = attributes_.find(name);
    if (it != attributes_.end()) return it->second;
    GLint location = id_ ? glGetAttribLocation(id_, name.c_str()) : -1;
    attributes_.emplace(name, location);
    return location;
}

GLint GlProgram::uniform(std::string_view name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // GL needs a zero-terminated name, which a string_view does not promise; the copy is made only
    // when the lookup misses.
    std::string key(name);
    GLint location = id_ ? glGetUniformLocation(id_, key.c_str()) : -1;
    uniforms_.emplace(std::move(key), location);
    return location;
}

// Gives the array length of a uniform, 1 for a single value and 0 for a name without a location.
GLint GlProgram::uniformSize(const std::string& name) {
    auto it = uniformSizes_.find(name);
    if (it != uniformSizes_.end()) return it->second;
    GLint size = 0;
    if (uniform(name) >= 0) {
        GLuint index = GL_INVALID_INDEX;
        const char* ptr = name.c_str();
        glGetUniformIndices(id_, 1, &ptr, &index);
        // Stands when the name has a location but GL finds no index for it.
        size = 1;
        if (index != GL_INVALID_INDEX) glGetActiveUniformsiv(id_, 1, &index, GL_UNIFORM_SIZE, &size);
    }
    uniformSizes_.emplace(name, size);
    return size;
}

// Reads the list from GL on the first call and returns the stored one later; without a program it
// stays empty. Going through attribute also fills the location map.
const std::vector<std::pair<std::string, GLint>>& GlProgram::activeAttributes() {
    if (activeRead_ || !id_) return active_;
    activeRead_ = true;
    GLint count = 0, maxLength = 0;
    glGetProgramiv(id_, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(id_, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    std::vector<char> name(size_t(std::max(maxLength, 1)) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(id_, GLuint(i), GLsizei(name.size()), &length, &size, &type, name.data());
        std::string attributeName(name.data(), size_t(length));
        GLint location = attribute(attributeName);
        // Built-in inputs such as gl_VertexID can be listed as active but have no location, so
        // they are left out.
        if (location >= 0) active_.emplace_back(attributeName, location);
    }
    return active_;
}

namespace {

// The zero byte marks where the first source ends; without it "ab" with "c" and "a" with "bc"
// would share a key.
std::string pairKey(std::string_view vertexSource, std::string_view fragmentSource) {
    std::string key;
    key.reserve(vertexSource.size() + fragmentSource.size() + 2);
    key.append(vertexSource).push_back('\0');
    key.append(fragmentSource);
    return key;
}

}  // namespace

std::shared_ptr<GlProgram> ProgramCache::get(std::string_view vertexSource, std::string_view fragmentSource) {
    std::string key = pairKey(vertexSource, fragmentSource);
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second;
    ++compileCount_;
    auto program = std::make_shared<GlProgram>(link(vertexSource, fragmentSource), placesThroughMatrix(vertexSource));
    programs_.emplace(std::move(key), program);
    return program;
}

std::shared_ptr<GlProgram> ProgramCache::variant(std::string_view vertexSource, std::string_view fragmentSource,
                                                 const std::vector<std::string>& flags, uint32_t values) {
    // The general program comes first because it is the fallback and supplies placesThroughMatrix,
    // so a variant request may build two programs.
    std::shared_ptr<GlProgram> general = get(vertexSource, fragmentSource);
    if (flags.empty() || !general->valid()) return general;
    std::string key = pairKey(vertexSource, fragmentSource);
    key.push_back('\0');
    // Bits beyond the flags are masked off so they cannot create duplicate variants: with two
    // flags, 6 becomes 2 and gives 'c'. Four flags use 'a' to 'p'.
    key.push_back(char('a' + (values & ((1u << flags.size()) - 1))));
    auto it = variants_.find(key);
    if (it != variants_.end()) return it->second;
    ++variantCount_;
    auto program = std::make_shared<GlProgram>(
        link(withFlagConstants(vertexSource, flags, values), withFlagConstants(fragmentSource, flags, values)),
        general->placesThroughMatrix());
    // The general program still declares the flags as uniforms, so it can take the variant's
    // place. Storing it under the variant's key avoids another failing build for the same values.
    if (!program->valid()) program = general;
    variants_.emplace(std::move(key), program);
    return program;
}

}  // namespace platform
