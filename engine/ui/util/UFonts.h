#pragma once
#include <string>

// Font asset ids from a font name and a style word ("bold" adds "b", "italic" "i", both "z").
namespace vx::U {

// "assets/fonts/" (unless already there) + name + style letter.
std::string _font(const std::string& name, const std::string& style = "");
std::string fontStr(const std::string& name, const std::string& style = "");
// The font file of the name and style, registered with FontFixer; a missing ".ttf" file whose
// ".otf" form exists gives the ".otf" id.
std::string font(const std::string& name, const std::string& style = "", const std::string& extension = ".ttf");

}  // namespace vx::U
