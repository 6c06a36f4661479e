/*
 * Plays a timed logo sequence on the stage, then requests the switch to the next screen. create()
 * saves and changes some global settings, starts five timers and builds the drawing; each timer
 * leads to timerCallback, which draws the part at _curPart and moves on. The fifth call starts the
 * fades, and the end of the sprite's fade runs onComplete. The saved settings go back there or,
 * when the screen is replaced earlier, in destroy(); _running tells whether that is still due.
 */
#include "engine/game/VxSplash.h"

#include <cmath>

#include "engine/assets/VxAssets.h"
#include "engine/assets/VxLogoParts.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/core/VxResetSteps.h"
#include "engine/game/VxGame.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/timer/VxTimer.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VxTween.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace vx {

VxStateFactory VxSplash::nextState;
bool VxSplash::muted = false;

namespace {
// The statics outlive any one splash, so a registered step puts them back to their defaults. The
// constant is there only to run add() during static initialisation.
const bool resetStep = VxResetSteps::add(VxResetStep::SplashScreen, [] {
    VxSplash::nextState = nullptr;
    VxSplash::muted = false;
});
}  // namespace

namespace {

constexpr double kFadeSeconds = 3;

// Fades a display object's alpha from its current value to 0.
std::shared_ptr<NumTween> fadeOut(const std::shared_ptr<platform::DisplayObject>& object, TweenCallback onComplete) {
    TweenOptions options;
    options.ease = VxEase::quadOut;
    options.onComplete = std::move(onComplete);
    // The tween holds the object weakly, so a running fade does not keep a removed sprite or text
    // alive; once it is gone, the setter does nothing.
    std::weak_ptr<platform::DisplayObject> weak = object;
    return VxTween::num(object->alpha(), 0, kFadeSeconds, options, [weak](double alpha) {
        if (auto target = weak.lock()) target->setAlpha(alpha);
    });
}

void takeOffStage(const std::shared_ptr<platform::DisplayObject>& shown) {
    if (shown && shown->parent()) shown->parent()->removeChild(shown.get());
}

}  // namespace

VxSplash::VxSplash(int32_t maxSize) : VxState(maxSize) {}

void VxSplash::create() {
    _cachedBgColor = VxG::cameras->get_bgColor();
    VxG::cameras->set_bgColor(CameraFrontEnd::BLACK);
    _cachedTimestep = VxG::fixedTimestep;
    VxG::fixedTimestep = false;
    _cachedAutoPause = VxG::autoPause;
    VxG::autoPause = false;
    if (VxG::keys) VxG::keys->enabled = false;
    _running = true;

    // The three lists run in parallel by part: the second timer, at 0.184 s, draws yellow and
    // colours the name 0xFFC132. A new part needs an entry in each list and a logo part at the
    // same index.
    _times = {0.041, 0.184, 0.334, 0.495, 0.636};
    _colors = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    _functions = {&VxSplash::drawGreen, &VxSplash::drawYellow, &VxSplash::drawRed, &VxSplash::drawBlue,
                  &VxSplash::drawLightBlue};

    std::weak_ptr<VxSplash> self = std::static_pointer_cast<VxSplash>(shared_from_this());
    for (double time : _times)
        std::make_shared<VxTimer>()->start(
            time,
            [self](VxTimer& timer) {
                if (auto splash = self.lock()) splash->timerCallback(timer);
            },
            1);

    platform::Stage* stage = VxG::get_stage();
    const int stageWidth = stage ? stage->stageWidth() : VxG::width;
    const int stageHeight = stage ? stage->stageHeight() : VxG::height;

    _sprite = std::make_shared<platform::Sprite>();
    _gfx = &_sprite->graphics();
    if (stage) stage->addChild(_sprite);

    _text = std::make_shared<platform::TextField>();
    _text->setSelectable(false);
    _text->setEmbedFonts(true);
    platform::TextFormat format(VxAssets::FONT_DEFAULT, 16, 0xFFFFFF);
    format.align = platform::TextFormatAlign::CENTER;
    _text->setDefaultTextFormat(format);
    _text->setText(ENGINE_NAME);
    if (stage) stage->addChild(_text);

    // Called by hand because the sprite and text exist only from here on; an earlier resize
    // returns before placing anything.
    onResize(stageWidth, stageHeight);

    if (!muted)
        if (auto sound = VxG::sound->load(SOUND_ID + SOUND_EXTENSION)) sound->play();
}

