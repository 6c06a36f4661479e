#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gl/GlApi.h"

namespace platform {

// A linked GL program made from ES2-style sources. A program that failed to
// compile or link has id 0 and is skipped by the draws.
class GlProgram {
public:
    explicit GlProgram(GLuint id, bool placesThroughMatrix = false)
        : id_(id), placesThroughMatrix_(placesThroughMatrix) {}
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    bool valid() const { return id_ != 0; }
    // Whether its vertex source places vertices through openfl_Matrix alone (GuardBand.h).
    bool placesThroughMatrix() const { return placesThroughMatrix_; }
    // -1 when the linked program has no such active name.
    GLint attribute(const std::string& name);
    GLint uniform(std::string_view name);
    // Declared array length of an active uniform (1 for plain ones, 0 when absent).
    GLint uniformSize(const std::string& name);
    // Names and locations of the active vertex attributes.
    const std::vector<std::pair<std::string, GLint>>& activeAttributes();

private:
    GLuint id_;
    bool placesThroughMatrix_;
    std::unordered_map<std::string, GLint> attributes_;
    // Looked up by any string type without making a std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
    std::unordered_map<std::string, GLint> uniformSizes_;
    std::vector<std::pair<std::string, GLint>> active_;
    bool activeRead_ = false;
};

// Programs compiled once per source text and shared by every draw that uses it.
// Needs a current GL context for get() and for its destruction.
class ProgramCache {
public:
    std::shared_ptr<GlProgram> get(std::string_view vertexSource, std::string_view fragmentSource);
    // The program of these sources with `flags` (their flagUniforms) compiled as the
    // constants `values` gives them (FlagConstants.h), once per combination; the general
    // program (got as by get()) when there are no flags or the variant does not build.
    std::shared_ptr<GlProgram> variant(std::string_view vertexSource, std::string_view fragmentSource,
                                       const std::vector<std::string>& flags, uint32_t values);
    // Compilations of general programs done so far, failures included.
    size_t compileCount() const { return compileCount_; }
    // Compilations of flag variants done so far.
    size_t variantCount() const { return variantCount_; }
    void clear() {
        programs_.clear();
        variants_.clear();
    }

private:
    std::unordered_map<std::string, std::shared_ptr<GlProgram>> programs_;
    std::unordered_map<std::string, std::shared_ptr<GlProgram>> variants_;
    size_t compileCount_ = 0;
    size_t variantCount_ = 0;
};

}  // namespace platform
