/*
 * Runs the title screen, from start-up work through a beat-timed credits intro to the main menu.
 * create() prepares assets, saves and settings, then a one-second timer calls startIntro(), which
 * builds the scene. From there the music's time drives beatHit(), which shows and clears the
 * credit lines until skipIntro() uncovers the title, and a further press calls confirm(). The
 * static `initialized` outlives the state, so later visits go straight to the title.
 */
#include "sourceQRV/menus/TitleState.h"

#include <filesystem>
#include <system_error>

#include "engine/addons/TransitionData.h"
#include "engine/addons/TransitionGraphics.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/gamepad/VxGamepad.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/math/VxRandom.h"
#include "engine/save/VxSave.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/sprite/VxSolidPanel.h"
#include "engine/timer/VxTimer.h"
#include "platform/app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/characters/TitleSprites.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/PlayerData.h"
#include "sourceQRV/menus/IntroText.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/menus/VersionCheck.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "sourceQRV/replay/Replay.h"
#include "sourceQRV/scoring/Highscore.h"

namespace game {

using vx::VxG;

bool TitleState::initialized = false;

TitleState::TitleState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

std::vector<std::vector<std::string>> TitleState::getIntroTextShit() {
    const std::string id = Paths::txt("introText");
    const auto text = CoolUtil::textFile(id);
    if (!text) vx::trace("introText: the intro text cannot be read");
    // An unreadable file is treated as empty text, so start-up carries on without it.
    auto pairs = splitIntroText(text.value_or(""));
    CoolUtil::keepMostLines(id, pairs);
    return pairs;
}

void TitleState::finishStartUp() {
    // The overlay is set before the library is looked at.
    const auto mods = platform::Assets::setModOverlay(Paths::MODS_FOLDER, {Paths::INTRO_MOD}, playerDataFolder());
    (void)mods;
    const auto library = platform::Assets::getLibrary("default");
    vx::trace("Loaded " + std::to_string(library ? library->assetCount() : 0) + " assets (DEFAULT)");

    std::error_code error;
    // The error_code form reports a failure instead of throwing, so a folder that cannot be made
    // costs only a trace line.
    std::filesystem::create_directories(Replay::folder(), error);
    if (error)
        vx::trace("The replays folder cannot be created: " + error.message() + "; replays are kept in " +
                  inPlayerData(Replay::folder()).string());

    PlayerSettings::init();
}

void TitleState::addPresenceShutdown(platform::ExitListeners& listeners) {
    listeners.add("presence", [](platform::ExitEvent&) { DiscordClient::shutdown(); });
}

void TitleState::create() {
    finishStartUp();
    if (auto app = platform::Application::current()) addPresenceShutdown(app->exitListeners());
    const auto pairs = getIntroTextShit();
    // One entry is drawn per visit; with no entries curWacky is left as it was, and beatHit()
    // copes with missing lines.
    if (!pairs.empty()) curWacky = VxG::random->getObject(pairs).value_or(std::vector<std::string>{});

    MusicBeatState::create();

    // The save is bound before the steps below that work on stored data, such as the scores.
    if (VxG::save) VxG::save->bind("tamble", "bramblecat42");
    GameSave::bindEngineSave();
    VexoEngineData::initSave();
    Highscore::load();
    // Started once the store is bound: the client's id is a stored setting, and read any
    // earlier the presence would never start on the first visit. Later calls do nothing.
    DiscordClient::initialize();

    if (GameSave::has("weekUnlocked")) {
        auto& weeks = StoryMenuState::weekUnlocked;
        // A list shorter than four gets an unlocked week in front, moving the rest along: {true,
        // false, false} becomes {true, true, false, false}. This also gives an empty list the
        // element that front() needs on the next line.
        if (weeks.size() < 4) weeks.insert(weeks.begin(), true);
        if (!weeks.front()) weeks.front() = true;
    }

    auto timer = std::make_shared<vx::VxTimer>();
    // Until this fires there is no scene, which is why update() tests credGroup and beatHit()
    // tests logoBl.
    timer->start(1, [this](vx::VxTimer&) { startIntro(); });
}

void TitleState::buildScene() {
    auto black = vx::solidPanel(0, 0, VxG::width, VxG::height, 0xFF000000);
    add(black);

    gfDance = makeTitleDancer();
    add(gfDance);

    logoBl = makeTitleLogo();
    add(logoBl);

    titleText = vx::VxSprite::create(100, VxG::height * 0.8);
    titleText->set_frames(Paths::getSparrowAtlas("titleEnter"));
    titleText->animation->addByPrefix("idle", "Press Enter to Begin", 24);
    titleText->animation->addByPrefix("press", "ENTER PRESSED", 24);
    titleText->antialiasing = true;
    titleText->animation->play("idle");
    titleText->updateHitbox();
    add(titleText);

    // The credits group goes in after the title pieces, so its black panel hides them until
    // skipIntro() removes the group.
    credGroup = std::make_shared<vx::VxGroup>();
    add(credGroup);
    // Not added to the state: it only records which members of credGroup are text, so the lines
    // can be cleared while the black panel stays.
    textGroup = std::make_shared<vx::VxGroup>();

    blackScreen = vx::solidPanel(0, 0, VxG::width, VxG::height, 0xFF000000);
    credGroup->add(blackScreen);

    ngSpr = vx::VxSprite::create(0, VxG::height * 0.52);
    ngSpr->loadGraphic(Paths::image("zurovoduzi_logo"));
    add(ngSpr);
    ngSpr->visible = false;
    // Scaled to 80% of its width (300 becomes 240), with the hitbox updated before centring so
    // that the new size is what gets centred.
    ngSpr->setGraphicSize(platform::toInt32(ngSpr->get_width() * 0.8));
    ngSpr->updateHitbox();
    ngSpr->screenCenter(vx::VxAxes::X);
    ngSpr->antialiasing = true;
}

void TitleState::setDefaultTransitions() {
    auto diamond = vx::VxGraphic::fromClass(vx::TransitionTileClasses::diamond());
    // The shared default transitions keep using this graphic after the title screen is gone, so it
    // must not be dropped with it.
    diamond->persist = true;
    diamond->set_destroyOnNoUse(false);
    auto tiles = std::make_shared<vx::TransitionTileData>();
    tiles->asset = vx::VxGraphicAsset(diamond);
    tiles->width = 32;
    tiles->height = 32;
    // Reaches past the screen on all sides: at 1280 wide it runs from -200 to 1592. Each call
    // makes a new rectangle, so the two transitions share the tiles but not the region.
    const auto region = [] { return std::make_shared<vx::VxRect>(-200, -200, VxG::width * 1.4, VxG::height * 1.4); };
    using vx::VxTransitionableState;
    VxTransitionableState::defaultTransIn = std::make_shared<vx::TransitionData>(
        "fade", 0xFF000000, 1, std::make_shared<vx::VxPoint>(0, -1), tiles, region());
    VxTransitionableState::defaultTransOut = std::make_shared<vx::TransitionData>(
        "fade", 0xFF000000, 0.7, std::make_shared<vx::VxPoint>(0, 1), tiles, region());
    // This state was constructed before the defaults existed, so it has to be given them by hand.
    transIn = VxTransitionableState::defaultTransIn;
    transOut = VxTransitionableState::defaultTransOut;
}

void TitleState::startIntro() {
    if (!initialized) setDefaultTransitions();
    if (!initialized && VxG::sound) {
        // Starts silent and rises to 0.7 over four seconds. Later visits leave the current music
        // alone.
        VxG::sound->playMusic(Paths::music("freakyMenu"), 0);
        if (VxG::sound->music) VxG::sound->music->fadeIn(4, 0, 0.7);
    }
    // At 102 beats a minute a beat lasts about 0.59 seconds, so beat 16, which ends the intro,
    // comes some 9.4 seconds in.
    Conductor::changeBPM(102);
    persistentUpdate = true;
    buildScene();
    if (VxG::mouse) VxG::mouse->set_visible(false);
    // Comes after buildScene() because skipIntro() removes sprites made there.
    if (initialized)
        skipIntro();
    else
        initialized = true;
}

void TitleState::createCoolText(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto text = vx::VxSprite::create<Alphabet>(0, 0, lines[i], true, false);
        text->screenCenter(vx::VxAxes::X);
        // Rows are 60 apart from 200 down: four lines land at 200, 260, 320 and 380. Counting
        // restarts at 0 on each call, so earlier lines should be cleared first.
        text->set_y(text->y + double(i) * 60 + 200);
        credGroup->add(text);
        textGroup->add(text);
    }
}

