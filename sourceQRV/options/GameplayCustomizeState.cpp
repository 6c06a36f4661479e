/*
 * Shows a stage with both singers and two receptor rows, and lets the player drag the rating
 * sprite on the HUD camera. create builds the scene and places the sprite from GameSave. Each
 * update passes the music's time to the Conductor, eases both cameras back from the zoom that
 * beatHit adds, and runs dragRating. A release puts the new place in GameSave, and destroy flushes
 * it to disk.
 */
#include "sourceQRV/options/GameplayCustomizeState.h"

#include <array>
#include <memory>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/options/OptionsMenu.h"
#include "sourceQRV/play/Note.h"
#include "sourceQRV/presence/DiscordClient.h"

namespace game {

using vx::VxG;

namespace {

std::shared_ptr<vx::VxSprite> sharedImage(double x, double y, const std::string& name) {
    auto sprite = vx::VxSprite::create(x, y);
    sprite->loadGraphic(Paths::getPath("images/" + name + ".png", Paths::Kind::IMAGE, "shared"));
    return sprite;
}

// The atlas prefix of a resting receptor, and the word that starts its press and confirm prefixes.
struct Lane {
    const char* still;
    const char* direction;
};
// Indexed by lane from left to right; generateStaticArrows uses the same index for the receptor's
// x and ID.
constexpr std::array<Lane, 4> kLanes = {
    {{"arrowLEFT", "left"}, {"arrowDOWN", "down"}, {"arrowUP", "up"}, {"arrowRIGHT", "right"}}};

// Each call makes a new list, so the sprites given one do not share it.
std::shared_ptr<std::vector<std::shared_ptr<vx::VxCamera>>> only(const std::shared_ptr<vx::VxCamera>& camera) {
    return std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
        std::vector<std::shared_ptr<vx::VxCamera>>{camera});
}

}  // namespace

GameplayCustomizeState::GameplayCustomizeState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {
    // Made singer first, backdrop last (object ids follow this order).
    bf = vx::VxSprite::create<Boyfriend>(770, 450, "bf");
    sick = sharedImage(0, 0, "sick");
    front = sharedImage(-650, 600, "stagefront");
    curt = sharedImage(-500, -300, "stagecurtains");
    background = sharedImage(-600, -200, "stageback");
    // The rating's place until the player stores one: in a 1280 by 720 game, x = 704 - 135 = 569
    // and y = 360 - 50 = 310.
    defaultX = VxG::width * 0.55 - 135;
    defaultY = VxG::height / 2.0 - 50;
}

void GameplayCustomizeState::create() {
    DiscordClient::changePresence("Customizing Gameplay", "");
    Conductor::changeBPM(102);
    persistentUpdate = true;
    MusicBeatState::create();

    camHUD = vx::VxCamera::create(0, 0, VxG::width, VxG::height);
    // Clears the alpha byte of the ARGB background, so the HUD camera does not paint over the
    // stage beneath it.
    camHUD->bgColor &= 0x00FFFFFF;
    VxG::cameras->add(camHUD, true);

    // Scrolling at 0.9 of the camera's movement makes the stage seem farther away than the
    // singers.
    for (const auto& layer : {background, curt, front}) layer->scrollFactor->set(0.9, 0.9);
    // Added from back to front: the stage first, then the singers, then the rating sprite over
    // them.
    add(background);
    add(front);
    add(curt);

    auto camFollow = std::make_shared<vx::VxObject>(0, 0, 1, 1);
    dad = vx::VxSprite::create<Character>(100, 100, "dad");
    auto mid = dad->getGraphicMidpoint();
    // The view is aimed 400 pixels to the right of dad's midpoint, towards bf at x 770.
    camFollow->setPosition(mid->x() + 400, mid->y());
    add(bf);
    add(dad);
    add(sick);
    add(camFollow);

    VxG::camera->follow(camFollow, vx::VxCameraFollowStyle::LOCKON, 0.01);
    VxG::camera->set_zoom(0.9);
    VxG::camera->focusOn(*camFollow->getPosition());

    strumLine = vx::VxSprite::create(0, 25);
    strumLine->makeGraphic(VxG::width, 10);
    strumLine->scrollFactor->set(0, 0);
    // Decided before the receptors are made, because generateStaticArrows copies strumLine's y: 25
    // at the top, or 555 in a 720-high game with downscroll.
    if (GameSave::flag("downscroll")) strumLine->set_y(VxG::height - 165);

    strumLineNotes = std::make_shared<SpriteGroup>();
    add(strumLineNotes);
    playerStrums = std::make_shared<SpriteGroup>();

    sick->set_cameras(only(camHUD));
    strumLine->set_cameras(only(camHUD));
    playerStrums->set_cameras(only(camHUD));

    // Needs strumLine and both groups to exist already.
    generateStaticArrows(0);
    generateStaticArrows(1);

    // Until the player has stored a place, the defaults are put in the save, so the reads below
    // find numbers in either case.
    if (!GameSave::flag("changedHit")) {
        GameSave::set("changedHitX", defaultX);
        GameSave::set("changedHitY", defaultY);
    }
    sick->set_x(GameSave::get("changedHitX").asFloat());
    sick->set_y(GameSave::get("changedHitY").asFloat());
    sick->updateHitbox();

    if (VxG::mouse) VxG::mouse->set_visible(true);
}

