#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/Dynamic.h"

namespace platform {

// Malformed JSON text; the message names the problem and its byte offset.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Objects become records (member order kept); arrays become arrays; integers that
// fit 32 bits become Int, other numbers Float. Empty or malformed text throws JsonError.
Dynamic parseJson(std::string_view text);

// Compact JSON. Maps and records are objects in insertion order; Ints print plain,
// Floats in the "%.15g" form (whole values without a point), non-finite Floats and
// object references as null.
std::string writeJson(const Dynamic& value);

// As writeJson, one member or element per line, each level indented by `indent`;
// empty arrays and objects print as [] and {}.
std::string writeJsonPretty(const Dynamic& value, std::string_view indent = "\t");

}  // namespace platform
