// Creating the song screen: cameras, stage, singers, HUD, dialogue and the intro it routes to.
#include <filesystem>
#include <map>

#include "engine/addons/VxTransitionableState.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/NameOrigin.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/dialogue/DialogueBox.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/SongPrefetch.h"
#include "sourceQRV/play/stages/Stages.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "sourceQRV/replay/Replay.h"
#include "sourceQRV/scoring/HelperFunctions.h"

namespace game {

using vx::VxG;

namespace {

// Dialogue lines by song name (lower case): fixed lines, or the key of a text file.
struct DialogueSource {
    std::vector<std::string> lines;
    // When this is not empty, create() reads the file and ignores `lines`.
    std::string file;
};

// Built on the first call and then shared, so an iterator from one call may be compared with end()
// from another, as create() does. Keys must be lower case, because the lookup uses the lowered
// song name. A song without an entry keeps the default text of the `dialogue` field.
const std::map<std::string, DialogueSource>& dialogueTable() {
    static const std::map<std::string, DialogueSource> table = {
        {"tutorial", {{"Hey you're pretty cute.", "Use the arrow keys to keep up \nwith me singing."}, ""}},
        {"bopeebo",
         {{"HEY!", "You think you can just sing\nwith my daughter like that?", "If you want to date her...",
           "You're going to have to go \nthrough ME first!"},
          ""}},
        {"zudur", {{"Not too shabby boy.", ""}, ""}},
        {"dad battle",
         {{"gah you think you're hot stuff?", "If you can beat me here...",
           "Only then I will even CONSIDER letting you\ndate my daughter!"},
          ""}},
        {"senpai", {{}, "senpai/senpaiDialogue"}},
        {"roses", {{}, "roses/rosesDialogue"}},
        {"thorns", {{}, "thorns/thornsDialogue"}},
        {"civil diss", {{}, "civil diss/QuorvaneDialogue"}},
        {"miranda wrongs", {{}, "miranda wrongs/QuorvaneDialogue"}},
        {"nocknock", {{}, "nocknock/QuorvaneDialogue"}},
    };
    return table;
}

// A difficulty outside 0 to 2 gives an empty text, not an error.
std::string difficultyText(int32_t difficulty) {
    switch (difficulty) {
        case 0:
            return "Easy";
        case 1:
            return "Normal";
        case 2:
            return "Hard";
        default:
            return "";
    }
}

// Variants of a character share one icon, so "mom-car" shows "mom"; other names pass through
// unchanged.
std::string presenceIcon(const std::string& opponent) {
    if (opponent == "senpai-angry") return "senpai";
    if (opponent == "monster-christmas") return "monster";
    if (opponent == "mom-car") return "mom";
    return opponent;
}

// Any other name, an empty one included, falls back to "gf", so a chart cannot ask for an unlisted
// character here.
std::string middleVersion(const std::string& version) {
    return version == "gf-car" || version == "gf-christmas" || version == "gf-pixel" ? version : "gf";
}

std::string boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

// The share of the distance covered per frame shrinks as frames get more frequent, which keeps the
// camera's pace roughly equal: 60 fps gives 0.02 and 120 fps gives 0.01. With neither a measured
// rate nor a cap, the result is 0.04.
double PlayState::followLerpFor(double measuredFps, double fpsCap) {
    const double fps = measuredFps > 0 ? measuredFps : fpsCap;
    return fps > 0 ? 0.04 * 30 / fps : 0.04;
}

// SONG must be set beforehand, as it is dereferenced without a check. The order matters
// throughout: cameras come before anything that is drawn, the stage before the singers, replay
// overrides before the settings are read for the receptors, and the intro after the HUD it may
// hide.
void PlayState::create() {
    registerClass();
    // From here on, an earlier screen's destroy() leaves the statics alone. shared_from_this()
    // needs a screen already owned by a shared_ptr, so this cannot move into the constructor.
    instance = std::static_pointer_cast<PlayState>(shared_from_this());
    songScreenCreated();
    if (VxG::sound && VxG::sound->music) VxG::sound->music->stop();
    // Being static, these counters would otherwise carry over from the previous attempt.
    // `campaignScore` is left out, so it is not lost between the songs of a week.
    sicks = bads = shits = goods = misses = repPresses = repReleases = 0;

    const std::string song = SONG->song();
    const std::string songLower = vx::toLowerAscii(song);
    // Nothing below reads `origin`, yet it lives until create() returns; putting it in a smaller
    // block would end it earlier.
    const NameOrigin origin(SONG->source.empty() ? "the chart of \"" + song + "\"" : "the chart " + SONG->source);
    // The song's script file is looked up through the asset layer and its mod overlay. The
    // line names the overlay's file (or every place looked in): the bare asset path would
    // hide from a modder which folder answered.
    executeModchart = ScriptHost::scriptFile().has_value();
    const std::string script = ScriptHost::scriptPath();
    vx::trace("Mod chart: " + boolText(executeModchart) + " - " +
              (executeModchart ? platform::Assets::sourceName(script) : platform::Assets::lookedFor(script)));

    storyDifficultyText = difficultyText(storyDifficulty);
    iconRPC = presenceIcon(SONG->player2());
    detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    DiscordClient::changePresence(songDetails(), scoreLine(true), iconRPC);

    camGame = vx::VxCamera::create(0, 0, VxG::width, VxG::height);
    camHUD = vx::VxCamera::create(0, 0, VxG::width, VxG::height);
    // Clears the alpha byte and keeps the colour, so the HUD camera has a transparent background
    // and the game shows through.
    camHUD->bgColor &= 0x00FFFFFF;
    VxG::cameras->reset(camGame);
    VxG::cameras->add(camHUD);
    // Only the game camera is a default, so objects without cameras of their own are not drawn on
    // the HUD. HUD objects have to be given camHUD explicitly, as the dialogue box is below.
    vx::VxCamera::set_defaultCameras(std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
        std::vector<std::shared_ptr<vx::VxCamera>>{camGame}));
    persistentUpdate = true;
    persistentDraw = true;

