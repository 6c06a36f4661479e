#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "VexoRun.h"

// runVexo with the game's text log written into `folder`; a text of the run that lies over
// another or crosses the window's edge is a test failure (tests/support/TextLayoutCheck.h).
VexoRun runVexoCheckingTexts(std::vector<std::string> args, const std::filesystem::path& folder);
