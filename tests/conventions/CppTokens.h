#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx::conventions {

// A C++ token with the line it starts on. Comments, preprocessor lines and the text of
// literals are dropped: a literal is one token of kind Literal.
struct Token {
    enum Kind { Identifier, Literal, Punct };
    Kind kind;
    std::string text;
    int line;
};

// Punctuation is one character a token, except "::" and "->".
std::vector<Token> tokenize(std::string_view source);

}  // namespace vx::conventions
