// vexo-songshots <output folder> [stage ...]: a screenshot of the song screen on every
// stage (or the named ones), mid-song with the singers and the heads-up display, in
// upscroll and downscroll. Each shot is one headless run of the real screen in a child
// process, over the asset tree next to this program; botplay plays the notes.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "ManifestResources.h"
#include "engine/game/VxGameLaunch.h"
#include "platform/app/Application.h"
#include "platform/app/HarnessHooks.h"
#include "platform/app/HeadlessRun.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/Metadata.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/files/WorkingFolder.h"
#include "platform/gl/GlRenderer.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/main/NamedClasses.h"
#include "sourceQRV/play/PlayState.h"
#include "tools/gallery/SongShots.h"

extern "C" const std::uint8_t vexo_embedded_table[];
extern "C" const std::uint8_t vexo_embedded_table_end[];

namespace fs = std::filesystem;

namespace {

// Twelve seconds at 60 frames per second: the countdown is over and notes are flowing.
constexpr int kShotFrame = 720;

void startSong(platform::Stage& stage, const gallery::SongShot& shot, bool downscroll) {
    for (const auto& name : ManifestResources::preloadLibraryNames) {
        std::string error;
        if (!platform::Assets::loadLibrary(name, &error))
            std::cerr << "Asset library " << name << ": " << error << "\n";
    }
    game::registerNamedClasses();
    game::VexoEngineData::initSave();
    game::GameSave::set("botplay", true);
    game::GameSave::set("downscroll", downscroll);
    game::GameSave::set("distractions", true);
    game::PlayState::SONG = std::make_shared<game::ChartSong>(game::Song::loadFromJson(shot.song, shot.song));
    if (game::PlayState::SONG->stage() != shot.stage)
        throw std::runtime_error("the chart of " + shot.song + " plays on " + game::PlayState::SONG->stage());
    game::PlayState::isStoryMode = false;
    game::PlayState::storyWeek = shot.week;
    game::PlayState::storyDifficulty = 2;
    game::Paths::setCurrentLevel("week" + std::to_string(shot.week));
    vx::VxGameConfig config;
    config.initialState = [] { return std::make_shared<game::PlayState>(); };
    config.seed = platform::harnessHooks().seed;
    vx::startGame(stage, stage, config);
}

// One headless run that writes `file` at the shot frame; its exit status.
int runShot(const gallery::SongShot& shot, bool downscroll, const fs::path& file, const fs::path& saveDir) {
    platform::files::useExecutableFolder();
    ManifestResources::init(platform::Dynamic(), std::span(vexo_embedded_table, vexo_embedded_table_end));
    platform::LaunchOptions options;
    options.headless = true;
    options.saveDir = saveDir.string();
    options.seed = 42;
    platform::applyLaunchSettings(options);
    auto app = platform::Application::create(platform::gameMetadata(), platform::WindowAttributes(),
                                             platform::Application::Mode::Headless);
    if (app->hasWindow()) app->setRenderer(std::make_shared<platform::GlRenderer>());
    app->setStartHandler([&](platform::Stage& stage) { startSong(stage, shot, downscroll); });
    // Filled field by field: GCC 12 at -O3 wrongly thinks a braced plan leaves the key
    // script's error text uninitialized.
    platform::HeadlessPlan plan;
    plan.frames = kShotFrame;
    plan.screenshots.push_back({kShotFrame, file.string()});
    return platform::runHeadless(*app, plan, std::cerr);
}

// The shot in a child process, so every run starts from a fresh engine.
bool shootInChild(const gallery::SongShot& shot, bool downscroll, const fs::path& file, const fs::path& saveDir) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        int status = 1;
        try {
            status = runShot(shot, downscroll, file, saveDir);
        } catch (const std::exception& e) {
            std::cerr << "vexo-songshots: " << shot.stage << ": " << e.what() << "\n";
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vexo-songshots <output folder> [stage ...]\n");
        return 1;
    }
    const fs::path out = fs::absolute(argv[1]);
    const std::vector<std::string> only(argv + 2, argv + argc);
    std::error_code ec;
    fs::create_directories(out / "save", ec);
    if (!fs::is_directory(out, ec)) {
        std::fprintf(stderr, "vexo-songshots: cannot create the output folder %s\n", out.string().c_str());
        return 1;
    }
    int failures = 0;
    for (const auto& shot : gallery::songShots()) {
        if (!only.empty() && std::find(only.begin(), only.end(), shot.stage) == only.end()) continue;
        for (bool downscroll : {false, true}) {
            const fs::path file = out / gallery::songShotFileName(shot, downscroll);
            const bool ok = shootInChild(shot, downscroll, file, out / "save");
            std::printf("%s %s\n", ok ? "  wrote" : "  FAILED", file.string().c_str());
            failures += ok ? 0 : 1;
        }
    }
    if (failures) std::fprintf(stderr, "vexo-songshots: %d screenshot(s) failed\n", failures);
    return failures ? 1 : 0;
}
