/*
 * Keeps one process-wide binding of settings data, flush function and file name, with a layer of
 * overrides above the data. bind replaces the whole binding, get looks in the overrides first, and
 * set writes to the data beneath them.
 */
#include "sourceQRV/data/GameSave.h"

#include <map>
#include <memory>

#include "engine/core/VxG.h"
#include "engine/save/VxSave.h"

namespace game {

namespace {

struct Bound {
    platform::Dynamic data = platform::Dynamic::record();
    GameSave::FlushFunction flush;
    std::string file;
    std::map<std::string, platform::Dynamic, std::less<>> overrides;
};

Bound& bound() {
    static Bound b;
    return b;
}

}  // namespace

void GameSave::bind(platform::Dynamic data, FlushFunction flush, std::string file) {
    bound().data = data.hasMembers() ? std::move(data) : platform::Dynamic::record();
    bound().flush = std::move(flush);
    bound().file = std::move(file);
    // Overrides do not carry over to the newly bound data.
    bound().overrides.clear();
}

void GameSave::bindEngineSave() {
    // The flush holds the store weakly, so this binding does not keep it alive; once the store is
    // gone, flush returns false.
    std::weak_ptr<vx::VxSave> store = vx::VxG::save;
    bind(
        vx::VxG::save ? vx::VxG::save->data : nullptr,
        [store] {
            auto save = store.lock();
            return save && save->flush();
        },
        vx::VxG::save ? vx::VxG::save->file().string() : "");
}

platform::Dynamic GameSave::data() { return bound().data; }

std::string GameSave::source() { return bound().file.empty() ? "the save store" : "the save store " + bound().file; }

bool GameSave::flush() { return bound().flush ? bound().flush() : false; }

platform::Dynamic GameSave::get(std::string_view key) {
    auto found = bound().overrides.find(key);
    // An override wins even when its value is null, so it can also make a stored key read as
    // absent.
    return found != bound().overrides.end() ? found->second : bound().data.get(key);
}

void GameSave::setOverride(const std::string& key, platform::Dynamic value) {
    bound().overrides[key] = std::move(value);
}

void GameSave::clearOverride(const std::string& key) { bound().overrides.erase(key); }

// While a key is overridden, get goes on returning the override and not the value set here.
void GameSave::set(const std::string& key, platform::Dynamic value) { bound().data.set(key, std::move(value)); }

void GameSave::reset() { bound() = Bound{}; }

}  // namespace game
