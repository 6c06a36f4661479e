// A hold drawn whole: its arrow, stretched pieces and end piece meet along the lane, in
// either scroll direction and at slow and fast note speeds, measured from where each piece's
// visible pixels land on the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "sourceQRV/beat/Conductor.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

using HoldPiecesTest = PlayTest;

// The drawn pieces of the hold in `lane`, its arrow first, in song order.
std::vector<Note::Ptr> holdInLane(const PlayState& screen, int lane) {
    std::vector<Note::Ptr> pieces;
    for (const auto& note : *screen.notes->members)
        if (note && note->exists && note->noteData == lane) pieces.push_back(note);
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; });
    return pieces;
}

TEST_F(HoldPiecesTest, ArrowPiecesAndEndMeetInBothScrollsAtEverySpeed) {
    struct Case {
        bool downscroll;
        double speed;  // 150 ms steps: the pack's charts run from 0.9 to 2.3 of this
        double sustain;
    };
    const Case cases[] = {{false, 0.9, 1200}, {false, 1.6, 1200}, {false, 2.3, 1200}, {true, 0.9, 1200},
                          {true, 1.6, 1200},  {true, 2.3, 1200},  {false, 1.6, 150},  {true, 2.3, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.downscroll ? "downscroll" : "upscroll") + " at speed " + std::to_string(c.speed) +
                     ", a hold of " + std::to_string(c.sustain) + " ms");
        PlaySettings settings;
        settings.downscroll = c.downscroll;
        startSong(scriptedChart({{4000, 2, c.sustain}}, c.speed), settings);
        // Every piece is out, none has reached the receptor yet.
        ASSERT_TRUE(runToSongTime(4000 - 200 / c.speed));
        const auto pieces = holdInLane(*screen, 2);
        ASSERT_GE(pieces.size(), 2u);
        ASSERT_FALSE(pieces.front()->isSustainNote);
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            ASSERT_FALSE(pieces[i]->clipRect) << "piece " << i << " is cut at the receptor";
            const Box before = figureBox(*pieces[i - 1]), after = figureBox(*pieces[i]);
            // Later pieces lie further down in upscroll, further up in downscroll.
            const double gap = c.downscroll ? before.top - after.bottom : after.top - before.bottom;
            EXPECT_LE(gap, 0.5) << "a gap before piece " << i << " of " << pieces.size() << ": " << before << " then "
                                << after;
        }
    }
}

}  // namespace
}  // namespace game::test
