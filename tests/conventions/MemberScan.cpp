/*
 * Lists the data members of the classes in C++ source by walking its tokens, without building a
 * syntax tree. Outside class bodies the walk looks just for class definitions; inside one it
 * consumes a member at a time and records those that prove to be data. Nested classes and function
 * bodies lead back into the same walk. The parsing steps pass a token index along and return the
 * index to go on from, while the results gather in one list that is moved out at the end.
 */
#include "tests/conventions/MemberScan.h"

#include <optional>
#include <set>
#include <string_view>

#include "tests/conventions/CppTokens.h"

namespace vx::conventions {

namespace {

// Words of a declaration that say how a name is declared, not what type it has.
const std::set<std::string_view> kSpecifiers = {
    "static",   "const",  "constexpr", "constinit", "mutable", "inline", "volatile", "virtual",
    "explicit", "extern", "register",  "typename",  "class",   "struct", "union",    "thread_local",
};

// Words whose parentheses belong to a type, not to a function's parameters.
const std::set<std::string_view> kTypeOperators = {
    "decltype", "alignas", "__attribute__", "sizeof", "alignof", "noexcept", "typeof", "__typeof__",
};

class Scanner {
public:
    explicit Scanner(const std::vector<Token>& tokens) : t_(tokens) {}

    // Call once per scanner: the list is moved out, not copied.
    std::vector<DataMember> run() {
        scanScope(0, t_.size());
        return std::move(members_);
    }

private:
    struct ClassHead {
        size_t open;
        std::string name;
        DataMember::Access access;
    };

    // Refers to the owner's name without copying it, so it must not outlive the parseMember call
    // that builds it.
    struct Where {
        const std::string& owner;
        DataMember::Access access;
    };

    // False past the last token, so callers can look ahead to i + 1 without checking the range
    // themselves.
    bool is(size_t i, std::string_view text) const { return i < t_.size() && t_[i].text == text; }
    bool isIdent(size_t i) const { return i < t_.size() && t_[i].kind == Token::Identifier; }
    bool isClassKey(size_t i) const { return is(i, "class") || is(i, "struct") || is(i, "union"); }
    bool isOpener(size_t i) const { return is(i, "(") || is(i, "[") || is(i, "{"); }

    // Past the bracket that closes the one at i.
    size_t skipBalanced(size_t i) const {
        // One depth serves all three bracket kinds, which is enough where brackets match. The
        // token at i must be an opener; if it is never closed, the token count comes back and ends
        // the callers' loops.
        int depth = 0;
        for (size_t k = i; k < t_.size(); ++k) {
            const std::string& s = t_[k].text;
            if (s == "(" || s == "[" || s == "{") {
                ++depth;
            } else if (s == ")" || s == "]" || s == "}") {
                if (--depth == 0) return k + 1;
            }
        }
        return t_.size();
    }

    // Past the '>' that closes the '<' at i.
    size_t skipAngles(size_t i) const {
        int depth = 0;
        for (size_t k = i; k < t_.size();) {
            if (is(k, "<")) {
                ++depth;
            } else if (is(k, ">")) {
                if (--depth == 0) return k + 1;
            } else if (isOpener(k)) {
                // Brackets are passed whole, so the inner '>' of `A<(x > y)>` does not close the
                // list.
                k = skipBalanced(k);
                continue;
            } else if (is(k, ";") || is(k, "}")) {
                // A '<' that never closes stops here, with the ';' or '}' left for the caller,
                // instead of running through the rest of the source.
                return k;
            }
            ++k;
        }
        return t_.size();
    }

    size_t skipAttributes(size_t k) const {
        // Loops because several may stand in a row, as in `[[maybe_unused]] alignas(8)`.
        while (true) {
            if (is(k, "[") && is(k + 1, "[")) {
                k = skipBalanced(k);
            } else if ((is(k, "alignas") || is(k, "__attribute__")) && is(k + 1, "(")) {
                k = skipBalanced(k + 1);
            } else {
                return k;
            }
        }
    }

    size_t skipToSemicolon(size_t k, size_t end) const {
        while (k < end) {
            if (is(k, ";")) return k + 1;
            k = isOpener(k) ? skipBalanced(k) : k + 1;
        }
        return end;
    }