void VxSplash::onResize(int width, int height) {
    VxState::onResize(width, height);
    if (!_sprite || !_text) return;
    const double scaleX = VxG::game ? VxG::game->scaleX() : 1;
    const double scaleY = VxG::game ? VxG::game->scaleY() : 1;
    // On an 800 by 600 stage at scale 2 the sprite sits at y = 300 - 40 = 260 and the text at 260
    // + 160 = 420. The text box is made 800 / 2 = 400 wide, which its own scale stretches back to
    // 800.
    _sprite->setX(width * 0.5);
    _sprite->setY(height * 0.5 - 20 * scaleY);
    // A zero scale leaves the box as it was rather than making it endless.
    const double textWidth = width / scaleX;
    if (std::isfinite(textWidth)) _text->setWidth(textWidth);
    _text->setX(0);
    _text->setY(_sprite->y() + 80 * scaleY);
    _sprite->setScaleX(scaleX);
    _sprite->setScaleY(scaleY);
    _text->setScaleX(scaleX);
    _text->setScaleY(scaleY);
}

void VxSplash::timerCallback(VxTimer&) {
    // Covers a timer that fires after destroy(), which nulls the sprite and empties the function
    // list.
    if (!_sprite || _curPart < 0 || _curPart >= static_cast<int>(_functions.size())) return;
    (this->*_functions[_curPart])();
    platform::TextFormat recolour;
    recolour.color = _colors[_curPart];
    _text->setDefaultTextFormat(recolour);
    _text->setText(ENGINE_NAME);
    ++_curPart;
    // True after the part drawn at 0.636 s, so the fade ends about 3.6 s after create().
    if (_curPart == static_cast<int>(_functions.size())) {
        std::weak_ptr<VxSplash> self = std::static_pointer_cast<VxSplash>(shared_from_this());
        fadeOut(_sprite, [self](VxTween& tween) {
            if (auto splash = self.lock()) splash->onComplete(tween);
        });
        // No callback here: both fades last equally long, and a second one would request the
        // switch twice.
        fadeOut(_text, nullptr);
    }
}

void VxSplash::drawPart(int index) {
    if (_gfx) fillLogoPart(*_gfx, logoParts()[index]);
}

void VxSplash::drawGreen() { drawPart(0); }
void VxSplash::drawYellow() { drawPart(1); }
void VxSplash::drawRed() { drawPart(2); }
void VxSplash::drawBlue() { drawPart(3); }
void VxSplash::drawLightBlue() { drawPart(4); }

void VxSplash::onComplete(VxTween&) {
    // Restoring first clears _running, so the destroy() that follows the switch does not write the
    // saved settings over those the next screen has chosen.
    restoreSettings();
    removeFromStage();
    // Without a screen to hand over to, an empty one (the game object's own default).
    VxG::switchState(nextState ? nextState() : std::make_shared<VxState>());
    if (auto* game = VxGame::current()) game->_gameJustStarted = true;
}

void VxSplash::restoreSettings() {
    VxG::cameras->set_bgColor(_cachedBgColor);
    VxG::fixedTimestep = _cachedTimestep;
    VxG::autoPause = _cachedAutoPause;
    if (VxG::keys) VxG::keys->enabled = true;
    _running = false;
}

void VxSplash::removeFromStage() {
    takeOffStage(_sprite);
    takeOffStage(_text);
}

void VxSplash::destroy() {
    // Replaced before its fade ended: nothing of it may outlive it.
    if (_running) restoreSettings();
    removeFromStage();
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times.clear();
    _colors.clear();
    _functions.clear();
    VxState::destroy();
}

}  // namespace vx