    Conductor::mapBPMChanges(*SONG);
    Conductor::changeBPM(SONG->bpm());
    vx::trace("INFORMATION ABOUT WHAT U PLAYIN WIT:\nFRAMES: " + std::to_string(Conductor::safeFrames) + "\nZONE: " +
              platform::numberText(Conductor::safeZoneOffset) + "\nTS: " + platform::numberText(Conductor::timeScale) +
              "\nBotPlay : " + boolText(GameSave::flag("botplay")));

    auto found = dialogueTable().find(songLower);
    if (found != dialogueTable().end())
        dialogue =
            found->second.file.empty() ? found->second.lines : CoolUtil::coolTextFile(Paths::txt(found->second.file));

    // Runs before the singers are added so that the stage's sprites lie behind them. It also sets
    // `defaultCamZoom`, which is applied further down.
    buildStage();

    gf = vx::VxSprite::create<Character>(400, 130, middleVersion(SONG->gfVersion()));
    gf->scrollFactor->set(0.95, 0.95);
    dad = vx::VxSprite::create<Character>(100, 100, SONG->player2());
    // Taken before the opponent is moved. placeOpponent() adjusts this point itself, and the
    // shifts in placeByStage() do not reach it.
    auto camPos = dad->getGraphicMidpoint();
    placeOpponent(*camPos);
    boyfriend = vx::VxSprite::create<Boyfriend>(770, 450, SONG->player1());
    placeByStage();
    add(gf);
    // Adding order is drawing order: a stage may name one of the screen's sprite fields to stand
    // in front of `gf` but behind the other two singers. The field itself may be null.
    if (const auto* stage = stages::current(); stage && stage->betweenSingers) {
        if (const auto& layer = this->*(stage->betweenSingers)) add(layer);
    }
    add(dad);
    add(boyfriend);