    // A class key at i that opens a definition: "struct Name<...> final : bases {".
    std::optional<ClassHead> classHead(size_t i) const {
        const auto access = is(i, "class") ? DataMember::Private : DataMember::Public;
        size_t k = skipAttributes(i + 1);
        std::string name;
        if (isIdent(k) && !is(k, "final")) {
            name = t_[k++].text;
            while (true) {
                if (is(k, "::") && isIdent(k + 1)) {
                    // The last part of a qualified name wins: `struct A::B<int> {` gives "B".
                    name = t_[k + 1].text;
                    k += 2;
                } else if (is(k, "<")) {
                    k = skipAngles(k);
                } else {
                    break;
                }
            }
        }
        if (is(k, "final")) ++k;
        if (is(k, ":")) {
            while (++k < t_.size() && !is(k, "{")) {
                // One of these before the '{' shows that the colon did not begin a list of bases.
                if (is(k, ";") || is(k, "}") || is(k, ")")) return std::nullopt;
                // One less than the index past the bracket, because the loop condition adds one
                // before it looks.
                if (is(k, "(")) k = skipBalanced(k) - 1;
            }
        }
        // `struct Node;`, `struct Node* next_;` and the `class T` of a template header all end
        // here, as none opens a body.
        if (!is(k, "{")) return std::nullopt;
        return ClassHead{k, name.empty() ? "(unnamed)" : name, access};
    }

    // Any scope that is not a class body: only the classes defined in it matter.
    void scanScope(size_t begin, size_t end) {
        for (size_t i = begin; i < end;) {
            // The braces of an `enum class` hold enumerators, so its class key must not start a
            // class. The test on i keeps i - 1 from wrapping round at the first token.
            if (isClassKey(i) && !(i > 0 && is(i - 1, "enum"))) {
                if (auto head = classHead(i)) {
                    // The body is consumed together with its nested classes, so the scan goes on
                    // behind it and records nothing twice.
                    i = parseClass(*head);
                    continue;
                }
            }
            ++i;
        }
    }

    size_t parseClass(const ClassHead& head) {
        const size_t close = skipBalanced(head.open) - 1;
        // parseMember changes this through a reference, so an access label holds for the members
        // after it until the next label.
        auto access = head.access;
        for (size_t i = head.open + 1; i < close;) i = parseMember(i, close, head.name, access);
        return close + 1;
    }

    size_t parseMember(size_t i, size_t close, const std::string& owner, DataMember::Access& access) {
        if (is(i, ";")) return i + 1;
        if (is(i + 1, ":") && (is(i, "public") || is(i, "protected") || is(i, "private"))) {
            access = is(i, "public")      ? DataMember::Public
                     : is(i, "protected") ? DataMember::Protected
                                          : DataMember::Private;
            return i + 2;
        }
        if (is(i, "using") || is(i, "typedef") || is(i, "static_assert")) return skipToSemicolon(i, close);
        // Without a Where nothing is recorded, but a friend function defined in place still has
        // its body passed properly.
        if (is(i, "friend")) return declaration(i + 1, close, nullptr, false);
        size_t k = skipAttributes(i);
        if (is(k, "template") && is(k + 1, "<")) k = skipAttributes(skipAngles(k + 1));
        const Where where{owner, access};
        if (isClassKey(k)) {
            if (auto head = classHead(k)) {
                head->name = owner + "::" + head->name;
                // Declarators may follow the body: `struct { int x; } pos_;` records x while the
                // body is parsed and pos_ here, whereas a plain `struct Inner { ... };` adds
                // nothing more.
                return declaration(parseClass(*head), close, &where, true);
            }
        }
        if (is(k, "enum")) {
            while (k < close && !is(k, "{") && !is(k, ";")) ++k;
            if (is(k, "{")) k = skipBalanced(k);
            return declaration(k, close, &where, true);
        }
        return declaration(k, close, &where, false);
    }

