/*
 * Tests the scanner that finds data members in C++ source, then uses it to hold the project's own
 * code to a naming rule. The first test feeds dataMembers() small sources and compares its finds,
 * rendered as text, with expected lists. The second checks which finds breaksNamingRule() objects
 * to. The last scans the source folders and reports offenders, letting through the names in
 * kDesignedNames and also failing on entries of that table that no longer excuse anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/conventions/MemberScan.h"

namespace {

namespace fs = std::filesystem;
using vx::conventions::DataMember;

// Private members that keep the game's designed name, which has no underscore.
const std::map<std::string, std::set<std::string>> kDesignedNames = {
    {"CompletionList", {"originalItems"}},
    {"CompletionListEntry", {"normalBitmapData", "highlightBitmapData"}},
    {"DebuggerFrontEnd", {"drawDebug", "visible"}},
    {"LogFrontEnd", {"redirectTraces"}},
    {"VpxDecoder", {"context"}},
    {"VxAnimation", {"frameRate", "curFrame"}},
    {"VxAnimationController", {"frameIndex"}},
    {"VxAtlas", {"bitmapData", "persist", "minWidth", "minHeight", "maxWidth", "maxHeight", "powerOfTwo"}},
    {"VxBaseAnimation", {"curIndex"}},
    {"VxBaseSignal", {"handlers", "pendingRemove"}},
    {"VxFrame", {"frame"}},
    {"VxGraphic", {"frameCollections"}},
    {"VxMouse", {"visible", "useSystemCursor"}},
    {"VxPrerotatedAnimation", {"angle"}},
    {"VxRandom", {"internalSeed"}},
    {"WebmIoFile", {"fileInput"}},
    {"WebmPlayer", {"vpxDecoder", "webmDecoder"}},
};

// Renders a member in the form the expected lists use, such as "private static constexpr
// J::kLimit". The access value indexes kAccess directly, so the array must keep the order of that
// enum. For a nested class the owner holds the whole path, as in "public G::Node::value".
std::string described(const DataMember& m) {
    static const char* const kAccess[] = {"public", "protected", "private"};
    return std::string(kAccess[m.access]) + (m.isStatic ? " static " : " ") + (m.isConstant ? "constexpr " : "") +
           m.owner + "::" + m.name;
}

// Keeps the scanner's order, so the tests also fix the order in which members are found.
std::vector<std::string> scanned(const std::string& source) {
    std::vector<std::string> found;
    for (const auto& member : vx::conventions::dataMembers(source)) found.push_back(described(member));
    return found;
}

TEST(MemberScan, FindsDataMembersAndNothingElse) {
    // One source snippet with the members it must yield. Whatever else the snippet declares is
    // there as a trap: if the scanner takes it for a member, the lists differ.
    struct Case {
        // Goes into the failure trace to tell which case broke.
        const char* what;
        const char* source;
        // In order of appearance. Members of a nested type come before the outer member declared
        // with it: in the unnamed struct, x precedes pos_.
        std::vector<std::string> members;
    };
    // Some expectations are easy to misread. An elaborated type such as "struct Tag* tag_"
    // declares a member, while "class Forward;" does not. Directives are dropped but the lines
    // between them stay, so conditional_ is found whatever X is, and the class inside the DECLARE
    // macro is not. A class local to a function is scanned too, under its own name without the
    // enclosing class: R::b, ahead of Q::c_. "struct stat st;" in a function body yields nothing.
    const Case cases[] = {
        {"access: a class starts private, a struct public, labels switch",
         "class A { int a; public: int b; protected: int c; private: int d; };"
         "struct B { int e; private: int f; };",
         {"private A::a", "public A::b", "protected A::c", "private A::d", "public B::e", "private B::f"}},
        {"methods, constructors, operators and their bodies",
         "class C {\n"
         "  C() : x_(1), y_{2}, base_<int>{3} { int local = 0; }\n"
         "  explicit C(int v) noexcept(true) : x_(v) {}\n"
         "  ~C() = default;\n"
         "  C& operator=(const C& o) { x_ = o.x_; return *this; }\n"
         "  bool operator()(int) const;\n"
         "  void attach(platform::Stage& stage, std::string name);\n"
         "  explicit operator bool() const { return x_ != 0; }\n"
         "  bool operator<(const C&) const = delete;\n"
         "  virtual void draw() const override = 0;\n"
         "  auto size() const -> int { return y_; }\n"
         "  static C make(int width = 3, std::vector<int> list = {}) { return C(width); }\n"
         "  int x_; int y_;\n"
         "};",
         {"private C::x_", "private C::y_"}},
        {"aliases, friends, assertions and forward declarations",
         "class D {\n"
         "  using Ptr = std::shared_ptr<D>; typedef void (*Fn)(int); using Base::Base;\n"
         "  friend class E; friend struct F; friend bool operator==(const D&, const D&) { int n; return true; }\n"
         "  friend void swap(D& a, D& b) noexcept { int t; }\n"
         "  static_assert(sizeof(int) == 4, \"int\");\n"
         "  class Forward; struct Tag* tag_;\n"
         "  int kept_;\n"
         "};",
         {"private D::tag_", "private D::kept_"}},
        {"nested types keep their own access; enum values are no members",
         "class G {\n"
         "  enum class Kind : int { One, Two = 2 };\n"
         "  enum { kA, kB } loose_;\n"
         "  struct Node { int value; Node* next; private: int hidden; };\n"
         "  class Inner final : public Base<Inner>, private Other { int own; };\n"
         "  struct { int x; } pos_;\n"
         "  Kind kind_ = Kind::One;\n"
         "};",
         {"private G::loose_", "public G::Node::value", "public G::Node::next", "private G::Node::hidden",
          "private G::Inner::own", "public G::(unnamed)::x", "private G::pos_", "private G::kind_"}},
        {"templates: of the class, of a method, of a nested class",
         "template <class T, class U = std::vector<T>, int N = (3 > 2)>\n"
         "class H : public std::enable_if_t<(N > 1), Base> {\n"
         "  template <typename V> V get(V fallback) const { return fallback; }\n"
         "  template <class W> struct Box { W w; };\n"
         "  std::map<std::string, std::vector<T>> byName_;\n"
         "};",
         {"public H::Box::w", "private H::byName_"}},
        {"declarators: several at once, arrays, bit-fields, pointers to functions, attributes",
         "class J {\n"
         "  int a_, *b_ = nullptr, c_[4];\n"
         "  unsigned flags_ : 3, more_ : 2;\n"
         "  void (*callback_)(int, double);\n"
         "  int (J::*method_)() const;\n"
         "  std::function<void(int)> onChange_ = [this](int v) { int inside = v; };\n"
         "  [[no_unique_address]] Empty empty_;\n"
         "  alignas(16) float matrix_[16];\n"
         "  decltype(sizeof(int)) size_ = 0;\n"
         "  static constexpr int kLimit = 4;\n"
         "  static inline std::vector<int> shared_;\n"
         "  mutable std::mutex lock_;\n"
         "  const char* const text_ = \"class K { int x; };\";\n"
         "};",
         {"private J::a_", "private J::b_", "private J::c_", "private J::flags_", "private J::more_",
          "private J::callback_", "private J::method_", "private J::onChange_", "private J::empty_",
          "private J::matrix_", "private J::size_", "private static constexpr J::kLimit", "private static J::shared_",
          "private J::lock_", "private J::text_"}},
        {"comments, strings, macros and the preprocessor",
         "#define DECLARE(T) class T { int hidden; };\n"
         "#define LONG(x) \\\n  struct x { int y; };\n"
         "// class L { int commented; };\n"
         "/* class M { int blocked; }; */\n"
         "const char* raw = R\"x(class N { int raw; };)x\";\n"
         "class P {\n"
         "  VX_NONCOPYABLE(P);\n"
         "#if defined(X)\n"
         "  int conditional_;\n"
         "#endif\n"
         "  char quote_ = '\"'; int digits_ = 1'000'000;\n"
         "};",
         {"private P::conditional_", "private P::quote_", "private P::digits_"}},
        {"local classes in functions, in member bodies, and outside any class",
         "void f() { struct Local { int a; }; struct stat st; for (auto x : list) {} }\n"
         "namespace n { class Q { void g() { class R { int b; }; } int c_; }; }\n"
         "enum class Free { X, Y };",
         {"public Local::a", "private R::b", "private Q::c_"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares whole lists, so a missing, extra or misplaced member fails the case.
        EXPECT_EQ(scanned(c.source), c.members);
    }
}

