#pragma once
#include <filesystem>
#include <optional>

namespace platform::files {

// Folder of the running executable, when the system tells it.
std::optional<std::filesystem::path> executableFolder();

// Makes the executable's folder the working folder (the asset tree lies beside it).
// Called once by the entry point; false (with a message on stderr) when it cannot.
bool useExecutableFolder();

}  // namespace platform::files
