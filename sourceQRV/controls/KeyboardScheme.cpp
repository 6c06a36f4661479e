/*
 * Gives a keyboard scheme its printed name and its table of keys. Both are chosen by the kind, and
 * the wasd flag counts only for Duo. Controls::setKeyboardScheme walks the table and binds each
 * key in it.
 */
#include "sourceQRV/controls/KeyboardScheme.h"

#include "engine/core/VxKey.h"

namespace game {

using vx::VxKey;

std::string KeyboardScheme::toString() const {
    switch (kind_) {
        case Kind::Solo:
            return "Solo";
        case Kind::Duo:
            return wasd_ ? "Duo(true)" : "Duo(false)";
        case Kind::None:
            return "None";
        case Kind::Custom:
            return "Custom";
    }
    return "None";
}

const KeyboardScheme::Layout& KeyboardScheme::layout() const {
    // The tables are static, so the returned reference stays valid after the call. One key may
    // serve several controls: ENTER is under both ACCEPT and PAUSE here.
    static const Layout solo = {
        {Control::UP, {VxKey::J, VxKey::UP}},
        {Control::DOWN, {VxKey::F, VxKey::DOWN}},
        {Control::LEFT, {VxKey::D, VxKey::LEFT}},
        {Control::RIGHT, {VxKey::K, VxKey::RIGHT}},
        {Control::ACCEPT, {VxKey::Z, VxKey::SPACE, VxKey::ENTER}},
        {Control::BACK, {VxKey::BACKSPACE, VxKey::ESCAPE}},
        {Control::PAUSE, {VxKey::P, VxKey::ENTER, VxKey::ESCAPE}},
        {Control::RESET, {VxKey::R}},
    };
    // No pause key in this layout.
    static const Layout duoWasd = {
        {Control::UP, {VxKey::W, VxKey::UP}},
        {Control::DOWN, {VxKey::S, VxKey::DOWN}},
        {Control::LEFT, {VxKey::A, VxKey::LEFT}},
        {Control::RIGHT, {VxKey::D, VxKey::RIGHT}},
        {Control::ACCEPT, {VxKey::G, VxKey::Z, VxKey::SPACE, VxKey::ENTER}},
        {Control::BACK, {VxKey::BACKSPACE, VxKey::ESCAPE}},
        {Control::RESET, {VxKey::R}},
    };
    // BACKSPACE means RESET in this table, while in the other two it means BACK.
    static const Layout duoArrows = {
        {Control::UP, {VxKey::UP}},       {Control::DOWN, {VxKey::DOWN}},       {Control::LEFT, {VxKey::LEFT}},
        {Control::RIGHT, {VxKey::RIGHT}}, {Control::ACCEPT, {VxKey::O}},        {Control::BACK, {VxKey::P}},
        {Control::PAUSE, {VxKey::ENTER}}, {Control::RESET, {VxKey::BACKSPACE}},
    };
    static const Layout nothing;
    switch (kind_) {
        case Kind::Solo:
            return solo;
        case Kind::Duo:
            return wasd_ ? duoWasd : duoArrows;
        // None and Custom both land here, so setting Custom with a reset leaves no keys bound.
        default:
            return nothing;
    }
}

}  // namespace game
