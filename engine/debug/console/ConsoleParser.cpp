/*
 * Turns console text into a ConsoleExpr tree by recursive descent. The lexer cuts tokens on demand
 * and the parser looks one token ahead through cur_: a parse method finds its first unread token
 * there and leaves the token after its construct. Control descends from statements through
 * assignment, binary, unary and postfix forms to primaries, and finished children are attached
 * with adopt. Bad syntax or too much depth throws ConsoleParseError, and the unique pointers free
 * what was built so far.
 */
#include "engine/debug/console/ConsoleParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/runtime/IntMath.h"

namespace vx::debug {
namespace {

// For strings, text holds the content with escapes resolved and quotes removed; number is filled
// in for Number tokens alone.
struct Token {
    enum class Type { End, Number, String, Name, Op } type = Type::End;
    std::string text;
    platform::Dynamic number;
};

class Lexer {
public:
    // Keeps a view, not a copy, so the text must outlive the lexer.
    explicit Lexer(std::string_view s) : s_(s) {}

    Token next() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        Token t;
        // At the end of the text, further calls keep returning End.
        if (pos_ >= s_.size()) return t;
        char c = s_[pos_];
        // A dot starts a number only before a digit: ".5" is a number, ".x" a field access.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && pos_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1]))))
            return number();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = pos_;
            while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
            t.type = Token::Type::Name;
            t.text = std::string(s_.substr(start, pos_ - start));
            return t;
        }
        if (c == '"' || c == '\'') return string(c);
        // Tried before single characters, or "<=" would split into "<" and "=". A lone "&" or "|"
        // matches neither set and is refused.
        static const char* const twoChar[] = {"==", "!=", "<=", ">=", "&&", "||"};
        for (const char* op : twoChar)
            if (s_.substr(pos_, 2) == op) {
                pos_ += 2;
                return {Token::Type::Op, op, {}};
            }
        if (std::string_view("+-*/%<>=!.,()[];").find(c) == std::string_view::npos)
            throw ConsoleParseError(std::string("Unexpected character '") + c + "'");
        ++pos_;
        return {Token::Type::Op, std::string(1, c), {}};
    }

private:
    // Takes digits and at most one dot, so "1.5.2" gives 1.5 and then .2, which the parser refuses
    // as unexpected.
    Token number() {
        std::size_t start = pos_;
        bool isFloat = false;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) {
            if (s_[pos_] == '.') {
                // "1.x" is a field access on 1, not a fraction.
                if (isFloat || pos_ + 1 >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_ + 1]))) break;
                isFloat = true;
            }
            ++pos_;
        }
        std::string text(s_.substr(start, pos_ - start));
        Token t{Token::Type::Number, text, {}};
        double v = std::strtod(text.c_str(), nullptr);
        // Whole numbers up to 2147483647 become ints; 2147483648 and anything with a fraction,
        // even "2.0", become doubles.
        if (!isFloat && v <= 2147483647.0)
            t.number = platform::Dynamic(static_cast<int>(platform::toInt32(v)));
        else
            t.number = platform::Dynamic(v);
        return t;
    }

    Token string(char quote) {
        ++pos_;
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != quote) {
            char c = s_[pos_++];
            if (c == '\\' && pos_ < s_.size()) {
                char e = s_[pos_++];
                // Other escaped characters stand for themselves, which is how a quote or a
                // backslash gets into a string.
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            out += c;
        }
        if (pos_ >= s_.size()) throw ConsoleParseError("Unterminated string");
        ++pos_;
        return {Token::Type::String, out, {}};
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

ConsoleExprPtr make(ConsoleExpr::Kind kind, std::string name = {}) {
    auto e = std::make_unique<ConsoleExpr>();
    e->kind = kind;
    e->name = std::move(name);
    return e;
}

const std::string kTooDeep =
    "Command nested too deeply (more than " + std::to_string(ConsoleParser::MAX_DEPTH) + " levels)";

// Evaluating and freeing a tree recurse once per level: deeper trees are refused.
void adopt(ConsoleExpr& parent, ConsoleExprPtr child) {
    // The depth is not passed on to ancestors later, so a child must be complete before it is
    // adopted.
    parent.depth = std::max(parent.depth, child->depth + 1);
    if (parent.depth > ConsoleParser::MAX_DEPTH) throw ConsoleParseError(kTooDeep);
    parent.args.push_back(std::move(child));
}

class Parser {
public:
    // Loads the first token; the parse methods rely on cur_ being filled.
    explicit Parser(std::string_view text) : lex_(text) { advance(); }

    // Accepts stray semicolons. A single statement is returned without a Block around it, while
    // empty text gives a Block with no children.
    ConsoleExprPtr parseAll() {
        auto block = make(ConsoleExpr::Kind::Block);
        while (cur_.type != Token::Type::End) {
            if (isOp(";")) {
                advance();
                continue;
            }
            adopt(*block, parseStatement());
            // Statements need a semicolon between them: "a b" stops here with "Unexpected b".
            if (cur_.type != Token::Type::End && !isOp(";")) throw ConsoleParseError("Unexpected " + cur_.text);
        }
        if (block->args.size() == 1) return std::move(block->args.front());
        return block;
    }

private:
    // One level of the parser's own recursion, refused past MAX_DEPTH.
    class Nest {
    public:
        explicit Nest(int& depth) : depth_(depth) {
            if (++depth_ > ConsoleParser::MAX_DEPTH) {
                // The destructor doesn't run when the constructor throws, so the count is put back
                // here.
                --depth_;
                throw ConsoleParseError(kTooDeep);
            }
        }
        ~Nest() { --depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        int& depth_;
    };

    bool isOp(const char* op) const { return cur_.type == Token::Type::Op && cur_.text == op; }
    void advance() { cur_ = lex_.next(); }
    void expect(const char* op) {
        if (!isOp(op)) throw ConsoleParseError(std::string("Expected ") + op);
        advance();
    }

    ConsoleExprPtr parseStatement() {
        // "var" is special only at the start of a statement; inside an expression it is an
        // ordinary identifier.
        if (cur_.type == Token::Type::Name && cur_.text == "var") {
            advance();
            if (cur_.type != Token::Type::Name) throw ConsoleParseError("Expected a name after var");
            auto decl = make(ConsoleExpr::Kind::Var, cur_.text);
            advance();
            // Without an initial value the Var node has no children.
            if (isOp("=")) {
                advance();
                adopt(*decl, parseAssign());
            }
            return decl;
        }
        return parseAssign();
    }

    ConsoleExprPtr parseAssign() {
        // Parentheses, arguments and array elements come back through here, so this guard limits
        // their nesting as well.
        Nest nest(depth_);
        auto left = parseBinary(0);
        if (!isOp("=")) return left;
        // The target is parsed as an ordinary expression and checked afterwards: "a.b = 1" passes,
        // "a + b = 1" doesn't.
        if (left->kind != ConsoleExpr::Kind::Ident && left->kind != ConsoleExpr::Kind::Field)
            throw ConsoleParseError("Invalid assignment target");
        advance();
        auto assign = make(ConsoleExpr::Kind::Assign);
        adopt(*assign, std::move(left));
        // Recursing on the right side makes assignment group to the right: "a = b = 1" means a =
        // (b = 1).
        adopt(*assign, parseAssign());
        return assign;
    }

    static int precedence(const std::string& op) {
        if (op == "||") return 1;
        if (op == "&&") return 2;
        if (op == "==" || op == "!=") return 3;
        if (op == "<" || op == ">" || op == "<=" || op == ">=") return 4;
        if (op == "+" || op == "-") return 5;
        if (op == "*" || op == "/" || op == "%") return 6;
        // Anything else, such as "=" or ")", ends the operand loop in parseBinary.
        return -1;
    }

    // Precedence climbing: takes operators that bind at least as tightly as minPrec. In "1 - 2 * 3
    // - 4" the first minus reads its right side at level 6, which takes 2 * 3 and stops at the
    // second minus; the loop then subtracts 4 from that result.
    ConsoleExprPtr parseBinary(int minPrec) {
        auto left = parseUnary();
        while (cur_.type == Token::Type::Op) {
            int prec = precedence(cur_.text);
            if (prec < 0 || prec < minPrec) break;
            std::string op = cur_.text;
            advance();
            auto bin = make(ConsoleExpr::Kind::Binary, op);
            adopt(*bin, std::move(left));
            // One level higher, so that operators of equal precedence group to the left.
            adopt(*bin, parseBinary(prec + 1));
            left = std::move(bin);
        }
        return left;
    }

    ConsoleExprPtr parseUnary() {
        if (isOp("-") || isOp("!")) {
            // Chains such as "--1" recurse here without passing parseAssign, so they need their
            // own guard.
            Nest nest(depth_);
            auto un = make(ConsoleExpr::Kind::Unary, cur_.text);
            advance();
            adopt(*un, parseUnary());
            return un;
        }
        // Postfix forms bind tighter than a sign: "-a.b" negates the field, not a.
        return parsePostfix(parsePrimary());
    }

    // Wraps the expression from the inside out, so "a.b(1)" is a call whose callee is the field b
    // of a. Long chains don't recurse here, but adopt still limits their depth.
    ConsoleExprPtr parsePostfix(ConsoleExprPtr e) {
        for (;;) {
            if (isOp(".")) {
                advance();
                if (cur_.type != Token::Type::Name) throw ConsoleParseError("Expected a field name");
                auto field = make(ConsoleExpr::Kind::Field, cur_.text);
                advance();
                adopt(*field, std::move(e));
                e = std::move(field);
            } else if (isOp("(")) {
                advance();
                auto call = make(ConsoleExpr::Kind::Call);
                // The callee goes in first: args[0] is the function and the call's arguments
                // follow it.
                adopt(*call, std::move(e));
                parseList(")", *call);
                e = std::move(call);
            } else {
                return e;
            }
        }
    }

    void parseList(const char* close, ConsoleExpr& out) {
        if (!isOp(close)) {
            adopt(out, parseAssign());
            while (isOp(",")) {
                advance();
                // An empty list is allowed, but a comma must be followed by an expression, so
                // "f(1,)" is refused.
                adopt(out, parseAssign());
            }
        }
        expect(close);
    }

    ConsoleExprPtr parsePrimary() {
        // A copy, because advance replaces cur_ before the token's text and value are used.
        Token t = cur_;
        switch (t.type) {
            case Token::Type::Number: {
                advance();
                auto c = make(ConsoleExpr::Kind::Const);
                c->value = t.number;
                return c;
            }
            case Token::Type::String: {
                advance();
                auto c = make(ConsoleExpr::Kind::Const);
                c->value = platform::Dynamic(t.text);
                return c;
            }
            case Token::Type::Name: {
                advance();
                auto c = make(ConsoleExpr::Kind::Const);
                if (t.text == "true") c->value = true;
                else if (t.text == "false") c->value = false;
                else if (t.text == "null") c->value = platform::Dynamic();
                else return make(ConsoleExpr::Kind::Ident, t.text);
                return c;
            }
            case Token::Type::Op:
                if (t.text == "(") {
                    advance();
                    // Parentheses shape the tree but leave no node of their own, and they may hold
                    // an assignment.
                    auto inner = parseAssign();
                    expect(")");
                    return inner;
                }
                if (t.text == "[") {
                    advance();
                    auto arr = make(ConsoleExpr::Kind::ArrayLit);
                    parseList("]", *arr);
                    return arr;
                }
                throw ConsoleParseError("Unexpected " + t.text);
            case Token::Type::End:
                break;
        }
        throw ConsoleParseError("Unexpected end of input");
    }

    Lexer lex_;
    Token cur_;
    int depth_ = 0;
};

}  // namespace

// A new Parser for each call, so nothing carries over after an error. The tree holds copies of
// names and strings and doesn't depend on the text afterwards.
ConsoleExprPtr ConsoleParser::parseString(std::string_view text) const { return Parser(text).parseAll(); }

}  // namespace vx::debug
