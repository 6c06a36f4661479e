/*
 * Finds the running executable's folder through Linux's /proc and makes it the working folder, so
 * relative paths then start there. The change affects the whole process.
 */
#include "platform/files/WorkingFolder.h"

#include <iostream>
#include <system_error>

namespace platform::files {

std::optional<std::filesystem::path> executableFolder() {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable /proc an empty result instead of an
    // exception.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

bool useExecutableFolder() {
    auto folder = executableFolder();
    if (!folder) {
        std::cerr << "Cannot find the executable's folder; the working folder stays as it is\n";
        return false;
    }
    std::error_code ec;
    std::filesystem::current_path(*folder, ec);
    if (ec) {
        std::cerr << "Cannot change the working folder to \"" << folder->string() << "\": " << ec.message() << '\n';
        return false;
    }
    return true;
}

}  // namespace platform::files
