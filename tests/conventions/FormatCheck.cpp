#include "tests/conventions/FormatCheck.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "tests/conventions/Shell.h"

namespace vx::conventions {

namespace {

constexpr size_t kFilesPerRun = 16;

// One clang-format run over files[begin, end): the first reported line of each file.
std::vector<FormatFault> checkRun(const std::filesystem::path& root, const std::vector<std::string>& files,
                                  size_t begin, size_t end) {
    // Runs from root so that the relative names, and the names echoed in the warnings, equal the
    // entries of files. Without -Werror, --dry-run exits with 0 for mere format differences, so
    // another status means a real failure.
    std::string command = "cd " + shellQuoted(root.string()) + " && clang-format --dry-run";
    for (size_t i = begin; i < end; ++i) command += " " + shellQuoted(files[i]);
    const CommandResult result = runCommand(command);

    // "file:line:column: warning: code should be clang-formatted [...]"
    std::map<std::string, int> firstLine;
    std::istringstream lines(result.output);
    for (std::string text; std::getline(lines, text);) {
        const size_t marker = text.find(": warning: code should be clang-formatted");
        if (marker == std::string::npos) continue;
        // Works from the right, so a colon in the file name does no harm. In "bad.h:4:9: warning:
        // ..." the marker is at 9, the column's colon at 7 and the line's at 5, giving "bad.h" and
        // 4.
        const size_t column = marker == 0 ? std::string::npos : text.rfind(':', marker - 1);
        if (column == std::string::npos || column == 0) continue;
        const size_t line = text.rfind(':', column - 1);
        if (line == std::string::npos) continue;
        // emplace keeps the first line seen for a file; atoi stops at the next colon.
        firstLine.emplace(text.substr(0, line), std::atoi(text.c_str() + line + 1));
    }
    std::vector<FormatFault> faults;
    for (size_t i = begin; i < end; ++i)
        if (auto it = firstLine.find(files[i]); it != firstLine.end()) faults.push_back({files[i], it->second, ""});
    // The failure is booked on the run's first file, with the whole run named in the detail.
    if (result.status != 0) {
        std::string run;
        for (size_t i = begin; i < end; ++i) run += " " + files[i];
        faults.push_back({files[begin], 0, "clang-format failed on" + run + ": " + result.output});
    }
    return faults;
}

}  // namespace

std::vector<FormatFault> formatFaults(const std::filesystem::path& root, const std::vector<std::string>& files) {
    // Rounds up: 40 files make 55 / 16 = 3 runs, of 16, 16 and 8. No files make no runs and no
    // threads.
    const size_t runs = (files.size() + kFilesPerRun - 1) / kFilesPerRun;
    std::vector<std::vector<FormatFault>> found(runs);
    std::atomic<size_t> next = 0;
    auto work = [&] {
        // The atomic increment gives each run to exactly one worker.
        for (size_t run; (run = next++) < runs;)
            found[run] = checkRun(root, files, run * kFilesPerRun, std::min(files.size(), (run + 1) * kFilesPerRun));
    };
    // hardware_concurrency() may return 0, which the clamp raises to 1.
    const size_t workers = std::min<size_t>(runs, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    // The workers use this function's locals by reference, so they must end before found is read
    // or the function returns.
    for (auto& thread : threads) thread.join();

    std::vector<FormatFault> faults;
    for (auto& part : found) faults.insert(faults.end(), part.begin(), part.end());
    return faults;
}

ChangedFiles changedFiles(const std::filesystem::path& root) {
    const CommandResult result = runCommand(shellQuoted((root / "scripts/format-changed.sh").string()) + " --list");
    if (result.status != 0) return {false, {}, result.output};
    ChangedFiles listed{true, {}, ""};
    std::istringstream lines(result.output);
    // Only names of files: a warning git gives on the way is no file.
    for (std::string file; std::getline(lines, file);)
        if (!file.empty() && std::filesystem::is_regular_file(root / file)) listed.files.push_back(file);
    return listed;
}

}  // namespace vx::conventions
