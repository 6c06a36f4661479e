#pragma once
#include <memory>

#include "sourceQRV/main/Main.h"

namespace game {

// The game root made by name by a host that hands it its display container: it puts
// itself there first, so it sets the game up at once, then announces "addedToStage".
class DocumentClass : public Main {
public:
    std::string className() const override { return "DocumentClass"; }

    static std::shared_ptr<DocumentClass> create(platform::DisplayObjectContainer& current);
    // Registers "DocumentClass" for creation by name; the one argument is the container.
    static void registerClass();
};

}  // namespace game
