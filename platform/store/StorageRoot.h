#pragma once
#include <filesystem>

namespace platform {

// The folder under which the stores' files lie, chosen in this order:
// the folder given to setStorageRoot; the environment variable VEXO_SAVE_DIR;
// ${XDG_DATA_HOME:-~/.local/share}/bramblecat42/Vexo Engine.
std::filesystem::path storageRoot();

// Overrides the folder for this process; an empty path goes back to the rules above.
void setStorageRoot(std::filesystem::path folder);

}  // namespace platform
