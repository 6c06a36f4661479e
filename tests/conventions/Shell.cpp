/*
 * Runs shell commands through a pipe to capture their output and exit status, and quotes words for
 * them.
 */
#include "tests/conventions/Shell.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace vx::conventions {

CommandResult runCommand(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "could not run: " + command};
    std::string output;
    std::array<char, 4096> buffer;
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // A command ended by a signal has no exit status and gives -1 as well.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote closes the string, adds an escaped quote and opens it again.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool onPath(const std::string& program) {
    return runCommand("command -v " + shellQuoted(program) + " >/dev/null").status == 0;
}

}  // namespace vx::conventions
