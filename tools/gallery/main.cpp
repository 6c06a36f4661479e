// vexo-gallery <asset tree> <output folder>: a contact sheet of every character atlas,
// a sheet of every roster character's poses and a picture of every stage, drawn by the
// engine offscreen, as PNG files.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/graphics/BitmapCache.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/Png.h"
#include "sourceQRV/characters/CharacterRoster.h"
#include "tools/gallery/CharacterPoses.h"
#include "tools/gallery/ContactSheet.h"
#include "tools/gallery/StageScenes.h"

namespace fs = std::filesystem;

namespace {

// Turns a failed write into a false return, so one unwritable file costs its own picture and main
// carries on with the next.
bool save(const platform::BitmapData& picture, const fs::path& file) {
    try {
        platform::savePng(picture, file.string());
        std::printf("  wrote %s (%dx%d)\n", file.string().c_str(), picture.width(), picture.height());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexo-gallery: cannot write %s: %s\n", file.string().c_str(), e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vexo-gallery <asset tree (the build's bin/)> <output folder>\n");
        return 1;
    }
    fs::path tree = argv[1], out = argv[2];
    std::error_code ec;
    // With an error_code the lookup answers false on failure instead of throwing, so a mistyped
    // path ends in the message below.
    if (!fs::is_directory(tree / "assets", ec)) {
        std::fprintf(stderr, "vexo-gallery: no asset tree at %s (expected %s; build the vexo_assets target first)\n",
                     tree.string().c_str(), (tree / "assets").string().c_str());
        return 1;
    }
    // The outcome of the creation is not examined; the folder test after it decides, so a folder
    // that already exists is accepted.
    fs::create_directories(out, ec);
    if (!fs::is_directory(out, ec)) {
        std::fprintf(stderr, "vexo-gallery: cannot create the output folder %s\n", out.string().c_str());
        return 1;
    }
    // Set before any drawing, because the pose and stage calls below are not handed the tree.
    platform::Assets::setBaseFolder(tree);

    // Counts whole pictures and single stage layers alike, so it can exceed the number of files
    // that were not written.
    int failures = 0;
    {
        // One canvas serves all three passes. The enclosing block ends its life before the summary
        // is printed.
        gallery::OffscreenCanvas canvas(gallery::kSheetWidth, gallery::kGameHeight);
        if (!canvas.ok()) {
            std::fprintf(stderr, "vexo-gallery: no offscreen GL 3.3 context: %s\n", canvas.error().c_str());
            return 1;
        }
        auto characters = gallery::findCharacterAtlases(tree);
        std::printf("%zu character atlases\n", characters.size());
        for (const auto& character : characters) {
            std::printf("%s\n", character.atlas.base.c_str());
            std::string error;
            auto sheet = gallery::drawContactSheet(canvas, character.atlas, error);
            if (!sheet) std::fprintf(stderr, "vexo-gallery: %s: %s\n", character.name.c_str(), error.c_str());
            // A null sheet stops at the first test, so it is never dereferenced, and a picture
            // that fails either to draw or to save counts once.
            if (!sheet || !save(*sheet, out / (character.name + ".png"))) ++failures;
            // Emptied after each picture so that cached bitmaps do not pile up over the whole run.
            vx::BitmapCache::instance().clearCache();
        }
        auto names = game::rosterNames();
        std::printf("%zu roster characters\n", names.size());
        for (const auto& name : names) {
            std::printf("poses of %s\n", name.c_str());
            std::string error;
            auto poses = gallery::drawCharacterPoses(canvas, name, error);
            if (!poses) std::fprintf(stderr, "vexo-gallery: %s: %s\n", name.c_str(), error.c_str());
            // The prefix keeps a pose sheet from overwriting the contact sheet of a character with
            // the same name in the same folder.
            if (!poses || !save(*poses, out / ("pose-" + name + ".png"))) ++failures;
            vx::BitmapCache::instance().clearCache();
        }
        std::printf("%zu stages\n", gallery::stageScenes().size());
        for (const auto& scene : gallery::stageScenes()) {
            std::printf("stage %s\n", scene.name.c_str());
            std::vector<std::string> warnings;
            auto picture = gallery::drawStage(canvas, scene, warnings);
            for (const auto& warning : warnings) std::fprintf(stderr, "vexo-gallery: %s\n", warning.c_str());
            // A stage drawn with two layers missing adds 2 here and is still saved; if its picture
            // is null or cannot be written, the next line adds one more.
            failures += int(warnings.size());
            if (!picture || !save(*picture, out / ("stage-" + scene.name + ".png"))) ++failures;
            vx::BitmapCache::instance().clearCache();
        }
    }
    if (failures) std::fprintf(stderr, "vexo-gallery: %d picture(s) or layer(s) left out\n", failures);
    std::printf("done: pictures in %s\n", out.string().c_str());
    // Left-out pictures are reported on stderr but do not change the exit status; 1 is returned
    // for bad arguments, folders or a failed canvas.
    return 0;
}
