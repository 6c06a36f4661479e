#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/debug/console/ConsoleFunction.h"
#include "engine/debug/console/ConsoleParser.h"
#include "engine/debug/console/Interp.h"

namespace vx::debug {

// The console's parser and interpreter, its registered names and the field lists
// offered for completion. Nothing is created before init().
class ConsoleUtil {
public:
    static std::unique_ptr<ConsoleParser> parser;
    static std::unique_ptr<Interp> interp;

    static void init();
    // Drops the parser and interpreter (for tests).
    static void reset();

    // One trailing ";" is dropped before parsing.
    static ConsoleExprPtr parseCommand(std::string_view text);
    static platform::Dynamic runCommand(std::string_view text);
    static platform::Dynamic runExpr(const ConsoleExpr& e);

    // Null, objects, strings and arrays are registered; numbers, bools and functions are not.
    static void registerObject(const std::string& alias, const platform::Dynamic& value);
    // Only a function value is registered.
    static void registerFunction(const std::string& alias, const platform::Dynamic& fn);
    static void registerFunction(const std::string& alias, ConsoleFunction::Body body);

    static std::vector<std::string> getFields(const platform::Dynamic& value);
    // Hands the value, as a one-element list, to the engine log in the console's style.
    static void log(const platform::Dynamic& value);
    // Names without a leading "_" first, then those with one; each part sorted ignoring case.
    static std::vector<std::string> sortFields(std::vector<std::string> names);
};

}  // namespace vx::debug
