/*
 * Runs the hub menu from building the items to leaving for another screen. Each item's ID is its
 * index in optionShit, which lets curSelected name both the sprite and the option. update() reads
 * the keys, changeItem() moves the highlight and the camera target, and accept() plays the exit
 * effects that end in goToState(). The static flags firstStart and finishedFunnyMove outlive a
 * single menu, so the slide-in plays once until reset(), and the selection stays locked until the
 * first slide ends.
 */
#include "sourceQRV/menus/MainMenuState.h"

#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/effects/VxFlicker.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/timer/VxTimer.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/menus/TitleState.h"
#include "sourceQRV/options/OptionsMenu.h"
#include "sourceQRV/presence/DiscordClient.h"

namespace game {

using vx::VxG;

namespace {

std::shared_ptr<vx::VxSprite> background(double x, const std::string& image) {
    auto bg = vx::VxSprite::create(x);
    bg->loadGraphic(Paths::image(image));
    // The background follows a tenth of the camera's vertical movement: 100 pixels of scroll shift
    // it by 10. The enlargement by 1.1 leaves spare picture beyond the edges for that.
    bg->scrollFactor->set(0, 0.1);
    bg->setGraphicSize(platform::toInt32(bg->get_width() * 1.1));
    bg->updateHitbox();
    bg->screenCenter();
    bg->antialiasing = true;
    return bg;
}

// The final y of an item: 60, 220, 380 and 540 for the four options.
double restingY(int32_t index) { return 60 + double(index) * 160; }

}  // namespace

MainMenuState::MainMenuState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

void MainMenuState::create() {
    DiscordClient::changePresence("In the Menus", "");
    // Music already playing is left alone, so returning from another menu does not restart the
    // song.
    if (VxG::sound && (!VxG::sound->music || !VxG::sound->music->get_playing()))
        VxG::sound->playMusic(Paths::music("freakyMenu"));
    persistentUpdate = persistentDraw = true;

    add(background(-100, "menuBG"));
    camFollow = std::make_shared<vx::VxObject>(0, 0, 1, 1);
    add(camFollow);
    // The tinted copy is added after the normal background and so covers it whenever the flicker
    // in accept() makes it visible.
    magenta = background(-80, "menuDesat");
    magenta->visible = false;
    magenta->set_color(0xFFFD719B);
    add(magenta);

    menuItems = std::make_shared<vx::VxTypedGroup<vx::VxSprite>>();
    add(menuItems);
    const auto frames = Paths::getSparrowAtlas("ZGT_main_menu_assets");
    for (std::size_t i = 0; i < optionShit.size(); ++i) {
        // Items begin below the visible area, at 1152 for a height of 720, ready for the slide-in.
        auto item = vx::VxSprite::create(0, VxG::height * 1.6);
        item->set_frames(frames);
        item->animation->addByPrefix("idle", optionShit[i] + " basic", 24);
        item->animation->addByPrefix("selected", optionShit[i] + " white", 24);
        item->animation->play("idle");
        item->ID = int32_t(i);
        item->screenCenter(vx::VxAxes::X);
        menuItems->add(item);
        item->scrollFactor->set(0, 0);
        item->antialiasing = true;
        const double y = restingY(int32_t(i));
        if (firstStart) {
            auto values = platform::Dynamic::record();
            values.set("y", platform::Dynamic(y));
            vx::TweenOptions options;
            options.ease = vx::VxEase::expoInOut;
            // The tweens last 1, 1.25, 1.5 and 1.75 seconds, so the first item to arrive unlocks
            // the selection while the others are still sliding. The callback writes only a static
            // and does not need this menu to exist.
            options.onComplete = [](vx::VxTween&) { finishedFunnyMove = true; };
            vx::VxTween::tween(item, values, 1 + 0.25 * double(i), options);
        } else {
            item->set_y(y);
        }
    }
    // Cleared after the loop, so that every item of the first visit gets its tween.
    firstStart = false;

    // A cap of 0 or less would divide by zero: the settings default stands in.
    const double fpsCap = GameSave::get("fpsCap").asFloat();
    // The follow factor shrinks as the frame cap grows, since it is applied per frame: 60 gives
    // 0.6, 120 gives 0.3. That keeps the camera's pace similar across caps.
    if (VxG::camera) VxG::camera->follow(camFollow, vx::VxCameraFollowStyle::LOCKON, 60 / (fpsCap > 0 ? fpsCap : 120) * 0.6);

    std::string version = gameVer;
    if (GameRoot::current().watermarks) version += " ZGT - " + vexoEngineVer + " Vexo Engine";
    auto versionShit = vx::VxSprite::create<vx::VxText>(5, VxG::height - 18, 0, version, 12);
    versionShit->scrollFactor->set(0, 0);
    versionShit->setFormat("VCR OSD Mono", 16, 0xFFFFFFFF, "left", vx::VxTextBorderStyle::OUTLINE, 0xFF000000);
    add(versionShit);

    if (auto controls = this->controls())
        controls->setKeyboardScheme(GameSave::flag("dfjk") ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true), true);

