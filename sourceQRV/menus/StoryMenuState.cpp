/*
 * Runs the story menu: create() lays out the week rows, locks, characters and difficulty selector,
 * and update() turns key presses into week and difficulty changes. The constructor splits the
 * built-in weeks into parallel lists that curWeek indexes, and the score shown follows from
 * curWeek and curDifficulty together. Accepting a week loads its first chart, hands the choice to
 * PlayState through static fields and switches state after a short timer. Once a week is accepted
 * or the player has backed out, flags stop further browsing.
 */
#include "sourceQRV/menus/StoryMenuState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "engine/tween/VxTween.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/MenuScore.h"
#include "sourceQRV/menus/StoryWeeks.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "sourceQRV/scoring/Highscore.h"

namespace game {

using vx::VxG;

namespace {
constexpr std::size_t kWeeks = MenuStatics::weekCount;

// Gives null for an index outside the group. The sign is tested before the cast, since -1 as a
// size_t would be a huge index; a slot inside the range may itself be null, so callers test the
// result either way.
template <class T>
std::shared_ptr<T> memberAt(const vx::VxTypedGroup<T>& group, int32_t index) {
    return index >= 0 && std::size_t(index) < group.members->size() ? (*group.members)[std::size_t(index)] : nullptr;
}

std::shared_ptr<vx::VxSprite> uiSprite(double x, double y, const std::shared_ptr<vx::VxFramesCollection>& frames) {
    auto sprite = vx::VxSprite::create(x, y);
    sprite->set_frames(frames);
    return sprite;
}
}  // namespace

// The flags are sized by MenuStatics::weekCount, not by storyWeeks(). A week added there beyond
// that count would show as locked until the constant is raised too.
void StoryMenuState::reset() { weekUnlocked.assign(kWeeks, true); }

bool StoryMenuState::isUnlocked(int32_t week) {
    return week >= 0 && std::size_t(week) < weekUnlocked.size() && weekUnlocked[std::size_t(week)];
}

StoryMenuState::StoryMenuState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {
    // All three lists grow together, so one index fits each of them.
    for (const auto& week : storyWeeks()) {
        weekData.push_back(week.songs);
        weekCharacters.push_back(week.characters);
        weekNames.push_back(week.name);
    }
}

void StoryMenuState::create() {
    DiscordClient::changePresence("In the Story Mode Menu", "");
    // Replaces any transitions given to the constructor with the shared defaults.
    transIn = vx::VxTransitionableState::defaultTransIn;
    transOut = vx::VxTransitionableState::defaultTransOut;
    // Starts the menu track only when the music object is there but silent, so music already
    // playing carries on unbroken.
    if (VxG::sound && VxG::sound->music && !VxG::sound->music->get_playing())
        VxG::sound->playMusic(Paths::music("freakyMenu"));
    persistentUpdate = persistentDraw = true;

    scoreText = vx::VxSprite::create<vx::VxText>(10, 10, 0, "SCORE: 49324858", 36);
    scoreText->setFormat("VCR OSD Mono", 32);
    txtWeekTitle = vx::VxSprite::create<vx::VxText>(VxG::width * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat("VCR OSD Mono", 32, 0xFFFFFFFF, "right");
    txtWeekTitle->set_alpha(0.7);

    const auto ui = Paths::getSparrowAtlas("campaign_menu_UI_assets");
    // Built early because the week rows take their position from it, but added to the state only
    // after them.
    auto yellowBG = vx::VxSprite::create(0, 56);
    yellowBG->makeGraphic(VxG::width, 400, 0xFFF9CF51);

    grpWeekText = std::make_shared<vx::VxTypedGroup<MenuItem>>();
    add(grpWeekText);
    auto blackBar = vx::VxSprite::create();
    blackBar->makeGraphic(VxG::width, 56, 0xFF000000);
    add(blackBar);
    grpWeekCharacters = std::make_shared<vx::VxTypedGroup<MenuCharacter>>();
    grpLocks = std::make_shared<vx::VxTypedGroup<vx::VxSprite>>();
    add(grpLocks);
    vx::trace("Line 70");

    for (std::size_t i = 0; i < weekData.size(); ++i) {
        auto weekThing = vx::VxSprite::create<MenuItem>(0, yellowBG->y + yellowBG->get_height() + 10, int32_t(i));
        // The first row sits at 56 + 400 + 10 = 466, and each later one is its own height plus 20
        // further down. A row 100 high at index 2 starts at 466 + 240 = 706.
        weekThing->set_y(weekThing->y + (weekThing->get_height() + 20) * double(i));
        weekThing->targetY = double(i);
        grpWeekText->add(weekThing);
        weekThing->screenCenter(vx::VxAxes::X);
        weekThing->set_antialiasing(true);
        if (!isUnlocked(int32_t(i))) {
            // Placed 10 to the right of the row, which needs the row centred first. The y of 0 is
            // a placeholder that update() replaces from the row's position.
            auto lock = uiSprite(weekThing->get_width() + 10 + weekThing->x, 0, ui);
            lock->animation->addByPrefix("lock", "lock");
            lock->animation->play("lock");
            // Ties the lock to its row. The lock's place in grpLocks cannot serve, since unlocked
            // weeks add none.
            lock->ID = int32_t(i);
            lock->antialiasing = true;
            grpLocks->add(lock);
        }
    }

    vx::trace("Line 96");
    // The order is left, centre, right, matching the three names of each week that updateText()
    // writes by index. selectWeek() also counts on slot 1 being the centre figure.
    grpWeekCharacters->add(vx::VxSprite::create<MenuCharacter>(0, 100, 0.5, false));
    grpWeekCharacters->add(vx::VxSprite::create<MenuCharacter>(450, 25, 0.9, true));
    grpWeekCharacters->add(vx::VxSprite::create<MenuCharacter>(850, 100, 0.5, true));

    difficultySelectors = std::make_shared<vx::VxTypedGroup<vx::VxSprite>>();
    add(difficultySelectors);
    vx::trace("Line 124");
    // Has to follow the loop above, because the arrows are placed beside the first week row.
    buildDifficultySelector(ui);

    vx::trace("Line 150");
    // Added after the week rows and locks so that the panel is drawn over those that overlap it;
    // the characters come next to stand on top of it.
    add(yellowBG);
    add(grpWeekCharacters);

    txtTracklist = vx::VxSprite::create<vx::VxText>(VxG::width * 0.05, yellowBG->get_height() + 100, 0, "Tracks", 32);
    txtTracklist->set_alignment("center");
    txtTracklist->set_font(Paths::font("vcr.ttf"));
    txtTracklist->set_color(0xFFE55777);
    add(txtTracklist);
    add(scoreText);
    add(txtWeekTitle);

    // Needs the character slots and the track list to exist already, as it fills both for the
    // starting week.
    updateText();
    vx::trace("Line 165");
    MusicBeatState::create();
}

void StoryMenuState::buildDifficultySelector(const std::shared_ptr<vx::VxFramesCollection>& ui) {
    // front() requires at least one week row.
    const auto first = grpWeekText->members->front();
    leftArrow = uiSprite(first->x + first->get_width() + 10, first->y + 10, ui);
    leftArrow->animation->addByPrefix("idle", "arrow left");
    leftArrow->animation->addByPrefix("press", "arrow push left");
    leftArrow->animation->play("idle");
    difficultySelectors->add(leftArrow);

    sprDifficulty = uiSprite(leftArrow->x + 130, leftArrow->y, ui);
    sprDifficulty->animation->addByPrefix("easy", "EASY");
    sprDifficulty->animation->addByPrefix("normal", "NORMAL");
    sprDifficulty->animation->addByPrefix("hard", "HARD");
    sprDifficulty->animation->play("easy");
    // With no change this shows the current difficulty in place of "easy" and loads its score. It
    // uses both leftArrow and sprDifficulty, so neither can be built later than this.
    changeDifficulty();
    difficultySelectors->add(sprDifficulty);

    rightArrow = uiSprite(sprDifficulty->x + sprDifficulty->get_width() + 50, leftArrow->y, ui);
    rightArrow->animation->addByPrefix("idle", "arrow right");
    rightArrow->animation->addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation->play("idle");
    difficultySelectors->add(rightArrow);
}

void StoryMenuState::update(double elapsed) {
    // The shown score moves towards intendedScore frame by frame instead of jumping when the
    // choice changes.
    lerpScore = approachScore(lerpScore, intendedScore, 0.5);
    scoreText->set_text("WEEK SCORE:" + std::to_string(lerpScore));
    txtWeekTitle->set_text(vx::toUpperAscii(weekNames[std::size_t(curWeek)]));
    // Measured after the text is set, so a title of any length ends 10 short of the right edge.
    txtWeekTitle->set_x(VxG::width - (txtWeekTitle->get_width() + 10));
    difficultySelectors->visible = isUnlocked(curWeek);
    // Locks are moved every frame because their rows can move; the x set in create() stays.
    for (const auto& lock : *grpLocks->members)
        if (lock) {
            if (auto item = memberAt(*grpWeekText, lock->ID)) lock->set_y(item->y);
        }

    auto controls = this->controls();
    if (!movedBack && controls) {
        if (!selectedWeek) {
            if (controls->get_UP_P()) changeWeek(-1);
            if (controls->get_DOWN_P()) changeWeek(1);
            rightArrow->animation->play(controls->get_RIGHT() ? "press" : "idle");
            leftArrow->animation->play(controls->get_LEFT() ? "press" : "idle");
            if (controls->get_RIGHT_P()) changeDifficulty(1);
            if (controls->get_LEFT_P()) changeDifficulty(-1);
        }
        if (controls->get_ACCEPT()) selectWeek();
    }
    // Checked after accept, so when both keys arrive in one frame a successful accept wins:
    // selectedWeek is already true here.
    if (controls && controls->get_BACK() && !movedBack && !selectedWeek) {
        if (VxG::sound) VxG::sound->play(Paths::sound("cancelMenu"));
        movedBack = true;
        VxG::switchState(std::make_shared<MainMenuState>());
    }
    MusicBeatState::update(elapsed);
}

void StoryMenuState::changeWeek(int32_t change) {
    const auto count = int32_t(weekData.size());
    curWeek += change;
    // Wraps at both ends: with 8 weeks, 7 + 1 gives 0 and 0 - 1 gives 7. Single steps are assumed,
    // as a larger overshoot also lands on the end row.
    if (curWeek >= count) curWeek = 0;
    if (curWeek < 0) curWeek = count - 1;
    int32_t i = 0;
    for (const auto& item : *grpWeekText->members) {
        if (!item) continue;
        // The target is the row's distance from the selection: with curWeek at 2 the first four
        // rows get -2, -1, 0 and 1. Only the row at 0 is fully opaque, and only if its week is
        // unlocked.
        item->targetY = i++ - curWeek;
        item->set_alpha(item->targetY == 0 && isUnlocked(curWeek) ? 1 : 0.6);
    }
    if (VxG::sound) VxG::sound->play(Paths::sound("scrollMenu"));
    updateText();
}

void StoryMenuState::changeDifficulty(int32_t change) {
    curDifficulty += change;
    // Wraps within 0..2, the range that the name table here and the suffix table in selectWeek()
    // are indexed by.
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;
    static const char* const names[] = {"easy", "normal", "hard"};
    sprDifficulty->animation->play(names[curDifficulty]);
    // The wider offset for "normal" shifts its picture to line up with the other two.
    sprDifficulty->offset->set_x(curDifficulty == 1 ? 70 : 20);
    // The picture starts invisible 15 above the arrow's y, then slides to 15 below it while fading
    // in over 0.07 seconds.
    sprDifficulty->set_alpha(0);
    sprDifficulty->set_y(leftArrow->y - 15);
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
    auto values = platform::Dynamic::record();
    values.set("y", platform::Dynamic(leftArrow->y + 15));
    values.set("alpha", platform::Dynamic(1.0));
    vx::VxTween::tween(sprDifficulty, values, 0.07);
}

void StoryMenuState::updateText() {
    // Each week must list at least three characters, since indexes 0 to 2 are read without a
    // check.
    const auto& characters = weekCharacters[std::size_t(curWeek)];
    for (int32_t k = 0; k < 3; ++k)
        if (auto slot = memberAt(*grpWeekCharacters, k)) slot->setCharacter(characters[std::size_t(k)]);
    std::string tracks = "Tracks\n";
    for (const auto& song : weekData[std::size_t(curWeek)]) tracks += "\n" + song;
    txtTracklist->set_text(vx::toUpperAscii(tracks));
    txtTracklist->screenCenter(vx::VxAxes::X);
    // Centred first, then moved left by 35% of the screen, which puts the list's middle at 15% of
    // the width: 192 on a 1280 screen.
    txtTracklist->set_x(txtTracklist->x - VxG::width * 0.35);
    txtTracklist->set_text(txtTracklist->text + "\n");
    // The score belongs to a week and a difficulty, so changeDifficulty() makes the same lookup
    // when the other half changes.
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}

void StoryMenuState::selectWeek() {
    if (!isUnlocked(curWeek)) return;
    const auto& songs = weekData[std::size_t(curWeek)];
    static const char* const suffixes[] = {"-easy", "", "-hard"};
    // The chart name is the lowered song name plus a suffix: "Senpai" on hard asks for
    // "senpai-hard", on normal for plain "senpai".
    const std::string first = vx::toLowerAscii(songs.front());
    std::shared_ptr<ChartSong> chart;
    // Loading comes before any flag or PlayState field is touched, so the early return has nothing
    // to undo and the player can go on browsing.
    try {
        chart = std::make_shared<ChartSong>(Song::loadFromJson(first + suffixes[curDifficulty], first));
    } catch (const std::exception& e) {
        // A chart that cannot be read leaves the menu as it is.
        vx::tellPlayer("The week's first chart cannot be loaded: " + std::string(e.what()));
        return;
    }
    // Accept is still read while the timer runs, so this keeps the sound, flashing and confirm
    // pose to the first press.
    if (!stopspamming) {
        if (VxG::sound) VxG::sound->play(Paths::sound("confirmMenu"));
        if (auto item = memberAt(*grpWeekText, curWeek)) item->startFlashing();
        if (auto centre = memberAt(*grpWeekCharacters, 1)) centre->animation->play("bfConfirm");
        stopspamming = true;
    }
    // PlayState takes its week from these static fields, so they are filled before the timer can
    // create it.
    PlayState::storyPlaylist = songs;
    PlayState::isStoryMode = true;
    selectedWeek = true;
    PlayState::storyDifficulty = curDifficulty;
    PlayState::SONG = chart;
    PlayState::storyWeek = curWeek;
    PlayState::campaignScore = 0;
    auto timer = std::make_shared<vx::VxTimer>();
    // The callback captures nothing and so does not depend on this menu still existing.
    timer->start(1, [](vx::VxTimer&) { LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true); });
}

}  // namespace game
