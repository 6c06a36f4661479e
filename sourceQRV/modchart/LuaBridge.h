#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Dynamic.h"

struct lua_State;

namespace game {

using LuaArgs = std::vector<platform::Dynamic>;
using LuaCallable = std::function<platform::Dynamic(const LuaArgs&)>;

// An error a callback raises; its message reaches the script as a Lua error.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What one conversion from Lua may copy: values (array holes included) and bytes of text
// (strings and field names, each reference to a string counted).
struct ConvertLimits {
    std::size_t values;
    std::size_t textBytes;
};
// A value the game reads from the script (a global).
inline constexpr ConvertLimits kValueLimits{std::size_t{1} << 20, std::size_t{16} << 20};
// One argument of a callback: a name, a path, a tag, a number.
inline constexpr ConvertLimits kArgumentLimits{256, 4096};

// Values crossing between Lua and the host.
struct Convert {
    // Lua value at `index`: nil null, boolean Bool, number Float, string String, table
    // an array (whole-number keys only) or a record; other types null. Throws ScriptError,
    // before the text is copied, for a table that contains itself, nesting deeper than 100,
    // more values or text than `limits`, or more text than the script's memory has left.
    static platform::Dynamic fromLua(lua_State* L, int index, const ConvertLimits& limits = kValueLimits);
    // Pushes one value; false (nothing pushed) for objects and other unsupported types.
    static bool toLua(lua_State* L, const platform::Dynamic& value);
};

// The callback registry: every registered Lua global is a closure of one trampoline
// that dispatches by name, guarded as the library functions are (ScriptCalls.h).
struct Lua_helper {
    static std::unordered_map<std::string, LuaCallable>& callbacks();
    // Sets the entry and the script global `name`.
    static void add_callback(lua_State* L, const std::string& name, LuaCallable callable);
    // Runs the callback `name` on the Lua arguments (each within kArgumentLimits); the number
    // of results pushed. More than five arguments are refused before any is converted. Throws
    // what the callable throws.
    static int callback_handler(lua_State* L, const std::string& name);
};

// Positional callback arguments, read the way the callbacks take them: a missing
// argument counts as 0, false or an absent text.
class ArgReader {
public:
    explicit ArgReader(const LuaArgs& args) : args_(args) {}
    const platform::Dynamic& at(std::size_t i) const;
    // Truncated toward zero.
    int integer(std::size_t i) const;
    double number(std::size_t i) const;
    // True when the value truncated to an integer is non-zero.
    bool flag(std::size_t i) const;
    // The value's text form (whole numbers without a fraction); none when missing.
    std::optional<std::string> text(std::size_t i) const;
    // The text form, empty when missing.
    std::string name(std::size_t i) const { return text(i).value_or(""); }

private:
    const LuaArgs& args_;
};

}  // namespace game
