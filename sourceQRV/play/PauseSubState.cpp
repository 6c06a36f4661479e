/*
 * Runs the pause menu from its opening fade to the chosen exit. The constructor builds the whole
 * scene and starts the menu's own music, update() turns key presses into moves, offset changes or
 * a choice, and accept() acts on the text of the selected row. menuItems and grpMenuShit hold the
 * same rows as text and as sprites, so a change to the list must be followed by buildItems() and
 * changeSelection(). The first offset change does just that and shortens the menu.
 */
#include "sourceQRV/play/PauseSubState.h"

#include <algorithm>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/sprite/VxSolidPanel.h"
#include "engine/text/VxText.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/play/PauseSubStateMarker.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

namespace {

using vx::VxG;

std::shared_ptr<vx::VxText> songInfoLine(double y, const std::string& text) {
    auto line = vx::VxSprite::create<vx::VxText>(20, y, 0, text, 32);
    line->scrollFactor->set(0, 0);
    line->setFormat(Paths::font("vcr.ttf"), 32);
    line->updateHitbox();
    line->set_alpha(0);
    line->set_x(VxG::width - (line->get_width() + 20));
    return line;
}

// Slides the sprite from the y it was made with to `y` while it appears: the song name goes from
// 15 to 20, the difficulty from 47 to 52.
void fadeIn(const std::shared_ptr<vx::VxSprite>& sprite, double y, double delay) {
    auto values = platform::Dynamic::record();
    values.set("alpha", platform::Dynamic(1.0));
    values.set("y", platform::Dynamic(y));
    vx::TweenOptions options;
    options.ease = vx::VxEase::quartInOut;
    options.startDelay = delay;
    vx::VxTween::tween(sprite, values, 0.4, options);
}

}  // namespace

std::string PauseSubState::offsetLine(double offset) {
    return "Additive Offset (Left, Right): " + platform::numberText(offset) + " - Description - " +
           "Adds value to global offset, per song.";
}

PauseSubState::PauseSubState(double, double) {
    pauseMusic = std::make_shared<vx::VxSound>();
    pauseMusic->loadEmbedded(Paths::music("breakfast"), true, true);
    pauseMusic->set_volume(0);
    // Playback starts at a random point in the first half: a track of 120000 ms starts between 0
    // and 60000. The max() below keeps the upper bound from being negative.
    const int32_t half = platform::toInt32(pauseMusic->get_length() / 2);
    pauseMusic->play(false, VxG::random->int_(0, std::max(half, 0)));
    if (VxG::sound && VxG::sound->list) VxG::sound->list->add(pauseMusic);

    // Added before the texts so that it lies behind them. It starts transparent and is faded to
    // 0.6 below.
    auto bg = vx::solidPanel(0, 0, VxG::width, VxG::height, 0xFF000000);
    bg->set_alpha(0);
    bg->scrollFactor->set(0, 0);
    add(bg);

    auto levelInfo = songInfoLine(15, PlayState::SONG ? PlayState::SONG->song() : "");
    add(levelInfo);
    // No word (a difficulty out of range) shows as the empty text.
    auto levelDifficulty = songInfoLine(47, CoolUtil::difficultyString().value_or(""));
    add(levelDifficulty);

    auto backdrop = platform::Dynamic::record();
    backdrop.set("alpha", platform::Dynamic(0.6));
    vx::TweenOptions options;
    options.ease = vx::VxEase::quartInOut;
    vx::VxTween::tween(bg, backdrop, 0.4, options);
    fadeIn(levelInfo, 20, 0.3);
    fadeIn(levelDifficulty, levelDifficulty->y + 5, 0.5);

    // Added while still empty, which fixes its place in the drawing order. buildItems() fills it
    // now and refills it after changeOffset() has cleared it.
    add(grpMenuShit);

    perSongOffset = vx::VxSprite::create<vx::VxText>(5, VxG::height - 18, 0, offsetLine(PlayState::songOffset), 12);
    perSongOffset->scrollFactor->set(0, 0);
    perSongOffset->setFormat("VCR OSD Mono", 16, 0xFFFFFFFF, "left", vx::VxTextBorderStyle::OUTLINE, 0xFF000000);
    add(perSongOffset);

    buildItems();
    changeSelection();
    drawOverHud();
}

void PauseSubState::buildItems() {
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        auto item = vx::VxSprite::create<Alphabet>(0, 70.0 * double(i) + 30, menuItems[i], true, false);
        item->isMenuItem = true;
        item->targetY = double(i);
        grpMenuShit->add(item);
    }
}

