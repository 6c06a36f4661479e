#pragma once
#include <string>
#include <string_view>
#include <vector>

// Small text helpers shared by the UI utilities.
namespace vx::ustr {

// Every piece between separators, empty pieces included ("a,,b" -> "a", "", "b").
std::vector<std::string> split(std::string_view text, std::string_view sep);
std::string join(const std::vector<std::string>& pieces, std::string_view sep);
// Every occurrence of `from` replaced by `to`, left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace vx::ustr
