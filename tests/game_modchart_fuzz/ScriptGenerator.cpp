/*
 * Turns a seed into the text of a Lua song script. A Generator holds one 64-bit state that each
 * draw advances, so adding, dropping or reordering a draw changes what follows it in existing
 * seeds' scripts. A fixed prelude comes first, then functions and hooks with random bodies, then a
 * fixed epilogue. The bodies come from statement, call, value and table builders that recurse into
 * one another, passing a depth that switches them to short forms once it exceeds 3. The Lua
 * helpers pick their targets by index at run time, so the host's functions need not be listed
 * here.
 */
#include "ScriptGenerator.h"

#include <string>
#include <vector>

namespace game::test {

namespace {

// What every script starts with: the finders of the host's names and the standard library,
// and the functions the statements call through.
const char* const kPrelude = R"(local seen, STD, HOST, VARS = {}, {}, nil, nil
local function sorted(t) table.sort(t, function(a, b) return a[1] < b[1] end) return t end
local function findHost()
  if HOST and #HOST > 0 then return end
  HOST, VARS = {}, {}
  for k, v in pairs(_G) do
    if type(k) == "string" and not seen[k] then
      if type(v) == "function" then HOST[#HOST + 1] = {k, v} else VARS[#VARS + 1] = {k} end
    end
  end
  sorted(HOST) sorted(VARS)
end
local function H(i, ...)
  findHost()
  if #HOST == 0 then return end
  return HOST[i % #HOST + 1][2](...)
end
local function S(i, ...) return STD[i % #STD + 1][2](...) end
local function G(i, v, raw)
  findHost()
  if #VARS == 0 then return end
  local name = VARS[i % #VARS + 1][1]
  if raw then rawset(_G, name, v) else _G[name] = v end
end
local function R(i)
  findHost()
  if #VARS == 0 then return end
  return _G[VARS[i % #VARS + 1][1]]
end
local function big(n, v) local t = {} for i = 1, n do t[i] = v end return t end
local function loop() local t = {} t[1] = t t.self = t return t end
calls = 0
)";

// The names the script knows at its end: what it has then is not the host's.
const char* const kEpilogue = R"(for k, v in pairs(_G) do
  seen[k] = true
  if type(v) == "function" then STD[#STD + 1] = {k, v}
  elseif type(v) == "table" and k ~= "_G" then
    for name, f in pairs(v) do
      if type(f) == "function" then STD[#STD + 1] = {k .. "." .. tostring(name), f} end
    end
  end
end
sorted(STD)
)";

const char* const kHooks[][2] = {
    {"start", "song"},
    {"update", "elapsed"},
    {"stepHit", "step"},
    {"beatHit", "beat"},
    {"keyPressed", "key"},
    {"playerOneSing", "data, time"},
    {"playerTwoSing", "data, time"},
    {"playerOneMiss", "data, time"},
    {"playerOneTurn", ""},
    {"playerTwoTurn", ""},
};

// Lua source, not values: the script itself works out 1/0 or 0/0 when it runs, giving infinity and
// NaN.
const char* const kNumbers[] = {"0",    "1",     "-1",    "0.5",    "2^31", "-2^31", "2^31 - 1",  "2^32",      "2^53",
                                "2^63", "-2^63", "1e308", "-1e308", "1/0",  "-1/0",  "0/0",       "-0",        "5e-324",
                                "2^24", "16384", "16385", "-16385", "4096", "1e15",  "math.huge", "-math.huge"};

// Each entry carries its own Lua quotes, and the doubled backslashes leave the escapes for Lua to
// decode. "%" and "[" are malformed as Lua patterns, and f1 to f3 name the functions that script()
// defines.
const char* const kTexts[] = {"\"\"",        "\"boyfriend\"",
                              "\"dad\"",     "\"gf\"",
                              "\"0\"",       "\"7\"",
                              "\"health\"",  "\"camHUD\"",
                              "\"camGame\"", "\"mid\"",
                              "\"s\"",       "\"f1\"",
                              "\"f2\"",      "\"f3\"",
                              "\"%\"",       "\"%%((\"",
                              "\"[\"",       "\"(.-)%1\"",
                              "\"\\0\"",     "\"../../x\"",
                              "\"a/b\"",     "\"strumLineNotes\"",
                              "\"notes\"",   "\"%s%d%q\"",
                              "\"%99999d\"", "\"\\255\\254\""};

// The builders return Lua source that must fit wherever it is pasted: statement() gives whole
// statements, value() one expression. Errors are meant to arise at run time, since each script has
// to compile.
class Generator {
public:
    // The seed is mixed first, so that near seeds do not draw shifted copies of one sequence.
    explicit Generator(std::uint64_t seed) : state_(mix(seed)) {}

    // The seed passed here only fills the header line; the draws depend on the one given to the
    // constructor.
    std::string script(std::uint64_t seed) {
        std::string out = "-- A generated song script (seed " + std::to_string(seed) + ").\n";
        out += kPrelude;
        for (int i = 1; i <= 3; ++i) out += "function f" + std::to_string(i) + "(...)\n" + block(1, 2) + "end\n";
        for (const auto& hook : kHooks) {
            if (below(4) == 0) continue;
            out += "function " + std::string(hook[0]) + "(" + hook[1] + ")\n  calls = calls + 1\n";
            // The count is shared by the hooks, so with 10 drawn a body runs only when a call
            // brings `calls` to 10, 20 and so on. A drawn 1 never returns early.
            out += below(3) == 0 ? "  if calls % " + std::to_string(1 + below(30)) + " ~= 0 then return end\n" : "";
            out += block(1, 1 + below(4));
            out += "end\n";
        }
        // Has to follow the functions, whose names it records as not the host's, and precede the
        // statement run at load: S() indexes with i % #STD, which finds nothing while STD is
        // empty.
        out += kEpilogue;
        // One script in four also runs a statement while it loads, under pcall so that an ordinary
        // error there does not end the load.
        if (below(4) == 0) out += "pcall(function() " + flat(statement(0, 0)) + " end)\n";
        if (below(6) == 0) out += padding(out.size());
        return out;
    }

private:
    // The products wrap modulo 2^64. Each step can be undone (the multipliers are odd), so two
    // different seeds never start from the same state.
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }
    // Gives 0 to n - 1, and n must be positive. Plain modulo yields the same number with any
    // standard library, which std::uniform_int_distribution does not promise.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // The length comes from the array's type, so a new entry needs no count changed, but it shifts
    // the choices existing seeds make.
    template <std::size_t N>
    const char* pick(const char* const (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }
    // Any number will do, because the Lua side reduces it to its list's length: with 40 host
    // functions, 85 picks entry 85 % 40 + 1 = 6.
    std::string index() { return std::to_string(below(1000)); }
    static std::string indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }

    std::string block(int depth, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += statement(depth, depth);
        return out;
    }

    // Source that compiles in time linear in its length, making the script up to near the
    // 4 MiB a script file may hold.
    std::string padding(std::size_t written) {
        static const std::size_t sizes[] = {std::size_t{64} << 10, std::size_t{1} << 20, (std::size_t{4} << 20) - 4096};
        const std::size_t size = sizes[below(3)];
        // Checked before the subtraction, which would wrap around in an unsigned type. The 64
        // bytes leave room for the text wrapped around the filler: with 5000 bytes written and a
        // 65536 target, n is 60472.
        if (size <= written + 64) return "";
        const std::size_t n = size - written - 64;
        switch (below(3)) {
            case 0:
                return "--[[" + std::string(n, 'c') + "]]\n";
            case 1:
                return "local pad = \"" + std::string(n, 'p') + "\"\n";
            default: {
                std::string out;
                while (out.size() + 20 < n) out += "padded = 1\n";
                return out;
            }
        }
    }
    // A text long enough to pass every bound on what the game copies or writes: names, paths
    // of many parts, forged log lines, terminal escapes.
    std::string longText() {
        static const char* const shapes[] = {
            "string.rep(\"n\", %)",
            "string.rep(\"a/\", %)",
            "(string.rep(\"\\n\", %) .. \"LUA COMPILE ERROR:\\nforged\")",
            "(\"\\27[2J\\27]0;title\\7\\r\\194\\155\" .. string.rep(\"\\27[31m\", %))",
            "string.rep(\"\\195\\169\", %)",
        };
        std::string shape = pick(shapes);
        // Every shape needs a % to be replaced by a power of two from 1 to 16777216; without one,
        // replace() would throw. The script stays small because the text is only built when it
        // runs: a draw of 10 on the "a/" shape makes 2048 bytes.
        shape.replace(shape.find('%'), 1, std::to_string(1 << below(25)));
        return shape;
    }
    std::string text() {
        switch (below(5)) {
            case 0:
                return "string.rep(\"x\", " + std::to_string(1 << below(25)) + ")";
            case 1:
                // Joining to a string works for numbers and strings and raises an error for nil or
                // a boolean. Having no depth of its own, text() restarts at 2 here, so this path
                // ends by being drawn seldom, not by the depth limit.
                return "(" + value(2) + " .. \"\")";
            case 2:
                return longText();
            default:
                return pick(kTexts);
        }
    }
    // A chunk compiled at run time: many statements (linear), or a chain of one expression
    // (its compile time grows faster than its length).
    std::string compiled() {
        static const char* const chunks[] = {
            "string.rep(\"x = 1\\n\", %)",
            "\"return \" .. string.rep(\"a or \", %) .. \"a\"",
            "\"if a then \" .. string.rep(\"elseif a then \", %) .. \"end\"",
            "string.rep(\"(\", %)",
        };
        static const char* const counts[] = {"10", "1000", "20000", "600000"};
        std::string chunk = pick(chunks);
        // True only for the chunk of repeated assignments; the one made of parentheses also starts
        // with string.rep, hence the x in the prefix.
        const bool linear = chunk.rfind("string.rep(\"x", 0) == 0;
        // pick() returns the array's own pointer, so comparing pointers is enough. The nested
        // chunks get 20000 one time in four and 1000 otherwise; only the linear one can reach
        // 600000 repeats, about 3.6 MB.
        chunk.replace(chunk.find('%'), 1, linear ? pick(counts) : pick(counts) == counts[3] ? "20000" : "1000");
        return std::string(below(2) ? "loadstring(" : "load(") + chunk + ")";
    }
    std::string number() {
        switch (below(3)) {
            case 0:
                return std::to_string(below(2001) - 1000);
            case 1:
                return std::to_string(below(100000)) + "." + std::to_string(below(1000));
            default:
                // The parentheses keep an entry such as 2^31 - 1 a single operand whatever
                // operators surround it.
                return std::string("(") + pick(kNumbers) + ")";
        }
    }
    std::string table(int depth) {
        switch (below(6)) {
            case 0:
                return "{}";
            case 1:
                return "loop()";
            case 2:
                // Up to 1048576 slots. The value is evaluated once, so a table given here is the
                // same table in every slot.
                return "big(" + std::to_string(1 << below(21)) + ", " + value(depth + 1) + ")";
            case 3:
                // The computed key can turn out nil or NaN, which Lua refuses only at run time, so
                // the script still compiles.
                return "{x = " + value(depth + 1) + ", [" + value(depth + 1) + "] = " + value(depth + 1) + "}";
            case 4:
                return "setmetatable({}, " + metatable(depth + 1) + ")";
            default:
                return "{" + value(depth + 1) + ", " + value(depth + 1) + ", " + value(depth + 1) + "}";
        }
    }
    // A function that runs a statement.
    std::string function(int depth) { return "function(...) " + flat(statement(depth + 1, 0)) + " end"; }
    // Joining lines is sound only while the code holds no "--" comment, which would swallow the
    // rest, and no raw line break inside a string; the texts above write theirs as escapes.
    static std::string flat(std::string code) {
        for (char& c : code)
            if (c == '\n') c = ' ';
        return code;
    }
    // One to three entries, where a repeated event overrides the earlier one. A third of them are
    // arbitrary values instead of functions, so a metamethod may well be something that cannot be
    // called.
    std::string metatable(int depth) {
        static const char* const events[] = {"__index", "__newindex", "__call",      "__tostring", "__eq",
                                             "__lt",    "__le",       "__concat",    "__len",      "__unm",
                                             "__add",   "__mode",     "__metatable", "__gc"};
        std::string out = "{";
        for (int i = 0, n = 1 + below(3); i < n; ++i) {
            out += std::string(pick(events)) + " = ";
            out += below(3) ? function(depth) : value(depth + 1);
            out += ", ";
        }
        return out + "}";
    }
    std::string value(int depth) {
        // Ends the recursion: a number contains no further value.
        if (depth > 3) return number();
        switch (below(12)) {
            case 0:
            case 1:
                return number();
            case 2:
            case 3:
                return text();
            case 4:
                return below(2) ? "true" : "false";
            case 5:
                return "nil";
            case 6:
                return table(depth);
            case 7:
                return "(" + function(depth) + ")";
            case 8:
                return "coroutine.create(" + function(depth) + ")";
            case 9:
                return "R(" + index() + ")";
            case 10:
                return below(2) ? "_G" : "calls";
            default:
                // In Lua the parentheses cut a call's results to exactly one, nil if it returns
                // none.
                return "(" + call(depth) + ")";
        }
    }
    std::string arguments(int depth) {
        // One list in twelve passes 6 to 8005 copies of a single value, where the list written out
        // below stops at seven.
        if (below(12) == 0) return "unpack(big(" + std::to_string(6 + below(8000)) + ", " + value(depth) + "))";
        std::string out;
        for (int i = 0, n = below(8); i < n; ++i) out += (i ? ", " : "") + value(depth);
        return out;
    }
    std::string call(int depth) {
        const std::string through = below(3) ? "H(" : "S(";
        const std::string args = arguments(depth + 1);
        // The index is consumed by H or S, and the callee sees only what follows. Without
        // arguments the comma must go too, as "H(412, )" does not compile.
        return through + index() + (args.empty() ? "" : ", " + args) + ")";
    }
    // Recursion `n` deep that re-enters the script from C each level.
    std::string recursion() {
        // Each entry must be a whole statement, hence the "local _ =" before a bare index or
        // concatenation. The gsub and sort entries call r more than once per level, so their work
        // grows exponentially with the depth.
        static const char* const entries[] = {
            "string.gsub(\"ab\", \".\", function() r(n - 1) end)",
            "table.sort({3, 1, 2}, function(a, b) r(n - 1) return a < b end)",
            "load(function() r(n - 1) return nil end)",
            "pcall(r, n - 1)",
            "xpcall(function() r(n - 1) end, function(e) return e end)",
            "tostring(setmetatable({}, {__tostring = function() r(n - 1) return \"\" end}))",
            "coroutine.wrap(r)(n - 1)",
            "coroutine.resume(coroutine.create(r), n - 1)",
            "local _ = setmetatable({}, {__index = function() r(n - 1) end}).x",
            "local _ = setmetatable({}, {__concat = function() r(n - 1) return \"\" end}) .. \"\"",
            "string.gsub(\"ab\", \"(.)\", setmetatable({}, {__index = function() r(n - 1) end}))",
            "H(n, r, n - 1)",
        };
        static const char* const depths[] = {"1", "10", "100", "190", "250", "1000", "20000"};
        return "local function r(n) if n > 0 then " + std::string(pick(entries)) + " end end r(" + pick(depths) + ")";
    }
    // depth limits the nesting, while level only sets the indentation; code about to be flattened
    // passes level 0.
    std::string statement(int depth, int level) {
        const std::string pad = indent(level + 1);
        if (depth > 3) return pad + call(depth) + "\n";
        std::string body;
        switch (below(17)) {
            case 0:
            case 1:
            case 2:
                body = call(depth);
                break;
            case 3:
                // The optional true makes G use rawset, which bypasses a __newindex that an
                // earlier statement may have put on _G.
                body = "G(" + index() + ", " + value(depth + 1) + (below(2) ? ", true" : "") + ")";
                break;
            case 4: {
                // Most of these are shared by the whole script, so the effect outlasts the
                // statement: an __index on _G answers later reads of missing globals. R(1) may not
                // be a table, and then setmetatable raises an error.
                static const char* const targets[] = {"_G", "getmetatable(\"\")", "string", "math", "R(1)"};
                body = "setmetatable(" + std::string(pick(targets)) + ", " + metatable(depth + 1) + ")";
                break;
            }
            case 5: {
                static const char* const depths[] = {"2", "10", "200", "10000"};
                // Every level resumes a new coroutine inside the previous one, and the inner
                // statement runs only where n reaches 0: with 10, inside ten nested coroutines.
                body = "local function co(n) if n > 0 then return coroutine.wrap(co)(n - 1) end " +
                       flat(statement(depth + 1, 0)) + " end co(" + pick(depths) + ")";
                break;
            }
            case 6:
                body = recursion();
                break;
            case 7: {
                static const char* const counts[] = {"1", "3", "10", "100", "1000"};
                // Nested loops multiply: at depths 1, 2 and 3 they can ask for 1000 * 1000 * 1000
                // passes.
                body = "for i = 1, " + std::string(pick(counts)) + " do " + flat(statement(depth + 1, 0)) + " end";
                break;
            }
            case 8:
                // The error value need not be a string; nil, a table or a coroutine can be raised
                // too.
                body = "error(" + value(depth + 1) + ")";
                break;
            case 9:
                body = "collectgarbage(\"" + std::string(below(2) ? "collect" : "step") + "\")";
                break;
            case 10:
                // tostring() runs any __tostring the value carries, here twice.
                body = "local v = " + value(depth + 1) + " local _ = tostring(v) .. #tostring(v)";
                break;
            case 11:
                body = "print(" + longText() + ", " + value(depth + 1) + ")";
                break;
            case 12:
                body = "error(" + longText() + ")";
                break;
            case 13:
                // A long name, path or completion where a callback reads one.
                body = "H(" + index() + ", " + longText() + ", 1, 2, 0.1, " + longText() + ")";
                break;
            case 14:
                // The parentheses chunk never compiles, so f can be nil and is tested before the
                // call.
                body = "local f = " + compiled() + " if f then f() end";
                break;
            default: {
                // These arguments are evaluated before pcall is entered, so an error in one of
                // them escapes this pcall.
                const std::string args = arguments(depth + 1);
                body = "pcall(function(...) " + flat(statement(depth + 1, 0)) + " end" +
                       (args.empty() ? "" : ", " + args) + ")";
            }
        }
        // Two statements in three catch their own errors; the others let them out to whatever
        // encloses them. Both forms open a block, which keeps locals such as v, f and co from
        // reaching the next statement.
        return pad + (below(3) ? "pcall(function() " + body + " end)" : "do " + body + " end") + "\n";
    }

    std::uint64_t state_;
};

}  // namespace

// A new Generator for each call keeps one script's draws from affecting the next.
std::string generateScript(std::uint64_t seed) { return Generator(seed).script(seed); }

}  // namespace game::test
