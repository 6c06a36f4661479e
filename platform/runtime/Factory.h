#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Object.h"

namespace platform {

using Constructor = std::function<std::shared_ptr<Object>()>;
using ArgsConstructor = std::function<std::shared_ptr<Object>(const std::vector<Dynamic>& args)>;

// Creation of objects by class name. A class registers under its full dotted name
// ("vx.VxSprite", or "PlayState" without a package) and is then found by that name
// or by its simple name ("VxSprite"). When two classes share a simple name, the
// simple name finds the first registered.
class Factory {
public:
    static void add(std::string_view fullName, Constructor make);
    static void addWithArgs(std::string_view fullName, ArgsConstructor make);

    static bool has(std::string_view name);
    // The registered full dotted name for a simple or full name; empty when unknown.
    static std::string fullName(std::string_view name);

    // The no-argument constructor, else the argument-list one with an empty list
    // (each argument reads as null). Null when the class is unknown.
    static std::shared_ptr<Object> create(std::string_view name);
    // Uses the argument-list constructor; a class with only a no-argument constructor
    // is created with that one when `args` is empty. Null otherwise.
    static std::shared_ptr<Object> create(std::string_view name, const std::vector<Dynamic>& args);

    // Drops every registration (for tests).
    static void clear();
};

}  // namespace platform
