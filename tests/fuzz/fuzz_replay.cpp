// Replay files, loaded from the replays folder of a temporary asset tree.
#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "sourceQRV/replay/Replay.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
const char* kName = "replay-fuzz-time0.vexoReplay";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTraces();
    auto root = std::filesystem::temp_directory_path() / ("vexo-fuzz-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets" / "replays");
    platform::Assets::setBaseFolder(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    {
        // The inner block closes the stream, so the bytes are flushed before LoadReplay opens the
        // file by name; trunc keeps a shorter input from leaving the tail of the previous one.
        std::ofstream file(game::Replay::folder() / kName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Nothing is caught here, so an exception that escapes the load ends the run as a finding.
    auto replay = game::Replay::LoadReplay(kName);
    (void)replay->replay.get("songNotes").size();
    return 0;
}