    // One member declaration from k: its declarators are recorded when they are data and
    // `where` is given. `typeGiven` when the type was a class or enum body just read.
    size_t declaration(size_t k, size_t close, const Where* where, bool typeGiven) {
        // For `int count_, *next_ = nullptr;` the words int and count_ make two, so the comma
        // records count_. The '*' is passed, next_ becomes the name, its initialiser is skipped
        // and the semicolon records it.
        const size_t start = k;
        bool first = true;
        bool isStatic = false;
        bool isConstant = false;
        int words = typeGiven ? 1 : 0;  // type words and the name of the first declarator
        int angle = 0;
        const Token* name = nullptr;
        // Ends a declarator; false when the first one shows the whole is no data declaration.
        auto finish = [&] {
            // The first declarator needs a type and a name. `int : 3;` has one word and so
            // declares no member; later declarators need just a name, as the type has been read.
            if (first && words < 2) return false;
            if (name && where)
                members_.push_back({where->owner, name->text, where->access, isStatic, isConstant, name->line});
            name = nullptr;
            first = false;
            return true;
        };
        while (k < close) {
            const std::string& s = t_[k].text;
            // Commas in template arguments do not split declarators and words there are not names:
            // `std::map<int, Node> nodes_;` yields nodes_ alone.
            if (angle > 0) {
                if (s == "<") ++angle;
                if (s == ">") --angle;
                k = isOpener(k) ? skipBalanced(k) : k + 1;
            } else if (s == ";") {
                finish();
                return k + 1;
            } else if (s == ",") {
                if (!finish()) return skipToSemicolon(k, close);
                ++k;
            } else if (s == "<" && k > start && isIdent(k - 1)) {
                ++angle;
                ++k;
            } else if (s == "operator") {
                return skipFunction(operatorParameters(k + 1, close), close);
            } else if (s == "(") {
                // In `decltype(a) b_;` the parentheses complete the type, so reading goes on to
                // the name.
                if (k > start && kTypeOperators.count(t_[k - 1].text)) {
                    k = skipBalanced(k);
                } else if (pointerDeclarator(k + 1)) {
                    // A pointer to a function or member: its name is the last word inside.
                    const size_t end = skipBalanced(k);
                    for (size_t q = k; q < end; ++q)
                        if (isIdent(q) && !kSpecifiers.count(t_[q].text)) name = &t_[q];
                    // Counts the name found inside, so `void (*done_)(int);` reaches the two words
                    // that finish asks for.
                    ++words;
                    k = is(end, "(") ? skipBalanced(end) : end;
                } else {
                    // Any other '(' opens a parameter list: the name read so far is a function's
                    // and is dropped unrecorded.
                    return skipFunction(k, close);
                }
            } else if (s == "[") {
                k = skipBalanced(k);
            } else if (s == "=" || s == "{" || s == ":") {
                // An initialiser or a bit-field's width, to the next declarator.
                k = s == "{" ? skipBalanced(k) : k + 1;
                while (k < close && !is(k, ",") && !is(k, ";")) k = isOpener(k) ? skipBalanced(k) : k + 1;
            } else if (t_[k].kind == Token::Identifier) {
                if (s == "static") isStatic = true;
                if (s == "constexpr") isConstant = true;
                if (!kSpecifiers.count(s)) {
                    // Each word replaces the one before, so the last one stands: `unsigned long
                    // size_` ends with size_.
                    name = &t_[k];
                    if (first) ++words;
                }
                ++k;
            } else {
                ++k;
            }
        }
        return close;
    }

    // "*", "&" or "Class::*" after a '(': the parentheses hold a declarator's name.
    bool pointerDeclarator(size_t k) const {
        while (isIdent(k) && is(k + 1, "::")) k += 2;
        return is(k, "*") || is(k, "&");
    }

    // From past "operator" to the '(' of its parameters.
    size_t operatorParameters(size_t k, size_t close) const {
        // In `operator()(int)` the first pair of parentheses is the operator's name, not its
        // parameters.
        if (is(k, "(") && is(k + 1, ")")) k += 2;
        while (k < close && !is(k, "(")) ++k;
        return k;
    }

    // A function from the '(' of its parameters: past its ';' or its body.
    size_t skipFunction(size_t k, size_t close) {
        k = skipBalanced(k);
        bool initialisers = false;
        while (k < close) {
            if (is(k, ";")) return k + 1;
            if (is(k, "=") && (is(k + 1, "0") || is(k + 1, "default") || is(k + 1, "delete")))
                return skipToSemicolon(k, close);
            if (is(k, ":")) {
                initialisers = true;
                ++k;
            } else if (is(k, "{")) {
                // In `A() : a_{1}, b_(2) { }` the brace after a_ initialises a member, while the
                // one after ')' opens the body. Without the flag, the body of `int f() const {`
                // would be taken for an initialiser, since const is a word too.
                if (initialisers && (isIdent(k - 1) || is(k - 1, ">"))) {
                    k = skipBalanced(k);
                    continue;
                }
                const size_t end = skipBalanced(k);
                // Classes defined inside the body have data members of their own to record.
                scanScope(k + 1, end - 1);
                return is(end, ";") ? end + 1 : end;
            } else {
                k = isOpener(k) ? skipBalanced(k) : k + 1;
            }
        }
        return close;
    }

    // A reference, so the tokens must outlive the scanner.
    const std::vector<Token>& t_;
    std::vector<DataMember> members_;
};

}  // namespace

// The temporary token list lives to the end of this full expression, which is as long as the
// scanner needs it.
std::vector<DataMember> dataMembers(std::string_view source) { return Scanner(tokenize(source)).run(); }

bool breaksNamingRule(const DataMember& member) {
    // isConstant comes from constexpr alone: a private `static constexpr int kMax` passes, a
    // private `static const int kMax` does not.
    return member.access != DataMember::Public && !member.isConstant && !member.name.ends_with('_') &&
           !member.name.starts_with('_');
}

}  // namespace vx::conventions
