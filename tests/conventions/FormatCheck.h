#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vx::conventions {

// A file that clang-format would change, and the first line it would change (0 when
// clang-format could not read the file; `detail` then says why).
struct FormatFault {
    std::string file;
    int line;
    std::string detail;
};

// Checks the files (relative to root) against the .clang-format above them, a few
// clang-format processes at a time. Faults come in the order of `files`.
std::vector<FormatFault> formatFaults(const std::filesystem::path& root, const std::vector<std::string>& files);

struct ChangedFiles {
    bool listed;
    std::vector<std::string> files;
    std::string message;  // what went wrong when not listed
};

// The C++ files scripts/format-changed.sh of that tree would format.
ChangedFiles changedFiles(const std::filesystem::path& root);

}  // namespace vx::conventions