    // Needs the items and camFollow to exist. On the first visit finishedFunnyMove is still false,
    // so all items stay idle; on later visits this highlights the first option and places the
    // camera target.
    changeItem();
    MusicBeatState::create();
}

void MainMenuState::accept() {
    // The donate page opens beside the game, so this returns before selectedSomethin is set and
    // the menu keeps taking input.
    if (optionShit[std::size_t(curSelected)] == "donate") {
        const auto configured = GameSave::get("donateUrl");
        VxG::openURL(configured.isString() && !configured.asString().empty() ? configured.asString() : defaultDonateUrl);
        return;
    }
    // Set first, so update() ignores further keys while the exit effects run and a second accept
    // cannot start them again.
    selectedSomethin = true;
    if (VxG::sound) VxG::sound->play(Paths::sound("confirmMenu"));
    const bool flashing = GameSave::flag("flashing");
    if (flashing) vx::VxFlicker::flicker(magenta, 1.1, 0.15, false);
    for (const auto& item : *menuItems->members) {
        if (!item) continue;
        if (item->ID == curSelected) {
            // Either way the switch comes one second later: at the end of the flicker, or from a
            // plain timer when flashing is turned off.
            if (flashing) {
                vx::VxFlicker::flicker(item, 1, 0.06, false, false, [this](vx::VxFlicker&) { goToState(); });
            } else {
                auto timer = std::make_shared<vx::VxTimer>();
                timer->start(1, [this](vx::VxTimer&) { goToState(); });
            }
            continue;
        }
        auto values = platform::Dynamic::record();
        values.set("alpha", platform::Dynamic(0.0));
        vx::TweenOptions options;
        options.ease = vx::VxEase::quadOut;
        // The callback holds the sprite weakly, so it does not prolong the sprite's life and does
        // nothing if the sprite is gone when the fade ends.
        std::weak_ptr<vx::VxSprite> weak = item;
        options.onComplete = [weak](vx::VxTween&) {
            if (auto sprite = weak.lock()) sprite->kill();
        };
        vx::VxTween::tween(item, values, 1.3, options);
    }
}

void MainMenuState::update(double elapsed) {
    // Quiet music is faded in by 0.5 per second, so a start from 0 takes about 1.6 seconds to
    // reach 0.8.
    if (VxG::sound && VxG::sound->music && VxG::sound->music->get_volume() < 0.8)
        VxG::sound->music->set_volume(VxG::sound->music->get_volume() + 0.5 * elapsed);

    auto controls = this->controls();
    if (!selectedSomethin && controls) {
        if (controls->get_UP_P()) {
            if (VxG::sound) VxG::sound->play(Paths::sound("scrollMenu"));
            changeItem(-1);
        }
        if (controls->get_DOWN_P()) {
            if (VxG::sound) VxG::sound->play(Paths::sound("scrollMenu"));
            changeItem(1);
        }
        if (controls->get_BACK()) VxG::switchState(std::make_shared<TitleState>());
        if (controls->get_ACCEPT()) accept();
    }

    MusicBeatState::update(elapsed);
    // Widths differ between the idle and selected pictures, so items are centred again on every
    // frame.
    for (const auto& item : *menuItems->members)
        if (item) item->screenCenter(vx::VxAxes::X);
}

void MainMenuState::changeItem(int32_t huh) {
    const auto count = int32_t(optionShit.size());
    // Until a first slide has finished, the index does not move and no item is highlighted.
    if (finishedFunnyMove) {
        curSelected += huh;
        if (curSelected >= count) curSelected = 0;
        if (curSelected < 0) curSelected = count - 1;
    }
    for (const auto& item : *menuItems->members) {
        if (!item) continue;
        // Every item goes back to idle before the selected one is switched, which clears the
        // previous highlight without having to remember it.
        item->animation->play("idle");
        if (item->ID == curSelected && finishedFunnyMove) {
            item->animation->play("selected");
            // Where the item rests: on a visit after the title it is still sliding in.
            auto mid = item->getGraphicMidpoint();
            // Subtracting the current y leaves half the item's height, to which the final y is
            // added. For item 1 at y 500 and 100 high: 550 - 500 + 220 = 270, the middle of its
            // final place.
            camFollow->setPosition(mid->x(), mid->y() - item->y + restingY(item->ID));
        }
        // The animation may have changed the frame size, so the hitbox is refreshed for the
        // centring in update().
        item->updateHitbox();
    }
}

// Compares against the literal texts in optionShit, so renaming an option there means changing it
// here too. A name without a branch does nothing.
void MainMenuState::goToState() {
    const auto& name = optionShit[std::size_t(curSelected)];
    if (name == "freeplay") {
        VxG::switchState(std::make_shared<FreeplayState>());
        vx::trace("Freeplay Menu Selected");
    } else if (name == "options") {
        VxG::switchState(std::make_shared<OptionsMenu>());
    } else if (name == "story mode") {
        VxG::switchState(std::make_shared<StoryMenuState>());
        vx::trace("Story Menu Selected");
    }
}

}  // namespace game