    // Must come before "downscroll" is read for the strum line and before generateSong(), or the
    // playback would be laid out with the player's own settings.
    if (loadRep) beginReplayOverrides();

    auto box = vx::VxSprite::create<DialogueBox>(false, dialogue, song);
    box->scrollFactor->set(0, 0);
    // Weak, so the box's callback neither keeps the screen alive nor starts a countdown on one
    // that is gone.
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    box->finishThing = [weakSelf] {
        if (auto self = weakSelf.lock()) self->startCountdown();
    };

    Conductor::songPosition = -5000;
    strumLine = vx::VxSprite::create(0, 50);
    strumLine->makeGraphic(VxG::width, 10);
    strumLine->scrollFactor->set(0, 0);
    // Moves the line near the bottom: on a screen 720 high, y becomes 555 instead of 50.
    if (GameSave::flag("downscroll")) strumLine->set_y(VxG::height - 165);
    strumLineNotes = std::make_shared<SpriteGroup>();
    add(strumLineNotes);
    playerStrums = std::make_shared<SpriteGroup>();
    cpuStrums = std::make_shared<SpriteGroup>();

    generateSong(song);

    camFollow = std::make_shared<vx::VxObject>(0, 0, 1, 1);
    camFollow->setPosition(camPos->x(), camPos->y());
    // A follow point left by the previous song replaces the new one, so the camera carries on from
    // where it was. Clearing the static makes the hand-over work just once.
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    add(camFollow);
    // The lerp is worked out once, from the frame rate at this moment, and is not refreshed here
    // if the rate changes later.
    VxG::camera->follow(camFollow, vx::VxCameraFollowStyle::LOCKON,
                        followLerpFor(GameRoot::current().getFPS(), GameRoot::current().getFPSCap()));
    VxG::camera->set_zoom(defaultCamZoom);
    auto focus = camFollow->getPosition();
    // Puts the camera on its target at once; following alone would let it glide there from its
    // starting place.
    VxG::camera->focusOn(*focus);
    VxG::worldBounds->set(0, 0, VxG::width, VxG::height);
    VxG::fixedTimestep = false;

    buildHud();
    box->set_cameras(std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
        std::vector<std::shared_ptr<vx::VxCamera>>{camHUD}));
    startingSong = true;
    // May start the countdown at once or switch to another screen, so all that the countdown uses
    // has to be built by now.
    routeIntro(box);
    // A live attempt gets a fresh replay object, while a playback keeps the loaded one that it is
    // reading from.
    if (!loadRep) rep = std::make_shared<Replay>("na");
    MusicBeatState::create();
}

// Moves are relative to the base position given in create(), and `camPos` is changed in place for
// the caller. An opponent not listed here stays put.
void PlayState::placeOpponent(vx::VxPoint& camPos) {
    const std::string opponent = SONG->player2();
    // Measures again after the move, unlike `camPos`, which still holds the old midpoint. "senpai"
    // goes from (100, 100) to (250, 460), and the camera point is then set 300 to the right of his
    // new midpoint.
    auto pointAtMidpoint = [&] {
        auto mid = dad->getGraphicMidpoint();
        camPos.set(mid->x() + 300, mid->y());
    };
    if (opponent == "dad") {
        camPos.set_x(camPos.x() + 400);
    } else if (opponent == "gf") {
        // The opponent takes over the spot of `gf`, who is hidden so that the same figure is not
        // seen twice.
        dad->setPosition(gf->x, gf->y);
        gf->set_visible(false);
        if (isStoryMode) {
            camPos.set_x(camPos.x() + 600);
            tweenCamIn();
        }
    } else if (opponent == "monster") {
        dad->set_y(dad->y + 100);
    } else if (opponent == "monster-christmas") {
        dad->set_y(dad->y + 130);
    } else if (opponent == "parents-christmas") {
        dad->set_x(dad->x - 500);
    } else if (opponent == "pico") {
        camPos.set_x(camPos.x() + 600);
        dad->set_y(dad->y + 300);
    } else if (opponent == "senpai" || opponent == "senpai-angry") {
        dad->setPosition(dad->x + 150, dad->y + 360);
        pointAtMidpoint();
    } else if (opponent == "spirit") {
        dad->setPosition(dad->x - 150, dad->y + 100);
        pointAtMidpoint();
    } else if (opponent == "spooky") {
        dad->set_y(dad->y + 200);
    }
}

