#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Exit status of a run refused for its command line.
constexpr int kUsageExitStatus = 2;

struct ScreenshotRequest {
    int frame = 0;  // 1-based
    std::string path;
};

// The game's command line. "--window-<attr>=<value>" arguments are kept for the window
// attribute parser; the others belong to the headless harness and the launcher.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;
    std::string untilScreen;
    std::string keysFile;
    std::vector<ScreenshotRequest> screenshots;
    std::string memoryLog;
    std::string textLog;
    std::string frameLog;
    std::string saveDir;
    std::optional<int32_t> seed;
    bool renderEveryFrame = false;
    std::vector<std::string> windowArguments;
};

struct LaunchParse {
    LaunchOptions options;
    std::string error;  // empty when the command line was accepted
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Options take their value as the next
// argument or after '=' ("--frames 30", "--frames=30").
LaunchParse parseLaunchOptions(const std::vector<std::string>& args);

// Applies what holds for every run: the save folder and the random seed
// (see HarnessHooks.h). Options left out change nothing.
void applyLaunchSettings(const LaunchOptions& options);

// The option summary printed with a usage error and for --help.
const char* launchUsage();

}  // namespace platform
