/*
 * Holds the one current game root in a function-local static, made on first use.
 */
#include "sourceQRV/data/GameRoot.h"

namespace game {

namespace {

std::shared_ptr<GameRoot>& slot() {
    static std::shared_ptr<GameRoot> root = std::make_shared<GameRoot>();
    return root;
}

}  // namespace

GameRoot& GameRoot::current() { return *slot(); }

// A null root installs a fresh default, so current always has an object to return.
void GameRoot::install(std::shared_ptr<GameRoot> root) { slot() = root ? std::move(root) : std::make_shared<GameRoot>(); }

void GameRoot::reset() {
    slot() = std::make_shared<GameRoot>();
    watermarks = true;
}

}  // namespace game