// Covers each way past the rule next to a name that breaks it. open is public, shared_ and plain_
// end in an underscore, _designed starts with one, and LIMIT is constexpr. A static member that is
// not constant gets no exemption, so count is reported along with shared and plain.
TEST(MemberScan, TheRuleAsksAnUnderscoreOfPrivateAndProtectedDataOnly) {
    std::vector<std::string> broken;
    for (const auto& member : vx::conventions::dataMembers("class A {\n"
                                                           "public: int open;\n"
                                                           "protected: int shared; int shared_;\n"
                                                           "private: int plain; int plain_; int _designed;\n"
                                                           "  static constexpr int LIMIT = 2; static int count;\n"
                                                           "};"))
        if (vx::conventions::breaksNamingRule(member)) broken.push_back(member.name);
    EXPECT_EQ(broken, (std::vector<std::string>{"shared", "plain", "count"}));
}

TEST(MemberNames, PrivateAndProtectedDataMembersWeNameEndInAnUnderscore) {
    // Collects the offenders from the whole tree, so one run shows them together instead of
    // stopping at the first.
    std::string faults;
    // Starts as a full copy of the table and loses a name each time that name excuses a member.
    // What is left at the end is stale.
    std::map<std::string, std::set<std::string>> unused = kDesignedNames;
    for (const char* root : {"engine", "sourceQRV", "platform", "video"}) {
        // A folder that doesn't exist makes the iterator throw, so a renamed root fails the test
        // instead of passing with nothing scanned.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VEXO_SOURCE_DIR) / root)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::ifstream in(entry.path());
            // The scanner wants the source as one string, so the file is read whole.
            std::stringstream text;
            text << in.rdbuf();
            for (const auto& member : vx::conventions::dataMembers(text.str())) {
                // Comes before the table lookup, so a designed name counts as used only while its
                // member still breaks the rule. If the member turns public or gains an underscore,
                // its entry shows up as stale.
                if (!vx::conventions::breaksNamingRule(member)) continue;
                // The owner must match the key exactly, so a nested class needs its full path,
                // such as "Outer::Inner", as the key.
                if (auto it = kDesignedNames.find(member.owner);
                    it != kDesignedNames.end() && it->second.count(member.name)) {
                    // The key surely exists, because unused began as a copy of the table, so
                    // operator[] adds nothing. Erasing a name a second time, when a class turns up
                    // in two files, does no harm.
                    unused[member.owner].erase(member.name);
                    continue;
                }
                // Gives the path relative to the source root and the line, followed by the member
                // as described() renders it.
                faults += "\n  " + fs::relative(entry.path(), VEXO_SOURCE_DIR).string() + ":" +
                          std::to_string(member.line) + " " + described(member);
            }
        }
    }
    // Comparing with an empty string makes the failure print the whole list.
    EXPECT_EQ(faults, "") << "a private or protected data member's name ends in '_'";
    std::string stale;
    for (const auto& [owner, names] : unused)
        for (const auto& name : names) stale += " " + owner + "::" + name;
    // Removing a stale entry is the cure; leaving it would silently excuse a later member of the
    // same name.
    EXPECT_EQ(stale, "") << "designed names listed here that the code no longer has";
}

}  // namespace
