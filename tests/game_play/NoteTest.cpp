/*
 * Checks single notes without running a song screen: their starting values, how hold pieces are
 * stretched, when they count as hittable, too late or reached, and how a long chain is released.
 * The fixture supplies an empty chart and a tempo, and the tests move Conductor::songPosition by
 * hand before calling update.
 */
#include "sourceQRV/beat/Conductor.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

class NoteTest : public PlayTest {
protected:
    void SetUp() override {
        // The base SetUp resets the game's statics, so the chart and tempo are set after it. At
        // 100 BPM a quarter of a beat is 60000 / 100 / 4 = 150 ms, the spacing of the pieces
        // below.
        PlayTest::SetUp();
        PlayState::SONG = std::make_shared<ChartSong>(scriptedChart({}));
        Conductor::changeBPM(100);
    }
};

TEST_F(NoteTest, ANoteStartsAtZeroAndRefersToItselfWithoutAPredecessor) {
    auto note = vx::VxSprite::create<Note>(-20, 2);
    EXPECT_EQ(note->strumTime, 0);
    EXPECT_EQ(note->get_prevNote(), note);
    EXPECT_EQ(note->animation->get_name().value_or(""), "greenScroll");
    EXPECT_EQ(note->x, 50 + Note::swagWidth * 2);
}

TEST_F(NoteTest, OnlyPiecesWithASuccessorAreStretched) {
    auto head = vx::VxSprite::create<Note>(1000, 1);
    const double headScale = head->scale->y();
    auto first = vx::VxSprite::create<Note>(1150, 1, head, true);
    EXPECT_EQ(head->scale->y(), headScale) << "a head stays as it is";
    // Taken before the next piece exists, because building `last` is what stretches `first`. With
    // a step of 150 ms the factor is 1.5 * 1.5 = 2.25 times the note speed.
    const double pieceScale = first->scale->y();
    auto last = vx::VxSprite::create<Note>(1300, 1, first, true);
    EXPECT_EQ(first->animation->get_name().value_or(""), "bluehold");
    EXPECT_NEAR(first->scale->y(), pieceScale * Conductor::stepCrochet / 100 * 1.5 * PlayState::noteSpeed(), 1e-9);
    EXPECT_EQ(last->animation->get_name().value_or(""), "blueholdend");
    EXPECT_EQ(last->alpha, 0.6);
}

// Being its own predecessor, the piece gets the stretch and the "hold" animation at once, while
// the piece after a head keeps the plain scale to compare with.
TEST_F(NoteTest, APieceWithoutAPredecessorIsStretchedAsItsOwnPredecessor) {
    auto piece = vx::VxSprite::create<Note>(1000, 3, nullptr, true);
    EXPECT_EQ(piece->animation->get_name().value_or(""), "redhold");
    auto afterHead = vx::VxSprite::create<Note>(1000, 3, vx::VxSprite::create<Note>(850, 3), true);
    EXPECT_NEAR(piece->scale->y(), afterHead->scale->y() * Conductor::stepCrochet / 100 * 1.5 * PlayState::noteSpeed(),
                1e-9);
}

// `late` is how far the song is past the note, so -90 means 90 ms early. The two flags are
// independent: at 10 frames a note 200 ms late has both, at 20 frames one 600 ms late has neither.
TEST_F(NoteTest, AWideSafeZoneHitsLateButTurnsTooLateLater) {
    struct Case {
        int frames;
        double late;
        bool canBeHit, tooLate;
    };
    for (const Case& c : {Case{10, 200, true, true}, Case{10, 100, true, false}, Case{10, -90, false, false},
                          Case{20, 600, false, false}, Case{20, 669, false, true}}) {
        GameSave::set("frames", c.frames);
        Conductor::recalculateTimings();
        auto note = vx::VxSprite::create<Note>(1000, 0);
        note->mustPress = true;
        Conductor::songPosition = 1000 + c.late;
        // No time passes in the update, so the song position alone decides the flags.
        note->update(0);
        EXPECT_EQ(note->canBeHit, c.canBeHit) << c.frames << " frames, " << c.late << " ms";
        EXPECT_EQ(note->tooLate, c.tooLate) << c.frames << " frames, " << c.late << " ms";
        EXPECT_EQ(note->alpha, c.tooLate ? 0.3 : 1);
    }
}

// mustPress is left unset, which makes this the opponent's note: it is reached at exactly 1000,
// not at 999, and never becomes hittable here.
TEST_F(NoteTest, AnOpponentNoteIsReachedOnceTheSongGetsThere) {
    auto note = vx::VxSprite::create<Note>(1000, 3);
    Conductor::songPosition = 999;
    note->update(0);
    EXPECT_FALSE(note->wasGoodHit);
    Conductor::songPosition = 1000;
    note->update(0);
    EXPECT_TRUE(note->wasGoodHit);
    EXPECT_FALSE(note->canBeHit);
}

// Each note is given the one before it, so dropping the last lets go of the whole chain. Were
// every destructor to release its predecessor in turn, 50,000 calls would nest.
TEST_F(NoteTest, ALongChainOfNotesIsReleasedWithoutDeepRecursion) {
    Note::Ptr last;
    for (int i = 0; i < 50000; ++i) last = std::make_shared<Note>(i, 0, last, i > 0);
    last.reset();  // must not overflow the stack
    SUCCEED();
}

}  // namespace
}  // namespace game::test
