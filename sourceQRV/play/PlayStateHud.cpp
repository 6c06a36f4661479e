// The HUD: health bar, icons, score line, watermark and the song position bar.
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/text/VxText.h"
#include "engine/text/VxTextBorderStyle.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/MenuStatics.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

namespace {

using CameraList = std::shared_ptr<std::vector<std::shared_ptr<vx::VxCamera>>>;

// A HUD text: the game font, white with a black outline, sizing itself.
std::shared_ptr<vx::VxText> hudText(double x, double y, const std::string& text, int constructorSize, int size,
                                    const std::string& alignment) {
    auto label = vx::VxSprite::create<vx::VxText>(x, y, 0, text, constructorSize);
    // Applied after construction, so `size` is the one that counts: the REPLAY label is created
    // with 20 and shown at 42.
    label->setFormat(Paths::font("vcr.ttf"), size, 0xFFFFFFFF, alignment, vx::VxTextBorderStyle::OUTLINE, 0xFF000000);
    // A scroll factor of zero keeps the text in place when its camera scrolls.
    label->scrollFactor->set(0, 0);
    return label;
}

// A frame with the health-bar image, centred horizontally at `y`.
std::shared_ptr<vx::VxSprite> barFrame(double y) {
    auto frame = vx::VxSprite::create(0, y);
    frame->loadGraphic(Paths::image("healthBar"));
    // Centring needs the width, so the image has to be loaded first.
    frame->screenCenter(vx::VxAxes::X);
    frame->scrollFactor->set(0, 0);
    return frame;
}

// A bar inside `frame` following the screen's field `field` over [min, max].
std::shared_ptr<vx::VxBar> barIn(const vx::VxSprite& frame, vx::VxBarFillDirection direction,
                                 const std::shared_ptr<PlayState>& screen, const std::string& field, double min,
                                 double max) {
    // A range that is empty (a song shorter than a second, silent audio) keeps a usable bar.
    if (!(max > min)) max = min + 1;
    // Leaves a rim of 4 pixels on each side, hence 8 off both width and height: a frame of 600 by
    // 20 holds a bar of 592 by 12.
    auto bar = vx::VxSprite::create<vx::VxBar>(frame.x + 4, frame.y + 4, direction,
                                                platform::toInt32(frame.get_width() - 8),
                                                platform::toInt32(frame.get_height() - 8), screen, field, min, max);
    bar->scrollFactor->set(0, 0);
    return bar;
}

// Any value other than 1 or 2 reads as "Easy", negative ones included.
std::string difficultyWord(int32_t difficulty) {
    return difficulty == 2 ? "Hard" : difficulty == 1 ? "Normal" : "Easy";
}

}  // namespace

// The bar is full when the field reaches `max`; a `max` of zero or less becomes 1 in barIn. Frame,
// bar and title are added in that order so that later ones draw over earlier ones.
void PlayState::buildSongPositionBar(double max) {
    const bool downscroll = GameSave::flag("downscroll");
    // The screen must already be owned by a shared pointer, so this can't run from its
    // constructor.
    auto self = std::static_pointer_cast<PlayState>(shared_from_this());
    // For a height of 720 the frame sits at 693 with downscroll and at 10 without, the opposite
    // edge from the health bar.
    songPosBG = barFrame(downscroll ? VxG::height * 0.9 + 45 : 10);
    add(songPosBG);
    songPosBar = barIn(*songPosBG, vx::VxBarFillDirection::LEFT_TO_RIGHT, self, "songPositionBar", 0, max);
    songPosBar->createFilledBar(0xFF808080, 0xFF00FF00);
    add(songPosBar);
    songName = hudText(songPosBG->x + songPosBG->get_width() / 2 - 20, songPosBG->y - (downscroll ? 3 : 0),
                       SONG->song(), 16, 16, "right");
    add(songName);
    // One list holding only the HUD camera, shared by the three objects. The title gets its camera
    // here because buildHud doesn't include it in its own list.
    CameraList hud = std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
        std::vector<std::shared_ptr<vx::VxCamera>>{camHUD});
    songName->set_cameras(hud);
    songPosBG->set_cameras(hud);
    songPosBar->set_cameras(hud);
}

