#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/bitmap/Png.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {

// The song's script host as the script library made it (the song screen sees only its
// ScriptHost side).
inline std::shared_ptr<ModchartState> scriptHost() {
    return std::dynamic_pointer_cast<ModchartState>(PlayState::luaModchart);
}

// A pack song with a script beside it: the script and its images sit in a mod folder
// laid over the asset tree, so the pack itself is never touched.
class ModchartTest : public PlayTest {
protected:
    static constexpr const char* kSong = "Bopeebo";

    fs::path tree() const { return scratch.root / "tree"; }
    fs::path songFolder() const { return tree() / "mods" / "script" / "data" / "bopeebo"; }

    static std::string fixture(const std::string& name) {
        std::ifstream in(fs::path(VEXO_MODCHART_FIXTURES) / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Puts `script` beside the song: the asset tree is read through links from a
    // scratch tree that also holds the mod folder.
    void useScript(const std::string& script) {
        fs::create_directories(songFolder());
        for (const auto& entry : fs::directory_iterator(VEXO_ASSET_TREE))
            if (!fs::exists(tree() / entry.path().filename()))
                fs::create_directory_symlink(entry.path(), tree() / entry.path().filename());
        platform::Assets::setBaseFolder(tree());
        std::ofstream(songFolder() / "modchart.lua") << script;
        platform::Assets::setModOverlay("mods", {"script"});
    }
    // A plain PNG of the given size beside the song.
    void addImage(const std::string& name, int width, int height) {
        fs::create_directories(songFolder());
        const auto bytes = platform::encodePng(platform::BitmapData(width, height, true, 0xFF3366CC));
        std::ofstream(songFolder() / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Starts the song (botplay, so nothing is missed) with the script of `fixtureName`.
    void startWith(const std::string& fixtureName) {
        useScript(fixture(fixtureName));
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(kSong, 2), settings);
    }
    // Runs until the song plays (the script's "update" hook runs from then on).
    void runIntoSong(double ms = 2000) { ASSERT_TRUE(runToSongTime(ms)); }

    platform::Dynamic var(const std::string& name, const std::string& type = "string") const {
        return PlayState::luaModchart ? PlayState::luaModchart->getVar(name, type) : platform::Dynamic();
    }
    bool traced(const std::string& part) const {
        for (const auto& line : traces)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace game::test