// Player receptors go into playerStrums as well as strumLineNotes, while the opponent's go into
// strumLineNotes alone.
void GameplayCustomizeState::generateStaticArrows(int player) {
    for (int i = 0; i < 4; ++i) {
        auto receptor = vx::VxSprite::create(0, strumLine->y);
        receptor->set_frames(Paths::getSparrowAtlas("NOTE_assets", "shared"));
        receptor->animation->addByPrefix("green", "arrowUP");
        receptor->animation->addByPrefix("blue", "arrowDOWN");
        receptor->animation->addByPrefix("purple", "arrowLEFT");
        receptor->animation->addByPrefix("red", "arrowRIGHT");
        receptor->set_antialiasing(true);
        // Shrinks the receptor to 70% of its frame width; updateHitbox below then fits the hitbox
        // to the new size.
        receptor->setGraphicSize(platform::toInt32(receptor->get_width() * 0.7));

        const Lane& lane = kLanes[static_cast<std::size_t>(i)];
        receptor->set_x(receptor->x + Note::swagWidth * i);
        receptor->animation->addByPrefix("static", lane.still);
        receptor->animation->addByPrefix("pressed", std::string(lane.direction) + " press", 24, false);
        receptor->animation->addByPrefix("confirm", std::string(lane.direction) + " confirm", 24, false);

        receptor->updateHitbox();
        receptor->scrollFactor->set(0, 0);
        receptor->ID = i;
        if (player == 1) playerStrums->add(receptor);
        receptor->animation->play("static");
        // Both rows start 50 pixels in, and the player's is moved half a screen further: in a
        // 1280-wide game, lane 0 stands at 50 and at 690.
        receptor->set_x(receptor->x + 50 + VxG::width / 2.0 * player);
        strumLineNotes->add(receptor);
    }
}

void GameplayCustomizeState::update(double elapsed) {
    // Set before the base update, so what that derives from the song position uses this frame's
    // time. Without music the last position stays.
    if (VxG::sound && VxG::sound->music) Conductor::songPosition = VxG::sound->music->get_time();
    MusicBeatState::update(elapsed);

    // Keeps 95% of the distance to the resting zoom on each update: 0.915 after a beat becomes
    // 0.91425. The HUD does the same around 1.
    VxG::camera->set_zoom(0.9 + (VxG::camera->zoom - 0.9) * 0.95);
    camHUD->set_zoom(1 + (camHUD->zoom - 1) * 0.95);

    dragRating();

    auto controls = this->controls();
    if (controls && controls->get_BACK()) {
        // The pointer was made visible in create, so it is hidden again on the way out.
        if (VxG::mouse) VxG::mouse->set_visible(false);
        if (VxG::sound) VxG::sound->play(Paths::sound("cancelMenu"));
        VxG::switchState(std::make_shared<OptionsMenu>());
    }
}

void GameplayCustomizeState::dragRating() {
    const auto& mouse = VxG::mouse;
    if (!mouse) return;
    // The pointer as the HUD camera sees it, where the sprite is drawn: tested and
    // placed in the game camera's frame it would sit away from the pointer.
    auto pointer = mouse->getWorldPosition(camHUD);
    // Copied out, and the overlap tested, before put() gives the point back for reuse.
    const double x = platform::toInt32(pointer->x()), y = platform::toInt32(pointer->y());
    const bool over = sick->overlapsPoint(*pointer, true, camHUD);
    pointer->put();
    // Away from the sprite, neither holding nor releasing the button has an effect.
    if (!over) return;
    if (mouse->get_pressed()) {
        // Centres the sprite on the pointer: with the pointer at x 600, a sprite 400 wide goes to
        // x 400.
        sick->set_x(x - sick->get_width() * 0.5);
        sick->set_y(y - sick->get_height() * 0.5);
    }
    // The button no longer counts as pressed on this update, so the place stored is the one set by
    // the last update that held it.
    if (mouse->get_justReleased()) {
        GameSave::set("changedHitX", sick->x);
        GameSave::set("changedHitY", sick->y);
        GameSave::set("changedHit", true);
        ratingStored_ = true;
    }
}

void GameplayCustomizeState::destroy() {
    // Written once on leaving instead of at each release, and not at all if nothing was dropped.
    // Clearing the flag keeps a second destroy from writing again.
    if (ratingStored_) GameSave::flush();
    ratingStored_ = false;
    MusicBeatState::destroy();
}

void GameplayCustomizeState::beatHit() {
    MusicBeatState::beatHit();
    bf->playAnim("idle");
    dad->dance();
    // These small bumps are what update eases away until the next beat.
    VxG::camera->set_zoom(VxG::camera->zoom + 0.015);
    camHUD->set_zoom(camHUD->zoom + 0.01);
    vx::trace("beat");
}

}  // namespace game
