/*
 * Adds the player's own animation follow-ups to the singer's update: timing how long a sing pose
 * lasts, leaving a finished miss and looping after the first death. They run before the base
 * update and are skipped in debug mode.
 */
#include "sourceQRV/characters/Boyfriend.h"

#include <utility>

namespace game {

namespace {

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool currentFinished(const vx::VxAnimationController& controller) {
    const auto& current = controller.get_curAnim();
    return current && current->finished;
}

}  // namespace

Boyfriend::Boyfriend(double x, double y, std::string name) : Character(x, y, std::move(name), true) {}

void Boyfriend::update(double elapsed) {
    if (!debugMode) {
        if (currentAnimName().rfind("sing", 0) == 0)
            holdTimer += elapsed;
        else
            holdTimer = 0;
        if (endsWith(currentAnimName(), "miss") && currentFinished(*animation)) playAnim("idle", true, false, 10);
        // Once deathLoop is current this test fails, so the loop is started just once.
        if (currentAnimName() == "firstDeath" && currentFinished(*animation)) playAnim("deathLoop");
    }
    Character::update(elapsed);
}

}  // namespace game
