/*
 * Shows a centred title and leaves through a caller-supplied function.
 */
#include "sourceQRV/menus/NamedScreen.h"

#include <utility>

#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/text/VxText.h"

namespace game {

NamedScreen::NamedScreen(std::string title, Target back) : title_(std::move(title)), back_(std::move(back)) {}

void NamedScreen::create() {
    auto label = vx::VxSprite::create<vx::VxText>(0, 0, vx::VxG::width, title_, 32);
    label->setFormat(std::nullopt, 32, 0xFFFFFFFF, "center");
    label->screenCenter(vx::VxAxes::Y);
    add(label);
    MusicBeatState::create();
}

void NamedScreen::update(double elapsed) {
    MusicBeatState::update(elapsed);
    // The next screen is built only when ESCAPE is pressed; an empty back_ is tested first, since
    // calling an empty std::function throws.
    if (back_ && vx::VxG::keys && vx::VxG::keys->justPressed.get_ESCAPE()) vx::VxG::switchState(back_());
}

}  // namespace game