void TitleState::addMoreText(const std::string& line) {
    if (!credGroup) return;
    auto text = vx::VxSprite::create<Alphabet>(0, 0, line, true, false);
    text->screenCenter(vx::VxAxes::X);
    // Continues below the lines already shown: after four of them the next is at 4 * 60 + 200 =
    // 440, and after a clear it is at 200 again.
    text->set_y(text->y + double(textGroup->length) * 60 + 200);
    credGroup->add(text);
    textGroup->add(text);
}

void TitleState::deleteCoolText() {
    if (!textGroup) return;
    // Each pass takes the front line out of both groups; the loop ends because textGroup shrinks.
    while (textGroup->length > 0 && !textGroup->members->empty()) {
        auto first = textGroup->members->front();
        credGroup->remove(first, true);
        textGroup->remove(first, true);
    }
}

void TitleState::skipIntro() {
    // Reached from a key press, from beat 16 and from a later visit, so only the first call acts.
    if (skippedIntro) return;
    remove(ngSpr);
    if (VxG::camera) VxG::camera->flash(0xFFFFFFFF, 4);
    // Takes the black panel away with the texts. The pointer is kept, so beats that follow an
    // early skip can still add and clear lines without showing them.
    remove(credGroup);
    skippedIntro = true;
}

void TitleState::confirm() {
    if (GameSave::flag("flashing")) titleText->animation->play("press");
    if (VxG::camera) VxG::camera->flash(0xFFFFFFFF, 1);
    if (VxG::sound) VxG::sound->play(Paths::sound("confirmMenu"), 0.7);
    // Blocks a second confirm during the two seconds before the switch.
    transitioning = true;
    MainMenuState::firstStart = true;
    auto timer = std::make_shared<vx::VxTimer>();
    timer->start(2, [](vx::VxTimer&) {
        // The answer does not change where the game goes: the main menu opens without it.
        const auto url = GameSave::get("versionUrl");
        requestVersion(url.isString() ? url.asString() : std::string(), [](const std::string& error) {
            if (!error.empty()) vx::trace("error: " + error);
        });
        // Runs right after the request is made, outside its callback, so a failed request is only
        // traced.
        VxG::switchState(std::make_shared<MainMenuState>());
    });
}