void PlayState::buildHud() {
    const bool downscroll = GameSave::flag("downscroll");
    auto self = std::static_pointer_cast<PlayState>(shared_from_this());
    const bool songPosition = GameSave::flag("songPosition");
    if (songPosition) buildSongPositionBar(90000);

    // Placed before the texts and icons, which take their positions from this frame or its bar.
    // For a height of 720 it lies at 648, or at 50 with downscroll.
    healthBarBG = barFrame(downscroll ? 50 : VxG::height * 0.9);
    add(healthBarBG);
    // Fills from the right, so at health 1 of 2 the green half is on the right and the red half on
    // the left.
    healthBar = barIn(*healthBarBG, vx::VxBarFillDirection::RIGHT_TO_LEFT, self, "health", 0, 2);
    healthBar->createFilledBar(0xFFFF0000, 0xFF66FF33);
    add(healthBar);

    std::string watermark = SONG->song() + " " + difficultyWord(storyDifficulty);
    if (GameRoot::current().watermarks) watermark += " - VE " + MenuStatics::vexoEngineVer;
    vexoEngineWatermark = hudText(4, healthBarBG->y + 50, watermark, 16, 16, "right");
    add(vexoEngineWatermark);
    // Overrides the place 50 below the health bar, moving the text to the lower edge while the bar
    // is at the top.
    if (downscroll) vexoEngineWatermark->set_y(VxG::height * 0.9 + 45);

    // The adjustments below run in order and the last one wins. For a width of 1280 the text
    // starts at 405, offset testing moves it to 705, and botplay sets 620 whatever came before.
    scoreTxt = hudText(VxG::width / 2.0 - 235, healthBarBG->y + 50, "", 20, 16, "center");
    if (!GameSave::flag("accuracyDisplay")) scoreTxt->set_x(healthBarBG->x + healthBarBG->get_width() / 2);
    if (offsetTesting) scoreTxt->set_x(scoreTxt->x + 300);
    if (GameSave::flag("botplay")) scoreTxt->set_x(VxG::width / 2.0 - 20);
    add(scoreTxt);

    // REPLAY and BOTPLAY share one spot, 100 above the health bar or 100 below it with downscroll.
    // They can't overlap, because the botplay label is added only when no replay is loaded.
    const double labelX = healthBarBG->x + healthBarBG->get_width() / 2 - 75;
    const double labelY = healthBarBG->y + (downscroll ? 100 : -100);
    replayTxt = hudText(labelX, labelY, "REPLAY", 20, 42, "right");
    if (loadRep) add(replayTxt);
    botPlayState = hudText(labelX, labelY, "BOTPLAY", 20, 42, "right");
    if (GameSave::flag("botplay") && !loadRep) add(botPlayState);

    iconP1 = vx::VxSprite::create<HealthIcon>(SONG->player1(), true);
    // Puts the icon's middle on the bar's top edge: an icon 150 high starts 75 above it.
    iconP1->set_y(healthBar->y - iconP1->get_height() / 2);
    add(iconP1);
    iconP2 = vx::VxSprite::create<HealthIcon>(SONG->player2(), false);
    iconP2->set_y(healthBar->y - iconP2->get_height() / 2);
    add(iconP2);

    // The strum notes and the note group must exist by now to get the HUD camera; a null entry is
    // skipped.
    std::vector<std::shared_ptr<vx::VxBasic>> onHud = {strumLineNotes, notes, healthBar, healthBarBG, iconP1,
                                                       iconP2,         scoreTxt};
    // Without this option the position bar wasn't built above, so its objects are left out.
    if (songPosition) {
        onHud.push_back(songPosBG);
        onHud.push_back(songPosBar);
    }
    onHud.push_back(vexoEngineWatermark);
    onHud.push_back(botPlayState);
    if (loadRep) onHud.push_back(replayTxt);
    for (const auto& object : onHud)
        if (object)
            object->set_cameras(std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
                std::vector<std::shared_ptr<vx::VxCamera>>{camHUD}));
}

}  // namespace game
