/*
 * Checks how presses and misses turn into score, combo, health, accuracy and the pop-up on screen.
 * A table of scripted charts and key events is replayed frame by frame against a real song screen,
 * and the final totals are compared. The other tests skip the keys: they fix the song position,
 * make a note at a chosen distance from it and call popUpScore, or call noteMiss. Tests of random
 * values run a second generator from the same seed and compare the draws.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "sourceQRV/play/EtternaFunctions.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

using vx::VxKey;

// Times are song time in milliseconds, the same scale as the notes.
struct KeyEvent {
    double time;
    int32_t key;
    bool down;
};

// Rows fill these fields by position, so their order must not change; mashViolations comes last
// with a default so that most rows can omit it. Health starts from 1. In "too early, ghost tapping
// off" the press is 120 ms early and finds no note: 1 - 0.04 for the press - 0.115 for the note
// that passes = 0.845, with two misses at -10 points each.
struct Expected {
    int32_t score, combo, misses, sicks, goods, bads, shits;
    double health, accuracy;
    int32_t mashViolations = 0;
};

// One scripted play: the chart's notes, the keys pressed during it, the ghost tapping setting and
// the totals at the end. The keys may be listed in any order, as the test sorts them.
struct PressRun {
    const char* name;
    std::vector<ChartNote> notes;
    std::vector<KeyEvent> keys;
    bool ghost;
    Expected expected;
};

// Press and release of one key.
std::vector<KeyEvent> tap(int32_t key, double at, double until) { return {{at, key, true}, {until, key, false}}; }

// `count` taps of one key, 30 ms apart from `at`.
std::vector<KeyEvent> taps(int32_t key, double at, int count) {
    // Each release comes 10 ms after its press and 20 ms before the next, so every tap is a new
    // press. Seven taps from 1930 press at 1930, 1960 and so on up to 2110. The first five count
    // as mash violations and the last two as misses; with the passed note that makes three misses
    // and a health of 1 - 2 * 0.04 - 0.115 = 0.805.
    std::vector<KeyEvent> events;
    for (int i = 0; i < count; ++i) {
        const auto one = tap(key, at + 30 * i, at + 30 * i + 10);
        events.insert(events.end(), one.begin(), one.end());
    }
    return events;
}

std::vector<KeyEvent> chord(std::vector<int32_t> keys, double at, double until) {
    // Events are grouped by key, press then release, so the list is not in time order until the
    // test sorts it.
    std::vector<KeyEvent> events;
    for (int32_t key : keys) {
        events.push_back({at, key, true});
        events.push_back({until, key, false});
    }
    return events;
}

// Ratings by distance: sick up to 45 ms, good to 90, bad to 135, shit to 166; a press more
// than 83 ms early finds no note. Health: sick +0.1, good +0.04, bad -0.06, shit -0.2, a
// missed press -0.04, a note scrolled past -0.075 - 0.04. Fixed accuracy weights 1, .75, .5, .25.
const std::vector<PressRun>& runs() {
    // In "hold released early" the steps last 150 ms, so 600 ms make four pieces behind the arrow.
    // The release at 2200 comes after the first piece and before the other three. Two of five are
    // hit, an accuracy of 40; the score is 350 - 3 * 10 = 320 and the health 1 + 0.1 - 3 * 0.115 =
    // 0.755.
    static const std::vector<PressRun> table = {
        {"early sick", {{2000, 0}}, tap(VxKey::LEFT, 1970, 2050), false, {350, 1, 0, 1, 0, 0, 0, 1.1, 100}},
        {"late good", {{2000, 0}}, tap(VxKey::LEFT, 2060, 2100), false, {200, 1, 0, 0, 1, 0, 0, 1.04, 75}},
        {"late bad", {{2000, 1}}, tap(VxKey::DOWN, 2100, 2150), false, {0, 1, 0, 0, 0, 1, 0, 0.94, 50}},
        {"late shit", {{2000, 2}}, tap(VxKey::UP, 2150, 2200), false, {-300, 1, 1, 0, 0, 0, 1, 0.8, 25}},
        {"too early, ghost tapping off",
         {{2000, 0}},
         tap(VxKey::LEFT, 1880, 1900),
         false,
         {-20, 0, 2, 0, 0, 0, 0, 0.845, 0}},
        {"too early, ghost tapping on",
         {{2000, 0}},
         tap(VxKey::LEFT, 1880, 1900),
         true,
         {-10, 0, 1, 0, 0, 0, 0, 0.885, 0}},
        {"chord of three",
         {{2000, 0}, {2000, 1}, {2000, 2}},
         chord({VxKey::LEFT, VxKey::DOWN, VxKey::UP}, 1980, 2050),
         false,
         {1050, 3, 0, 3, 0, 0, 0, 1.3, 100}},
        {"press beside the note, ghost tapping on",
         {{2000, 1}},
         chord({VxKey::LEFT, VxKey::DOWN}, 1980, 2050),
         true,
         {-10, 0, 1, 0, 0, 0, 0, 0.885, 0, 1}},
        {"press beside the note, ghost tapping off",
         {{2000, 1}},
         chord({VxKey::LEFT, VxKey::DOWN}, 1980, 2050),
         false,
         {-30, 0, 3, 0, 0, 0, 0, 0.805, 0}},
        {"hold released early",
         {{2000, 0, 600}},
         tap(VxKey::LEFT, 1990, 2200),
         false,
         {320, 0, 3, 1, 0, 0, 0, 0.755, 40}},
        {"no note under a press, ghost tapping on",
         {{2000, 3}},
         {{1000, VxKey::LEFT, true},
          {1100, VxKey::LEFT, false},
          {1990, VxKey::RIGHT, true},
          {2050, VxKey::RIGHT, false}},
         true,
         {350, 1, 0, 1, 0, 0, 0, 1.1, 100}},
        {"no note under a press, ghost tapping off",
         {{2000, 3}},
         {{1000, VxKey::LEFT, true},
          {1100, VxKey::LEFT, false},
          {1990, VxKey::RIGHT, true},
          {2050, VxKey::RIGHT, false}},
         false,
         {340, 1, 1, 1, 0, 0, 0, 1.06, 50}},
        // Of two notes under 10 ms apart in a lane one is hit and the other goes unjudged; at 50 ms
        // the later stays on screen for a press of its own, and passes by without one.
        {"two notes 5 ms apart in a lane",
         {{2000, 0}, {2005, 0}},
         tap(VxKey::LEFT, 1985, 2050),
         false,
         {350, 1, 0, 1, 0, 0, 0, 1.1, 100}},
        {"two notes 50 ms apart in a lane",
         {{2000, 0}, {2050, 0}},
         tap(VxKey::LEFT, 1985, 2010),
         false,
         {340, 0, 1, 1, 0, 0, 0, 0.985, 50}},
        // Five mashes are let go; each one after costs a miss, and the note is left to pass.
        {"seven mashes beside a note, ghost tapping on",
         {{2000, 1}},
         taps(VxKey::LEFT, 1930, 7),
         true,
         {-30, 0, 3, 0, 0, 0, 0, 0.805, 0, 5}},
    };
    return table;
}

class JudgementTest : public PlayTest, public ::testing::WithParamInterface<PressRun> {};

TEST_P(JudgementTest, ScriptedPressesScoreByTheRules) {
    const PressRun& run = GetParam();
    PlaySettings settings;
    settings.ghost = run.ghost;
    // Mode 0 selects the fixed weights on which the table's accuracy values are based.
    settings.accuracyMod = 0;
    startSong(scriptedChart(run.notes), settings);
    std::vector<KeyEvent> pending = run.keys;
    // The sort does not keep the order of equal times. That is harmless here because events at the
    // same time belong to different keys.
    std::sort(pending.begin(), pending.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.time < b.time; });
    const double step = 5;
    std::size_t next = 0;
    double end = 0;
    // Runs 500 ms beyond the end of the last note or hold, so that an unhit note has time to pass
    // and be counted as a miss. The hold of 600 ms at 2000 gives 3100.
    for (const ChartNote& n : run.notes) end = std::max(end, n.time + n.sustain + 500);
    // The state check ends the loop if the song screen is left early, for instance when health
    // runs out; the assertion after the loop then reports it.
    while (Conductor::songPosition < end && current() == "PlayState") {
        // Events are applied to the frame whose song time reaches them.
        for (; next < pending.size() && pending[next].time <= Conductor::songPosition + step; ++next)
            pending[next].down ? keyDown(pending[next].key) : keyUp(pending[next].key);
        // Keys change before the frame runs, so a frame going from 1965 to 1970 already sees the
        // press due at 1970.
        frame(step);
    }
    ASSERT_EQ(current(), "PlayState");
    const Expected& e = run.expected;
    EXPECT_EQ(screen->songScore, e.score);
    EXPECT_EQ(screen->combo, e.combo);
    EXPECT_EQ(PlayState::misses, e.misses);
    EXPECT_EQ(PlayState::sicks, e.sicks);
    EXPECT_EQ(PlayState::goods, e.goods);
    EXPECT_EQ(PlayState::bads, e.bads);
    EXPECT_EQ(PlayState::shits, e.shits);
    EXPECT_NEAR(screen->health, e.health, 1e-9);
    EXPECT_NEAR(screen->accuracy, e.accuracy, 1e-9);
    EXPECT_EQ(screen->mashViolations, e.mashViolations);
    // The fields are given in the order misses, shits, bads, goods. The expected letter is
    // computed from the table's numbers rather than written in each row, so this checks that
    // hitCounts() passes on the right counters.
    const HitCounts counts{e.misses, e.shits, e.bads, e.goods};
    EXPECT_EQ(Ratings::GenerateLetterRank(screen->accuracy, PlayState::hitCounts()),
              Ratings::GenerateLetterRank(e.accuracy, counts));
}

INSTANTIATE_TEST_SUITE_P(Presses, JudgementTest, ::testing::ValuesIn(runs()),
                         [](const ::testing::TestParamInfo<PressRun>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores. Rows must
                             // still have different names after the replacement, because the
                             // framework rejects duplicates.
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
                             return name;
                         });

TEST_F(PlayTest, OnlyTheTwoAccuracyModesAddAHitToTheHitSum) {
    startSong(scriptedChart({{5000, 0}}), PlaySettings{});
    Conductor::songPosition = 1000;
    struct Case {
        int mode;
        double added;
    };
    // The note lies exactly at the song position, so its distance is 0. Mode 0 then adds the fixed
    // weight of a sick, mode 1 the value of the curve, and mode 2 nothing.
    for (const Case& c : {Case{0, 1}, Case{1, EtternaFunctions::wife3(0, Conductor::timeScale)}, Case{2, 0}}) {
        GameSave::set("accuracyMod", c.mode);
        auto note = vx::VxSprite::create<Note>(Conductor::songPosition, 0);
        note->rating = "sick";
        // The sum keeps growing over the cases, so only the difference made by this call is
        // compared.
        const double before = screen->totalNotesHit;
        screen->popUpScore(note);
        EXPECT_NEAR(screen->totalNotesHit - before, c.added, 1e-9) << "mode " << c.mode;
    }
}

// The image members one pop-up adds to the screen, in member order, with their image ids.
std::vector<std::pair<std::string, std::shared_ptr<vx::VxSprite>>> popUp(PlayState& screen, const char* rating) {
    // Holding the old members by shared pointer keeps them alive during the call, so a new sprite
    // cannot reuse the address of a removed one and be taken for an old member.
    const std::vector<std::shared_ptr<vx::VxBasic>> before(screen.members->begin(), screen.members->end());
    auto note = vx::VxSprite::create<Note>(Conductor::songPosition, 0);
    note->rating = rating;
    screen.popUpScore(note);
    std::vector<std::pair<std::string, std::shared_ptr<vx::VxSprite>>> added;
    for (const auto& member : *screen.members) {
        auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
        if (sprite && sprite->graphic && sprite->graphic->key &&
            std::find(before.begin(), before.end(), member) == before.end())
            added.emplace_back(*sprite->graphic->key, sprite);
    }
    return added;
}

TEST_F(PlayTest, TheComboDigitsShowFromTenAndAfterABreak) {
    startSong(scriptedChart({{5000, 0}}), PlaySettings{});
    Conductor::songPosition = 1000;
    struct Case {
        int combo;
        const char* rating;
        const char* digits;
    };
    // Numbers from ten up are padded to three digits, 42 giving "042". A shit breaks the combo, so
    // the 50 is gone and a single 0 is shown.
    for (const Case& c : {Case{9, "sick", ""}, Case{10, "sick", "010"}, Case{42, "good", "042"},
                          Case{305, "bad", "305"}, Case{50, "shit", "0"}}) {
        screen->combo = c.combo;
        std::string digits;
        // "images/num" is ten characters long, so the character ten places after the match is the
        // digit in the picture's name.
        for (const auto& [key, sprite] : popUp(*screen, c.rating))
            if (const auto at = key.find("images/num"); at != std::string::npos) digits += key[at + 10];
        EXPECT_EQ(digits, c.digits) << "combo " << c.combo << ", " << c.rating;
    }
}

// The pop-up's motion takes the generator's draws in a fixed order: the rating's rise and
// drift, the combo label's drift (which the timing text shares), then per digit its fall,
// rise and drift.
TEST_F(PlayTest, ThePopUpsMotionTakesItsDrawsInOrder) {
    startSong(scriptedChart({{5000, 0}}), PlaySettings{});
    Conductor::songPosition = 1000;
    for (int32_t seed : {3, 901, 65537}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        screen->combo = 12;
        vx::VxRandom expected(seed);
        // Seeded after the song has started and just before the pop-up, since any draw in between
        // would shift all the values that follow.
        vx::VxG::random->set_initialSeed(seed);
        std::shared_ptr<vx::VxSprite> rating;
        std::vector<std::shared_ptr<vx::VxSprite>> digits;
        for (const auto& [key, sprite] : popUp(*screen, "sick")) {
            if (key.find("images/sick.png") != std::string::npos) rating = sprite;
            if (key.find("images/num") != std::string::npos) digits.push_back(sprite);
        }
        ASSERT_TRUE(rating);
        // Each check takes the next draw from the second generator, so the order of these lines is
        // itself part of the test: swapping two of them would compare the wrong draws.
        EXPECT_EQ(rating->velocity->y(), -expected.int_(140, 175));
        EXPECT_EQ(rating->velocity->x(), -expected.int_(0, 10));
        EXPECT_EQ(screen->currentTimingShown->velocity->x(), expected.int_(1, 10));
        // A wrong number of digits has to stop the test here, as it would also upset the seed
        // comparison. Three digits bring the total to 2 + 1 + 3 * 3 = 12 draws.
        ASSERT_EQ(digits.size(), 3u);
        for (const auto& digit : digits) {
            EXPECT_EQ(digit->acceleration->y(), expected.int_(200, 300));
            EXPECT_EQ(digit->velocity->y(), -expected.int_(140, 160));
            EXPECT_EQ(digit->velocity->x(), expected.float_(-5, 5));
        }
        EXPECT_EQ(vx::VxG::random->get_currentSeed(), expected.get_currentSeed()) << "no other draws";
    }
}

// In an offset test each hit of 0.03 ms or more replaces the kept timings, so the mean
// follows the newest one to two decimals; smaller distances and ordinary runs keep nothing.
TEST_F(PlayTest, AnOffsetTestFollowsTheNewestTimingOfAtLeastThreeHundredthsOfAMillisecond) {
    struct Case {
        bool offsetTesting;
        double distance, offset;
        std::size_t kept;
    };
    // The flag is set before the song starts, so the cases are split into one song with it and one
    // without. Within a song they build on each other: the distance 0.02 is below the limit and
    // must leave the 7.1 of the case before it.
    for (bool testing : {true, false}) {
        PlayState::offsetTesting = testing;
        startSong(scriptedChart({{5000, 0}}), PlaySettings{});
        Conductor::songPosition = 1000;
        for (const Case& c : {Case{true, 12.3456, 12.35, 1}, Case{true, 7.1, 7.1, 1}, Case{true, 0.02, 7.1, 1},
                              Case{true, 0.03, 0.03, 1}, Case{false, 12.3456, 0, 0}}) {
            if (c.offsetTesting != testing) continue;
            // Placing the note earlier than the song position by the distance makes it a hit that
            // late.
            auto note = vx::VxSprite::create<Note>(Conductor::songPosition - c.distance, 0);
            note->rating = "sick";
            screen->popUpScore(note);
            EXPECT_DOUBLE_EQ(screen->offsetTest, c.offset) << "distance " << c.distance;
            EXPECT_EQ(screen->hits.size(), c.kept) << "distance " << c.distance;
        }
    }
    // The flag is static and would otherwise carry over into later tests.
    PlayState::offsetTesting = false;
}

TEST_F(PlayTest, TheTimingTextShowsTheDistanceInTheRatingsColourUnlessInBotplay) {
    struct Case {
        bool botplay;
        const char* rating;
        const char* text;
        uint32_t color;
    };
    // The distance of 30.1234 is cut to three decimals. Botplay shows "0ms" for the same note, but
    // the colour still follows the rating.
    for (const Case& c : {Case{false, "sick", "30.123ms", 0x00FFFF}, Case{false, "good", "30.123ms", 0x008000},
                          Case{false, "bad", "30.123ms", 0xFF0000}, Case{false, "shit", "30.123ms", 0xFF0000},
                          Case{true, "good", "0ms", 0x008000}}) {
        SCOPED_TRACE(std::string(c.rating) + (c.botplay ? " in botplay" : ""));
        PlaySettings settings;
        settings.botplay = c.botplay;
        startSong(scriptedChart({{5000, 0}}), settings);
        Conductor::songPosition = 1000;
        auto note = vx::VxSprite::create<Note>(Conductor::songPosition - 30.1234, 0);
        note->rating = c.rating;
        screen->popUpScore(note);
        const auto& shown = screen->currentTimingShown;
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text, c.text);
        // Compares only the lower 24 bits, so an alpha value above them makes no difference.
        EXPECT_EQ(shown->color & 0xFFFFFF, c.color);
        const auto& members = *screen->members;
        const auto rating = std::find_if(members.begin(), members.end(), [&](const auto& member) {
            auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
            return sprite && sprite->graphic && sprite->graphic->key &&
                   sprite->graphic->key->find(std::string("images/") + c.rating + ".png") != std::string::npos;
        });
        // In botplay the text object is still made and filled in, as checked above, but neither it
        // nor the rating picture becomes a member of the screen.
        EXPECT_EQ(std::find(members.begin(), members.end(), shown) != members.end(), !c.botplay);
        EXPECT_EQ(rating != members.end(), !c.botplay);
    }
}

TEST_F(PlayTest, AMissDrawsTheSoundNumberBeforeItsVolume) {
    startSong(chartOf("Bopeebo", 2), PlaySettings{true});
    for (int32_t seed : {1, 77, 4242, 123456789}) {
        vx::VxRandom expected(seed);
        // The result is dropped, but the draw is needed: it moves the generator on, so that the
        // next value is the one the volume gets.
        expected.int_(1, 3);
        const double volume = expected.float_(0.1, 0.2);
        vx::VxG::random->set_initialSeed(seed);
        screen->noteMiss(0);
        EXPECT_EQ(vx::VxG::random->get_currentSeed(), expected.get_currentSeed()) << "two draws, seed " << seed;
        bool found = false;
        // Other sounds may be playing, so one match among those alive is enough. Exact equality
        // works because both generators yield the same number from the same seed.
        vx::VxG::sound->list->forEachAlive(
            [&](const std::shared_ptr<vx::VxSound>& s) { found |= s->get_volume() == volume; });
        EXPECT_TRUE(found) << "the volume is the second draw, seed " << seed;
    }
}

}  // namespace
}  // namespace game::test
