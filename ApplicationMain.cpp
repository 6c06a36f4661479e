// Process entry: reads the command line, opens the application and runs it.
// Anything thrown that nothing else handles ends in the "Error" box and status 255.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ManifestResources.h"

#include "engine/core/Trace.h"
#include "engine/game/GameTeardown.h"
#include "engine/game/VxGameLaunch.h"
#include "engine/system/VxPreloader.h"
#include "platform/app/Application.h"
#include "platform/app/DisplayPreloader.h"
#include "platform/app/HarnessHooks.h"
#include "platform/app/HeadlessRun.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/LibraryPreloader.h"
#include "platform/app/MessageBox.h"
#include "platform/app/QuitSignal.h"
#include "platform/app/WindowArguments.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/files/WorkingFolder.h"
#include "platform/gl/GlRenderer.h"
#include "platform/runtime/FreedMemory.h"
#include "platform/store/StorageRoot.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/PlayerData.h"
#include "sourceQRV/main/Main.h"
#include "sourceQRV/main/NamedClasses.h"
#include "sourceQRV/main/ShownTexts.h"
#include "sourceQRV/replay/Replay.h"
#include "video/webm/VideoLog.h"

extern "C" const std::uint8_t vexo_embedded_table[];
extern "C" const std::uint8_t vexo_embedded_table_end[];

namespace {

constexpr int kFatalExitStatus = 255;  // exit code -1
constexpr const char* kWindowIcon = "assets/images/vexo-icon.png";

// Runs once, when the libraries are loaded: the game root goes on the stage and sets
// the game up there (a missing probe video throws: start-up ends on the fatal path).
// The platform then sends "resize" and, in full screen, "fullScreen".
void startGame(platform::Stage& stage) {
    game::registerNamedClasses();
    platform::harnessHooks().currentScreen = vx::currentScreenName;
    platform::harnessHooks().shownTexts = [&stage] { return game::shownTexts(stage); };
    video::videoLogSink() = [](const std::string& line, const char* file, unsigned lineNumber) {
        vx::trace(line, file, lineNumber);
    };
    game::Main::main(stage);
}

// Paths on the command line are taken from where the game was started, before the
// working folder becomes the executable's.
void makePathsAbsolute(platform::LaunchOptions& options) {
    const auto absolute = [](std::string& path) {
        if (!path.empty()) path = std::filesystem::absolute(path).string();
    };
    absolute(options.keysFile);
    absolute(options.saveDir);
    absolute(options.memoryLog);
    absolute(options.textLog);
    absolute(options.frameLog);
    for (auto& shot : options.screenshots) absolute(shot.path);
}

// The modding guide: the installed copy beside the game's folder, else the one in the sources.
std::string moddingGuide(const std::filesystem::path& gameFolder) {
    const auto installed = (gameFolder / "../../share/doc/vexo/MODDING.md").lexically_normal();
    std::error_code error;
    if (std::filesystem::is_regular_file(installed, error)) return installed.string();
    const std::filesystem::path sources = VEXO_SOURCE_DIR "/docs/MODDING.md";
    if (std::filesystem::is_regular_file(sources, error)) return sources.string();
    return "docs/MODDING.md of the game's sources";
}

// Where the game keeps what a player writes or adds, for --help.
void printLocations(std::ostream& out) {
    const auto folder = platform::files::executableFolder().value_or(std::filesystem::current_path());
    const auto mods = std::filesystem::path(game::Paths::MODS_FOLDER) / game::Paths::INTRO_MOD;
    out << "Files:\n"
        << "  save store  " << platform::storageRoot().string() << " (--save-dir or VEXO_SAVE_DIR move it)\n"
        << "  replays     " << (folder / game::Replay::folder()).lexically_normal().string() << "\n"
        << "              " << game::inPlayerData(game::Replay::folder()).string()
        << " (where the game folder cannot be written; offset markers likewise)\n"
        << "  mods        " << (folder / mods).string() << " and " << game::inPlayerData(mods).string()
        << " (files there replace the assets of the same path)\n"
        << "  modding     " << moddingGuide(folder) << "\n";
}

int run(platform::LaunchOptions options) {
    makePathsAbsolute(options);
    platform::files::useExecutableFolder();
    ManifestResources::init(platform::Dynamic(), std::span(vexo_embedded_table, vexo_embedded_table_end));
    platform::HeadlessPlan plan{options.frames,           options.untilScreen, {},
                                options.screenshots,      options.memoryLog,   options.textLog,
                                options.renderEveryFrame, options.frameLog};
    if (!options.keysFile.empty()) {
        plan.keys = platform::loadKeyScript(options.keysFile);
        if (!plan.keys.ok()) {
            std::cerr << "vexo: " << plan.keys.error << "\n";
            return platform::kUsageExitStatus;
        }
    }
    platform::applyLaunchSettings(options);
    platform::catchQuitSignals();

    platform::WindowAttributes attrs;
    platform::applyWindowArguments(attrs, options.windowArguments, std::cerr);
    const auto mode = options.headless ? platform::Application::Mode::Headless : platform::Application::Mode::Windowed;
    auto app = platform::Application::create(platform::gameMetadata(), attrs, mode);
    const vx::GameTeardown teardown;
    if (app->hasWindow()) {
        auto renderer = std::make_shared<platform::GlRenderer>();
        renderer->setBackground(static_cast<uint32_t>(attrs.context.background));
        app->setRenderer(renderer);
        if (auto icon = platform::Assets::getBitmapData(kWindowIcon)) app->setWindowIcon(*icon);
    }
    app->setStartHandler(startGame);

    // The preloader is shown while the libraries load; the game starts once both are done.
    app->holdStart();
    platform::DisplayPreloader display(app->stage(), vx::VxPreloader::make());
    platform::LibraryPreloader libraries(app->mainThreadQueue());
    libraries.onProgress = [&display](double loaded, double total) { display.update(loaded, total); };
    libraries.onComplete = [&display] { display.start(); };
    display.onComplete = [&app] { app->start(); };
    for (const auto& library : ManifestResources::preloadLibraries) libraries.addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) libraries.addLibraryName(name);
    libraries.load();
    // Headless frames come out the same on every run: the libraries are in before the first.
    if (options.headless) libraries.waitUntilRead();

    const int status = options.headless ? platform::runHeadless(*app, plan, std::cerr) : app->exec();
    platform::exitReached();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    platform::keepFreedMemoryReachable();
    const platform::LaunchParse parsed = platform::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "vexo: " << parsed.error << "\n" << platform::launchUsage();
        return platform::kUsageExitStatus;
    }
    if (parsed.options.help) {
        platform::LaunchOptions options = parsed.options;
        makePathsAbsolute(options);
        platform::applyLaunchSettings(options);
        std::cout << platform::launchUsage();
        printLocations(std::cout);
        return 0;
    }
    if (parsed.options.version) {
        const platform::AppMetadata metadata = platform::gameMetadata();
        std::cout << metadata.get("name") << " " << metadata.get("version") << " (build " << metadata.get("build")
                  << ")\n";
        return 0;
    }
    try {
        return run(parsed.options);
    } catch (const std::exception& e) {
        platform::showFatalError(e.what());
    } catch (...) {
        platform::showFatalError("Unknown error");
    }
    return kFatalExitStatus;
}
