/*
 * Cuts C++ source into a flat token list by one pass from left to right. run() drops blanks,
 * comments and directives and hands the rest to lexToken(), which adds one token a call. The
 * helpers share pos_ and line_: each leaves pos_ just past what it consumed and keeps line_ in
 * step. Unterminated text ends at the end of the source instead of failing.
 */
#include "tests/conventions/CppTokens.h"

#include <algorithm>
#include <cctype>

namespace vx::conventions {

namespace {

// The cast is needed because std::isalpha is undefined for negative char values, such as bytes of
// UTF-8 text.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Good for one run, which moves the tokens out. It holds a view, so the source must outlive it.
class Lexer {
public:
    explicit Lexer(std::string_view source) : src_(source) {}

    std::vector<Token> run() {
        // Stays true over blanks and comments, so an indented '#' still opens a directive; after a
        // token on the same line it is plain punctuation.
        bool lineStart = true;
        while (pos_ < src_.size()) {
            const char c = src_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart = true;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '#' && lineStart) {
                skipDirective();
            } else if (startsWith("//")) {
                while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
            } else if (startsWith("/*")) {
                skipBlockComment();
            } else {
                lineStart = false;
                lexToken();
            }
        }
        return std::move(tokens_);
    }

private:
    // Near the end substr gives a shorter piece, which simply doesn't match. It throws once pos_
    // is past the end, hence the clamping in the skip methods.
    bool startsWith(std::string_view text) const { return src_.substr(pos_, text.size()) == text; }

    // Use this instead of ++pos_ wherever the character may be a newline, or later tokens get
    // wrong line numbers.
    void advance() {
        if (src_[pos_] == '\n') ++line_;
        ++pos_;
    }

    // A directive runs to the end of its line, continued by a backslash; comments in it end it too.
    void skipDirective() {
        while (pos_ < src_.size() && src_[pos_] != '\n') {
            // Steps over the backslash, so that the advance() below takes the newline and the loop
            // doesn't stop at it.
            if (src_[pos_] == '\\' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '\n') advance();
            if (startsWith("/*")) {
                skipBlockComment();
                continue;
            }
            advance();
        }
    }

    void skipBlockComment() {
        pos_ += 2;
        while (pos_ < src_.size() && !startsWith("*/")) advance();
        pos_ = std::min(pos_ + 2, src_.size());
    }

    void lexToken() {
        const int line = line_;
        const size_t start = pos_;
        const char c = src_[pos_];
        if (identStart(c)) {
            while (pos_ < src_.size() && identChar(src_[pos_])) ++pos_;
            const std::string_view word = src_.substr(start, pos_ - start);
            // Admits the prefixes R, LR, uR, UR and u8R. Raw strings need their own path because
            // quotes and backslashes inside them are ordinary text.
            if (pos_ < src_.size() && src_[pos_] == '"' && word.back() == 'R' && word.size() <= 3) {
                skipRawString();
                push(Token::Literal, "\"\"", line);
            } else if (pos_ < src_.size() && (src_[pos_] == '"' || src_[pos_] == '\'') &&
                       (word == "L" || word == "u" || word == "U" || word == "u8")) {
                skipQuoted(src_[pos_]);
                push(Token::Literal, "\"\"", line);
            } else {
                push(Token::Identifier, std::string(word), line);
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])))) {
            // A number with its digit separators, exponent signs and suffix.
            while (pos_ < src_.size()) {
                const char d = src_[pos_];
                const char prev = src_[pos_ - 1];
                // Keeps 1'000'000 and 1e-5 whole, while in 3-x the minus ends the number.
                if (identChar(d) || d == '.' || d == '\'' ||
                    ((d == '+' || d == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P')))
                    ++pos_;
                else
                    break;
            }
            push(Token::Literal, std::string(src_.substr(start, pos_ - start)), line);
        } else if (c == '"' || c == '\'') {
            skipQuoted(c);
            push(Token::Literal, "\"\"", line);
        } else if (startsWith("::") || startsWith("->")) {
            pos_ += 2;
            push(Token::Punct, std::string(src_.substr(start, 2)), line);
        } else {
            // Other punctuation goes singly, so ">>" gives two ">" tokens.
            ++pos_;
            push(Token::Punct, std::string(1, c), line);
        }
    }

    void skipQuoted(char quote) {
        ++pos_;
        // Stops at a newline too, so an unmatched quote spoils one line at most; run() then counts
        // that newline.
        while (pos_ < src_.size() && src_[pos_] != quote && src_[pos_] != '\n') {
            // Takes the backslash here and the escaped character below, so \" doesn't close the
            // string.
            if (src_[pos_] == '\\' && pos_ + 1 < src_.size()) advance();
            advance();
        }
        if (pos_ < src_.size() && src_[pos_] == quote) ++pos_;
    }

    // R"delim( ... )delim"
    void skipRawString() {
        ++pos_;
        const size_t open = src_.find('(', pos_);
        if (open == std::string_view::npos) {
            pos_ = src_.size();
            return;
        }
        // For R"x(a)x" the closing text is )x" and nothing shorter ends the string.
        const std::string close = ")" + std::string(src_.substr(pos_, open - pos_)) + "\"";
        pos_ = open + 1;
        while (pos_ < src_.size() && !startsWith(close)) advance();
        pos_ = std::min(pos_ + close.size(), src_.size());
    }

    void push(Token::Kind kind, std::string text, int line) { tokens_.push_back({kind, std::move(text), line}); }

    std::string_view src_;
    size_t pos_ = 0;
    int line_ = 1;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) { return Lexer(source).run(); }

}  // namespace vx::conventions
