#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"

namespace vx::debug {

// A parsed console expression.
struct ConsoleExpr {
    enum class Kind { Const, Ident, Field, Call, Assign, Var, Unary, Binary, ArrayLit, Block };
    Kind kind = Kind::Const;
    platform::Dynamic value;   // Const
    std::string name;          // Ident, Field (field name), Var, Unary/Binary operator
    std::vector<std::unique_ptr<ConsoleExpr>> args;  // operands, call arguments, elements
    int depth = 1;             // levels of this tree, itself included
};
using ConsoleExprPtr = std::unique_ptr<ConsoleExpr>;

// A text the console could not parse.
class ConsoleParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An evaluation error; kind "EInvalidAccess" carries the field name in `field`.
class InterpError : public std::runtime_error {
public:
    InterpError(std::string kind, std::string field)
        : std::runtime_error(kind + ": " + field), kind(std::move(kind)), field(std::move(field)) {}
    std::string kind;
    std::string field;
};

}  // namespace vx::debug
