// vexo-assetgen <output folder>: writes the game's asset tree under <output folder>/assets.
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/Pack.h"

// Runs the generator steps in a fixed order on one Pack and reports how many files each added. The
// exit status is 2 for a wrong argument count, 1 when a step throws and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexo-assetgen <output folder>\n");
        return 2;
    }
    using Step = std::pair<const char*, void (*)(assetgen::Pack&)>;
    // Table order is run order, so a step can build on what the rows above it left in the pack.
    const Step steps[] = {
        {"engine built-ins", assetgen::generateEngineBuiltins},
        {"fonts", assetgen::generateFonts},
        {"text lists", assetgen::generateTextLists},
        {"menus", assetgen::generateMenus},
        {"notes and HUD", assetgen::generateNotesAndHud},
        {"characters", assetgen::generateCharacters},
        {"stages", assetgen::generateStages},
        {"dialogue", assetgen::generateDialogue},
        {"music and sounds", assetgen::generateMusicAndSounds},
        {"songs", assetgen::generateSongs},
        {"videos", assetgen::generateVideos},
        {"icon", assetgen::generateAppIcon},
        {"manifests", assetgen::generateManifests},
        {"flash frames", assetgen::generateFlashList},
    };
    assetgen::Pack pack(argv[1]);
    const auto start = std::chrono::steady_clock::now();
    try {
        for (const auto& [name, run] : steps) {
            // The pack's list spans the whole run, so a step's own count is the growth: 40 before
            // and 52 after prints 12.
            const auto before = pack.written().size();
            run(pack);
            std::printf("assetgen: %-18s %4zu files\n", name, pack.written().size() - before);
            // Flushing shows the line at once, even when stdout is a pipe.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        // The first exception ends the run: later steps are skipped and no summary is printed.
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files (%d changed) in %.1f s\n", pack.written().size(), pack.changedCount(), seconds);
    return 0;
}
