/*
 * Draws the volume overlay and runs its life: show drops it in and lights the bars, update waits a
 * second, slides it up and hides it, and storeSettings then writes mute and volume to VxG::save.
 * The timer, the vertical position and the active flag carry the state between calls. Another show
 * during the wait or the slide starts the second again.
 */
#include "engine/sound/VxSoundTray.h"

#include <cmath>

#include "engine/assets/VxAssets.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/save/VxSave.h"
#include "engine/sound/SoundFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace vx {

namespace {
constexpr int kBarCount = 10;
}  // namespace

VxSoundTray::VxSoundTray() {
    setVisible(false);
    setScaleX(_defaultScale);
    setScaleY(_defaultScale);

    auto panel = std::make_shared<platform::Bitmap>(platform::BitmapData::create(_width, 30, true, 0x7F000000));
    screenCenter();
    addChild(panel);

    auto text = std::make_shared<platform::TextField>();
    text->setWidth(_width);
    text->setHeight(30);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setSelectable(false);
    platform::TextFormat format(VxAssets::FONT_DEFAULT, 10, 0xFFFFFF);
    format.align = platform::TextFormatAlign::CENTER;
    text->setDefaultTextFormat(format);
    addChild(text);
    text->setText("VOLUME");
    text->setY(16);

    for (int i = 0; i < kBarCount; ++i) {
        auto bar = std::make_shared<platform::Bitmap>(platform::BitmapData::create(4, i + 1, false, 0xFFFFFFFF));
        // The bars share a bottom edge at y = 15: the first is 1 high at y 14, the last 10 high at
        // y 5.
        bar->setX(10 + 6 * i);
        bar->setY(14 - i);
        addChild(bar);
        _bars.push_back(bar);
    }

    // Set after the children are added, since the height depends on them.
    setY(-height());
    setVisible(false);
}

void VxSoundTray::screenCenter() {
    setScaleX(_defaultScale);
    setScaleY(_defaultScale);
    auto* stage = VxG::get_stage();
    if (!stage) return;
    // With a stage 800 wide, 0.5 * (800 - 160) puts the tray at 320, less the game's own x.
    setX(0.5 * (stage->stageWidth() - _width * _defaultScale) - VxG::game->x());
}

void VxSoundTray::show(bool silent) {
    auto* sound = VxG::sound.get();
    if (!silent && sound && platform::Assets::exists(BEEP_SOUND)) {
        if (auto beep = platform::Assets::getSound(BEEP_SOUND))
            if (auto played = sound->load(beep)) played->play();
    }
    _timer = 1;
    setY(0);
    setVisible(true);
    active = true;

    int lit = 0;
    // Rounds to the nearest bar: 0.25 lights 3 and 0.24 lights 2, while muted lights none.
    if (sound && !sound->muted) lit = static_cast<int>(std::floor(sound->get_volume() * 10 + 0.5));
    for (int i = 0; i < kBarCount; ++i) _bars[i]->setAlpha(i < lit ? 1 : 0.5);
}

void VxSoundTray::update(double ms) {
    if (_timer > 0) {
        _timer -= ms / 1000;
        return;
    }
    double hidden = -height();
    if (y() <= hidden) return;
    // Two game heights a second: at height 480 a 16 ms frame moves the tray 15.36.
    setY(y() - ms / 1000 * VxG::height * 2);
    if (y() > hidden) return;
    setVisible(false);
    active = false;
    storeSettings();
}

void VxSoundTray::storeSettings() {
    auto* sound = VxG::sound.get();
    auto* save = VxG::save.get();
    if (!sound || !save || !save->data.hasMembers()) return;
    save->data.set("mute", sound->muted);
    save->data.set("volume", sound->get_volume());
    save->flush();
}

}  // namespace vx
