#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx::conventions {

// A data member declared in a class body, with the access it is declared under.
struct DataMember {
    enum Access { Public, Protected, Private };
    std::string owner;  // the class name, after its enclosing classes' ("Outer::Inner"); "(unnamed)" for no name
    std::string name;
    Access access;
    bool isStatic;
    bool isConstant;  // constexpr
    int line;
};

// The data members of every class, struct and union defined in a source text, nested and
// local ones included. Functions, types, aliases, friends, enumerators and the members of
// templates' and macros' arguments are not data members.
std::vector<DataMember> dataMembers(std::string_view source);

// The rule for the names we choose: a private or protected data member ends in '_'. One that
// begins with '_' carries the game's designed name; constants are named as constants.
bool breaksNamingRule(const DataMember& member);

}  // namespace vx::conventions
