#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/VxState.h"
#include "sourceQRV/beat/MusicBeatState.h"

namespace game {

// A plain screen that shows its title and, on ESCAPE, switches to the screen its
// `back` builds (none: the key does nothing), so a player is never stuck on it.
class NamedScreen : public MusicBeatState {
public:
    using Target = std::function<std::shared_ptr<vx::VxState>()>;

    NamedScreen(std::string title, Target back);

    void create() override;
    void update(double elapsed) override;

private:
    std::string title_;
    Target back_;
};

}  // namespace game
