#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/WindowAttributes.h"

namespace platform {

constexpr const char* kWindowArgumentPrefix = "--window-";

// Applies every "--window-<attr>=<value>" argument, in order (a later one wins).
// Other arguments and unknown attribute names are ignored; a malformed or bad
// value is reported to `log` and leaves the attribute as it was.
void applyWindowArguments(WindowAttributes& attrs, const std::vector<std::string>& args, std::ostream& log);

}  // namespace platform