void TitleState::update(double elapsed) {
    // Set ahead of the base update at the end, so that it works with this frame's music time.
    if (VxG::sound && VxG::sound->music) Conductor::songPosition = VxG::sound->music->get_time();
    if (VxG::keys && VxG::keys->justPressed.get_F()) VxG::set_fullscreen(!VxG::get_fullscreen());
    const auto pad = VxG::gamepads ? VxG::gamepads->lastActive : nullptr;
    const bool pressed = (VxG::keys && VxG::keys->justPressed.get_ENTER()) || (pad && pad->justPressed.START());
    // One press does one thing: the first ends the intro, and only a later one confirms.
    if (pressed && !transitioning && skippedIntro)
        confirm();
    else if (pressed && !skippedIntro && initialized && credGroup)
        skipIntro();
    MusicBeatState::update(elapsed);
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    if (!logoBl) return;
    // Forced, so the bump restarts on every beat even if the last one is still playing.
    logoBl->animation->play("bump", true);
    danceLeft = !danceLeft;
    gfDance->animation->play(danceLeft ? "danceRight" : "danceLeft");

    const bool watermarks = GameRoot::current().watermarks;
    // Gives an empty string for a missing part, so a short intro entry cannot be read past its
    // end.
    const auto wacky = [this](std::size_t i) { return i < curWacky.size() ? curWacky[i] : std::string(); };
    // Beats without a case leave the text as it is, which holds each line on screen for a while.
    switch (curBeat) {
        case 1:
            createCoolText({"Orrin Vale", "Tessa Brook", "Milo Fenn", "Kira Lund"});
            break;
        case 3:
            addMoreText("present");
            break;
        case 4:
            deleteCoolText();
            break;
        case 5:
            if (watermarks)
                createCoolText({"V.S. Drell", "by"});
            else
                createCoolText({"In Partnership", "with"});
            break;
        case 7:
            if (watermarks) {
                addMoreText("Vexo Team");
            } else {
                addMoreText("Zurovoduzi");
                ngSpr->visible = true;
            }
            break;
        case 8:
            deleteCoolText();
            // Needed separately, since the logo is not in textGroup; harmless when it was never
            // shown.
            ngSpr->visible = false;
            break;
        case 9:
            createCoolText({wacky(0)});
            break;
        case 11:
            addMoreText(wacky(1));
            break;
        case 12:
            deleteCoolText();
            break;
        case 13:
            // The lines were cleared on beat 12, so these three stack at 200, 260 and 320.
            addMoreText("Zindle");
            break;
        case 14:
            addMoreText("Glammet");
            break;
        case 15:
            addMoreText("Tamble");
            break;
        case 16:
            skipIntro();
            break;
        default:
            break;
    }
}

}  // namespace game
