// The replay list: the folder read as the list screen reads it, each listed replay loaded as
// its details are. The input is cut at NUL bytes into up to 8 replay files; the folder also
// holds what must never be read: links in and out of it, a FIFO, a subfolder.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/assets/Assets.h"
#include "sourceQRV/replay/Replay.h"
#include "sourceQRV/replay/ReplayEntry.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMostFiles = 8;

fs::path fileOf(std::size_t i) {
    return game::Replay::folder() / ("replay-fuzz" + std::to_string(i) + "-time1.vexoReplay");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTraces();
    const auto root = fs::temp_directory_path() / ("vexo-fuzz-replay-list-" + std::to_string(::getpid()));
    platform::Assets::setBaseFolder(root);
    // The replays folder is relative to the working folder: the fuzzer's own, not the checkout.
    fs::create_directories(root);
    fs::current_path(root);
    const auto folder = game::Replay::folder();
    fs::create_directories(folder / "subfolder.vexoReplay");
    std::ofstream(root / "outside.vexoReplay") << R"({"songName":"Bopeebo","songDiff":2})";
    std::error_code ignored;
    fs::create_symlink(root / "outside.vexoReplay", folder / "link-out-time1.vexoReplay", ignored);
    fs::create_symlink(fileOf(0), folder / "link-in-time1.vexoReplay", ignored);
    fs::create_symlink("/dev/zero", folder / "link-zero-time1.vexoReplay", ignored);
    ::mkfifo((folder / "fifo-time1.vexoReplay").c_str(), 0600);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < kMostFiles; ++i) {
        std::error_code ignored;
        fs::remove(fileOf(i), ignored);
        if (rest.data() == nullptr) continue;
        const auto cut = std::min(rest.find('\0'), rest.size());
        std::ofstream(fileOf(i), std::ios::binary).write(rest.data(), static_cast<std::streamsize>(cut));
        rest = cut < rest.size() ? rest.substr(cut + 1) : std::string_view();
    }
    for (const auto& entry : game::readReplayList(game::Replay::folder()))
        (void)game::Replay::LoadReplay(entry.fileName)->replay.get("songNotes").size();
    return 0;
}
