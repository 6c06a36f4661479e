#pragma once
#include <string>

namespace vx::conventions {

struct CommandResult {
    int status;          // the exit status; -1 when the command could not be run
    std::string output;  // standard output and standard error together
};

// Runs a command line through /bin/sh.
CommandResult runCommand(const std::string& command);

// A word for the shell that stands for the text as it is.
std::string shellQuoted(const std::string& text);

// Whether a program of that name is on the search path.
bool onPath(const std::string& program);

}  // namespace vx::conventions
