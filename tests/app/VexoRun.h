#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Result of running the built game binary to its end.
struct VexoRun {
    int status = -1;        // exit status, or -1 when it did not exit normally
    std::string output;     // stdout and stderr together
    int signal = 0;         // the signal that ended it (SIGKILL past the time limit)
    long peakKB = 0;        // the program's peak resident memory
    double cpuSeconds = 0;  // the program's processor time, user and system
};

// The running test's own game folder: the built game (binary, asset tree, manifests) linked file
// by file into a folder of the build tree made for the test, so what the game writes below its
// folder (replays, offset markers) stays the test's. Made at the test's first call, removed at exit.
std::filesystem::path testGameFolder();

// Runs the game binary of the test's own game folder with `args`, the test's environment changed by `env` (an empty
// value removes the variable), and waits for it; after `timeoutSeconds` (when given) it
// is killed and its status is -1.
VexoRun runVexo(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                int timeoutSeconds = 0);
// The same for another copy of the game binary (an installed one).
VexoRun runProgram(const std::string& binary, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {}, int timeoutSeconds = 0);

// A run of a game binary started with its output (stdout and stderr) going to `output`,
// for a test that acts on it while it runs; pid -1 when it could not start.
struct StartedRun {
    int pid = -1;
    std::filesystem::path output;
};
StartedRun startProgram(const std::string& binary, const std::vector<std::string>& args,
                        const std::filesystem::path& output, const std::map<std::string, std::string>& env = {});
// Waits for a started run as runProgram does (killed after `timeoutSeconds` when given).
VexoRun finishProgram(const StartedRun& started, int timeoutSeconds = 0);

// An empty folder of the running test's own under the temporary folder
// ("<prefix>-<pid>-<test name>"), made afresh.
std::filesystem::path freshTestFolder(const std::string& prefix);