void PauseSubState::drawOverHud() {
    // Uses only the last camera of the list. changeOffset() repeats this call after it has rebuilt
    // the rows.
    if (VxG::cameras && !VxG::cameras->list.empty())
        set_cameras(std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(1, VxG::cameras->list.back()));
}

// A change of 0 keeps a valid selection and just refreshes the rows, which is how freshly built
// ones get their position and alpha.
void PauseSubState::changeSelection(int32_t change) {
    const auto count = int32_t(menuItems.size());
    curSelected += change;
    // Wraps at both ends: with three rows, up from 0 gives -1 and so 2, and down from 2 gives 3
    // and so 0.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    int32_t k = 0;
    for (const auto& item : *grpMenuShit->members) {
        if (!item) continue;
        // Places are relative to the selected row, which gets 0: with row 1 of three selected they
        // are -1, 0 and 1.
        item->targetY = k++ - curSelected;
        item->set_alpha(item->targetY == 0 ? 1 : 0.6);
    }
}

void PauseSubState::update(double elapsed) {
    // Rises by 0.01 per second, so the music takes about 50 seconds to reach 0.5.
    if (pauseMusic && pauseMusic->get_volume() < 0.5) pauseMusic->set_volume(pauseMusic->get_volume() + 0.01 * elapsed);
    MusicBeatSubstate::update(elapsed);

    auto controls = this->controls();
    if (!controls) return;
    // At most one of the four directions acts in a frame, UP first. ACCEPT is tested after them
    // and so sees the new selection.
    if (controls->get_UP_P())
        changeSelection(-1);
    else if (controls->get_DOWN_P())
        changeSelection(1);
    else if (controls->get_LEFT_P())
        changeOffset(-1);
    else if (controls->get_RIGHT_P())
        changeOffset(1);
    if (controls->get_ACCEPT()) accept();
}

void PauseSubState::changeOffset(int32_t change) {
    // Kept because the marker's file name is made from the offset, and the old value is needed to
    // find it.
    const double old = PlayState::songOffset;
    PlayState::songOffset = old + change;
    // A marker that cannot be renamed is logged there; the menu goes on.
    renameOffsetMarker(PlayState::SONG ? PlayState::SONG->song() : "", old, PlayState::songOffset);
    perSongOffset->set_text(offsetLine(PlayState::songOffset));
    // The rows are rebuilt on the first change only; later ones just update the marker and the
    // text.
    if (offsetChanged) return;
    grpMenuShit->clear();
    // With "Resume" gone, the player can only restart or leave once the offset has changed.
    menuItems = {"Restart Song", "Exit to menu"};
    buildItems();
    // curSelected still counts the old three rows. A 2 would now be past the end, and this call
    // wraps it to 0 before accept() can index with it; a 1 stays and now means "Exit to menu".
    changeSelection();
    drawOverHud();
    offsetChanged = true;
}

void PauseSubState::accept() {
    // Compared by text, not by index, because the index of a row shifts when "Resume" is removed.
    const std::string& chosen = menuItems[std::size_t(curSelected)];
    if (chosen == "Resume") {
        close();
    } else if (chosen == "Restart Song") {
        auto current = VxG::get_state();
        auto again =
            current ? std::dynamic_pointer_cast<vx::VxState>(platform::Factory::create(current->className())) : nullptr;
        if (again)
            VxG::switchState(again);
        else
            vx::trace("Cannot restart: no screen named " + (current ? current->className() : std::string("(none)")));
    } else if (chosen == "Exit to menu") {
        exitToMenu();
    }
}

void PauseSubState::exitToMenu() {
    // A playback's settings live in memory only: the player's own are in force again.
    PlayState::endPlayback();
    if (PlayState::luaModchart) {
        PlayState::luaModchart->die();
        // The pointer is a static that outlives this menu, so it is cleared once the script has
        // been ended.
        PlayState::luaModchart = nullptr;
    }
    const platform::Dynamic cap = GameSave::get("fpsCap");
    // A saved cap of 300 is applied as 290 on the way out; one of 290 or less, or none, changes
    // nothing.
    if (!cap.isNull() && cap.asFloat() > 290) GameRoot::current().setFPSCap(290);
    VxG::switchState(screenByName("MainMenuState"));
}

void PauseSubState::destroy() {
    // The null test lets destroy() run a second time without touching the released sound.
    if (pauseMusic) pauseMusic->destroy();
    pauseMusic = nullptr;
    MusicBeatSubstate::destroy();
}

}  // namespace game
