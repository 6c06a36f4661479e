#pragma once
#include <string>

namespace game {

// Who names the characters and icons made while one is alive ("the chart mods/introMod/data/x/x.json",
// "the script mods/introMod/data/x/modchart.lua, line 3"): the message of an unknown name says it.
// The innermost alive one counts.
class NameOrigin {
public:
    explicit NameOrigin(std::string who);
    ~NameOrigin();
    NameOrigin(const NameOrigin&) = delete;
    NameOrigin& operator=(const NameOrigin&) = delete;

    // " (named by <who>)" for the innermost alive one; empty when none is.
    static std::string said();

private:
    std::string previous_;
};

}  // namespace game
