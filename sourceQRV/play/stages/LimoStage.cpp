// The limousine: sunset, the background limousine with its dancers, the player's
// limousine and the car that passes now and then.
#include <memory>

#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game {

using vx::VxG;

namespace stages {
namespace {

void build(PlayState& state) {
    state.defaultCamZoom = 0.9;
    PlayState::curStage = "limo";
    const Library week = "week4";
    addPicture(state, "limo/limoSunset", week, -120, -50, 0.1, 0.1);
    auto bgLimo = sparrow("limo/bgLimo", week, -200, 480);
    prefixAnim(*bgLimo, "drive", "background limo pink", 24);
    scroll(*bgLimo, 0.4, 0.4);
    state.add(bgLimo);
    if (distractions()) {
        state.grpLimoDancers = std::make_shared<vx::VxTypedGroup<BackgroundDancer>>();
        state.add(state.grpLimoDancers);
        for (int i = 0; i < 5; ++i) {
            auto dancer = vx::VxSprite::create<BackgroundDancer>(130 + 370 * i, bgLimo->y - 400);
            scroll(*dancer, 0.4, 0.4);
            state.grpLimoDancers->add(dancer);
        }
    }
    state.limo = sparrow("limo/limoDrive", week, -120, 550);
    prefixAnim(*state.limo, "drive", "Limo stage", 24);
    smooth(*state.limo);
    state.fastCar = image("limo/fastCarLol", week, -300, 160);
}

void beatHit(PlayState& state) {
    if (!distractions()) return;
    if (state.grpLimoDancers) state.grpLimoDancers->forEach([](const auto& dancer) { dancer->dance(); });
    if (VxG::random->bool_(10) && state.fastCarCanDrive) state.fastCarDrive();
}

// The passing car, drawn behind the singers and the limo, waits off screen once they stand.
void placeFastCar(PlayState& state) {
    if (!distractions()) return;
    state.resetFastCar();
    if (state.fastCar) state.add(state.fastCar);
}

// The step the car's speed is measured against: a zero step counts as one frame at the
// frame-rate cap, so the speed stays finite.
double carStep() {
    if (VxG::elapsed > 0) return VxG::elapsed;
    const double cap = GameRoot::current().getFPSCap();
    return cap > 0 ? 1 / cap : 1.0 / 60;
}

}  // namespace

const Stage limo{.chartName = "limo",
                 .name = "limo",
                 .build = build,
                 .beatHit = beatHit,
                 .boyfriendShift = {260, -220},
                 .afterPlacing = placeFastCar,
                 .betweenSingers = &PlayState::limo,
                 .playerCameraX = -300};

}  // namespace stages

void PlayState::fastCarDrive() {
    if (!stages::distractions() || !fastCar) return;
    if (VxG::sound) VxG::sound->play(Paths::soundRandom("carPass", 0, 1), 0.7);
    fastCar->velocity->set_x(VxG::random->int_(170, 220) / stages::carStep() * 3);
    fastCarCanDrive = false;
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    std::make_shared<vx::VxTimer>()->start(2, [weakSelf](vx::VxTimer&) {
        if (auto self = weakSelf.lock()) self->resetFastCar();
    });
}

void PlayState::resetFastCar() {
    if (!stages::distractions() || !fastCar) return;
    fastCar->set_x(-12600);
    fastCar->set_y(VxG::random->int_(140, 250));
    fastCar->velocity->set_x(0);
    fastCarCanDrive = true;
}

}  // namespace game
