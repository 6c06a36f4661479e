#pragma once
#include <string_view>

#include "engine/debug/console/ConsoleExpr.h"

namespace vx::debug {

// Parses console commands: number, string, true/false/null and array literals, names,
// field access, calls, "var" declarations, assignment, unary - and !, arithmetic,
// comparison and logic operators, and ";"-separated sequences. Throws ConsoleParseError,
// also for a command nested deeper than MAX_DEPTH levels (brackets, operators, fields).
class ConsoleParser {
public:
    static constexpr int MAX_DEPTH = 500;
    bool allowJSON = false;
    bool allowTypes = false;
    ConsoleExprPtr parseString(std::string_view text) const;
};

}  // namespace vx::debug
