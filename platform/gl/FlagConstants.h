#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Flags of a program: its plain bool uniforms ("uniform bool name;"), which a variant of
// the program declares as the constants a draw gives them, so that the compiler drops
// what a value leaves unused (the colour varyings of a false colour transform flag).
// Variants are made per combination of values, so at most this many flags per program.
inline constexpr size_t kMaxFlags = 4;

// The flags of a vertex and fragment source, in order of declaration, the first
// kMaxFlags; none for sources with conditional compilation.
std::vector<std::string> flagUniforms(std::string_view vertexSource, std::string_view fragmentSource);

// `source` with each of `flags` declared "const bool name = value;": bit i of `values`
// gives flags[i]'s.
std::string withFlagConstants(std::string_view source, const std::vector<std::string>& flags, uint32_t values);

}  // namespace platform
