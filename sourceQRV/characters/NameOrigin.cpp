/*
 * Keeps the current origin in one program-wide text; each object saves the outer one and restores
 * it, so lifetimes must nest.
 */
#include "sourceQRV/characters/NameOrigin.h"

#include <utility>

namespace game {

namespace {
std::string& current() {
    static std::string who;
    return who;
}
}  // namespace

NameOrigin::NameOrigin(std::string who) : previous_(std::exchange(current(), std::move(who))) {}

NameOrigin::~NameOrigin() { current() = std::move(previous_); }

std::string NameOrigin::said() { return current().empty() ? "" : " (named by " + current() + ")"; }

}  // namespace game
