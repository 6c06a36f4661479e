/*
 * Prepares the assets of the coming song and then goes on to the given screen. The statics do this
 * without showing a screen: they set the asset level, stop the music if asked and start a prefetch
 * when the target is a PlayState. As a screen, create() opens a join, each load that is needed
 * adds a signal to it and fires that signal when done, and a timer holds one more. The last signal
 * to fire runs onLoad(), which makes the switch.
 */
#include "sourceQRV/play/LoadingState.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "platform/assets/Assets.h"
#include "platform/files/Files.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/characters/TitleSprites.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/SongPrefetch.h"

namespace game {

using vx::VxG;

namespace {

const std::string kSongsLibrary = "songs";

std::string quoted(const std::string& id) { return "\"" + id + "\""; }

// Where the manifest of `library` is read from: the platform's recorded path, else the
// name itself (a ".bundle" folder holds "library.json").
std::filesystem::path manifestPath(const std::string& library) {
    const auto& paths = platform::Assets::libraryPaths();
    if (auto it = paths.find(library); it != paths.end()) return it->second;
    if (library.ends_with(".bundle")) return std::filesystem::path(library) / "library.json";
    return library;
}

}  // namespace

LoadingState::LoadingState(std::shared_ptr<vx::VxState> target, bool stopMusic)
    : target(std::move(target)), stopMusic(stopMusic) {}

std::shared_ptr<vx::VxState> LoadingState::getNextState(std::shared_ptr<vx::VxState> target, bool stopMusic) {
    Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
    if (stopMusic && VxG::sound && VxG::sound->music) VxG::sound->music->stop();
    // A target of another class, or a null one, fails the cast and starts no prefetch.
    if (std::dynamic_pointer_cast<PlayState>(target)) prefetchSong();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<vx::VxState> target, bool stopMusic) {
    VxG::switchState(getNextState(std::move(target), stopMusic));
}

std::string LoadingState::getSongPath() { return Paths::inst(PlayState::SONG ? PlayState::SONG->song() : ""); }

std::string LoadingState::getVocalPath() { return Paths::voices(PlayState::SONG ? PlayState::SONG->song() : ""); }

void LoadingState::create() {
    // No base create: the screen fades its camera in itself, without the screens' transition.
    buildScene();
    callbacks = MultiCallback::alloc([this] { onLoad(); });
    // Has to be added before the loads. They run one after another and fire at once, so without
    // this pending signal the count would reach 0 after the first load and onLoad() would run
    // early, then again after later ones.
    auto introComplete = callbacks->add("introComplete");
    try {
        // Comes first because the song paths start with "songs:" and so need that library
        // registered.
        initSongsManifest();
        startLoads();
    } catch (const std::exception& error) {
        // What did not load is missing in the next screen; the screen still goes on.
        vx::trace(std::string("Loading: ") + error.what());
    }
    if (VxG::camera) VxG::camera->fade(VxG::camera->bgColor, 0.5, true);
    auto timer = std::make_shared<vx::VxTimer>();
    // The 0.5 covers the fade above, so with MIN_TIME at 1.0 the screen lasts 1.5 seconds. The
    // timer holds only the signal, not the join, and so does nothing once destroy() has dropped
    // the join.
    timer->start(0.5 + MIN_TIME, [introComplete](vx::VxTimer&) { introComplete(); });
}

void LoadingState::buildScene() {
    logo = makeTitleLogo();
    gfDance = makeTitleDancer();
    // The dancer is added first so that the logo is drawn over her.
    add(gfDance);
    add(logo);
}

void LoadingState::startLoads() {
    checkLoadSong(getSongPath());
    if (PlayState::SONG && PlayState::SONG->needsVoices()) checkLoadSong(getVocalPath());
    checkLibrary("shared");
    // storyWeek 3 loads "week3"; 0 or a negative week loads "tutorial".
    checkLibrary(PlayState::storyWeek > 0 ? "week" + std::to_string(PlayState::storyWeek) : "tutorial");
}

void LoadingState::checkLibrary(const std::string& library) {
    const bool loaded = platform::Assets::getLibrary(library) != nullptr;
    vx::trace("hasLibrary(" + library + "): " + (loaded ? "true" : "false"));
    if (loaded) return;
    // Thrown before a signal is added: one left pending would keep the count above 0 and onLoad()
    // would never run. The exception ends in create(), and the loads after this one are skipped.
    if (!platform::Assets::libraryPaths().contains(library)) throw std::runtime_error("Missing library: " + library);
    auto done = callbacks->add("library:" + library);
    std::string error;
    // A failed load is only traced. The signal below fires either way, so the screen can still
    // finish.
    if (!platform::Assets::loadLibrary(library, &error)) vx::trace("Loading: " + error);
    done();
}

void LoadingState::checkLoadSong(const std::string& path) {
    // A cached sound adds no signal, as there is nothing to wait for.
    if (platform::Assets::hasCachedSound(path)) return;
    auto done = callbacks->add("song:" + path);
    // The sound stays in the platform's cache for the song screen.
    platform::Assets::getSound(path);
    done();
}

std::shared_ptr<platform::AssetLibrary> LoadingState::initSongsManifest() {
    if (auto loaded = platform::Assets::getLibrary(kSongsLibrary)) return loaded;
    const std::filesystem::path path = manifestPath(kSongsLibrary);
    const auto text = platform::files::readText(path, nullptr, platform::files::Links::follow,
                                                platform::AssetLibrary::kMaxManifestBytes);
    if (!text) throw std::runtime_error("There is no asset library with an ID of " + quoted(kSongsLibrary));
    try {
        // The parsed value is dropped. This pass only gives malformed JSON its own message, apart
        // from a manifest that fromManifest() turns down.
        platform::parseJson(*text);
    } catch (const platform::JsonError&) {
        throw std::runtime_error("Cannot parse asset manifest for library " + quoted(kSongsLibrary));
    }
    std::vector<std::string> skipped;
    auto library = platform::AssetLibrary::fromManifest(kSongsLibrary, *text, nullptr, &skipped);
    if (!library) throw std::runtime_error("Cannot open library " + quoted(kSongsLibrary));
    for (const auto& entry : skipped) vx::trace("Loading: skipped an entry of the songs manifest: " + entry);
    platform::Assets::registerLibrary(library);
    return library;
}

void LoadingState::onLoad() {
    if (stopMusic && VxG::sound && VxG::sound->music) VxG::sound->music->stop();
    VxG::switchState(target);
}

void LoadingState::beatHit() {
    MusicBeatState::beatHit();
    logo->animation->play("bump");
    // Flipped before it is read: the first beat makes it true and plays "danceRight", the second
    // plays "danceLeft".
    danceLeft = !danceLeft;
    gfDance->animation->play(danceLeft ? "danceRight" : "danceLeft");
}

void LoadingState::destroy() {
    MusicBeatState::destroy();
    // Signals hold the join weakly, so once it is released here a timer still running cannot
    // switch screens.
    callbacks = nullptr;
}

}  // namespace game
