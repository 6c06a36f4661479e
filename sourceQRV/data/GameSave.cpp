#include "sourceQRV/data/GameSave.h"

#include <memory>

#include "engine/core/VxG.h"
#include "engine/save/VxSave.h"

namespace game {

namespace {

struct Bound {
    platform::Dynamic data = platform::Dynamic::record();
    GameSave::FlushFunction flush;
};

Bound& bound() {
    static Bound b;
    return b;
}

}  // namespace

void GameSave::bind(platform::Dynamic data, FlushFunction flush) {
    bound().data = data.hasMembers() ? std::move(data) : platform::Dynamic::record();
    bound().flush = std::move(flush);
}

void GameSave::bindEngineSave() {
    std::weak_ptr<vx::VxSave> store = vx::VxG::save;
    bind(vx::VxG::save ? vx::VxG::save->data : nullptr, [store] {
        auto save = store.lock();
        return save && save->flush();
    });
}

platform::Dynamic GameSave::data() { return bound().data; }

bool GameSave::flush() { return bound().flush ? bound().flush() : false; }

platform::Dynamic GameSave::get(std::string_view key) { return bound().data.get(key); }

void GameSave::set(const std::string& key, platform::Dynamic value) { bound().data.set(key, std::move(value)); }

void GameSave::reset() { bound() = Bound{}; }

}  // namespace game