// Shifts add to what placeOpponent() did, so it has to run second. Without a current stage nothing
// moves.
void PlayState::placeByStage() {
    const auto* stage = stages::current();
    if (!stage) return;
    auto move = [](vx::VxObject& o, const stages::Shift& by) {
        if (by.x != 0 || by.y != 0) o.setPosition(o.x + by.x, o.y + by.y);
    };
    move(*gf, stage->gfShift);
    move(*boyfriend, stage->boyfriendShift);
    move(*dad, stage->dadShift);
    // Runs last, so the stage's hook sees the singers in their final places.
    if (stage->afterPlacing) stage->afterPlacing(*this);
}

// Each path has to end in startCountdown(), directly or through the dialogue box or a timer, or
// else hand over to another screen; otherwise the song would never begin.
void PlayState::routeIntro(const std::shared_ptr<DialogueBox>& box) {
    if (!isStoryMode) {
        startCountdown();
        return;
    }
    const std::string song = vx::toLowerAscii(curSong);
    if (song == "civil diss" || song == "nocknock" || song == "senpai" || song == "thorns") {
        schoolIntro(box);
    } else if (song == "miranda wrongs") {
        // The first visit finds 0, switches to the video with a new PlayState to follow it, and
        // raises the counter. That new screen then finds 1 and opens the dialogue. Without the
        // increment the video would be shown again and again.
        if (cutscene == 1) {
            schoolIntro(box);
        } else {
            VxG::switchState(
                std::make_shared<VideoState>("assets/videos/QRVunitCutscene.webm", std::make_shared<PlayState>()));
            ++cutscene;
        }
    } else if (song == "roses") {
        VxG::sound->play(Paths::sound("ANGRY"));
        schoolIntro(box);
    } else if (song == "winter-horrorland") {
        lightsIntro();
    } else {
        startCountdown();
    }
}

// A timed chain: black for 0.1 s, then the lights sound with a close view high up for 0.8 s, then
// a zoom back over 2.5 s, so the countdown starts after about 3.4 s. Each link locks the weak
// reference again, and the chain stops if the screen has gone.
void PlayState::lightsIntro() {
    auto black = introPanel(0, 0, 0xFF000000);
    add(black);
    camHUD->set_visible(false);
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    std::make_shared<vx::VxTimer>()->start(0.1, [weakSelf, black](vx::VxTimer&) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->remove(black, true);
        VxG::sound->play(Paths::sound("Lights_Turn_On"));
        // Moves the follow point and not just the camera, which would otherwise drift straight
        // back to the old target.
        self->camFollow->set_y(-2050);
        self->camFollow->set_x(self->camFollow->x + 200);
        auto point = self->camFollow->getPosition();
        VxG::camera->focusOn(*point);
        VxG::camera->set_zoom(1.5);
        std::make_shared<vx::VxTimer>()->start(0.8, [weakSelf](vx::VxTimer&) {
            auto inner = weakSelf.lock();
            if (!inner) return;
            inner->camHUD->set_visible(true);
            vx::TweenOptions options;
            options.ease = vx::VxEase::quadInOut;
            options.onComplete = [weakSelf](vx::VxTween&) {
                if (auto last = weakSelf.lock()) last->startCountdown();
            };
            // Starts from the zoom of 1.5 set above, since tweenGameZoom() reads the current value
            // when it is called.
            tweenGameZoom(inner->defaultCamZoom, 2.5, options);
        });
    });
}

}  // namespace game
