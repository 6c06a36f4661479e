/*
 * Starts songs from one-note scripted charts and inspects PlayState::strumLineNotes, which holds
 * four receptors for each of two sides, at index 4 * side + lane. The note lies seconds into the
 * song, clear of the checks. Mode, week and note style are set before startSong, because the
 * screen it builds is expected to reflect them. The fade-in test also steps frames; the others
 * read the state startSong leaves.
 */
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

using ReceptorsTest = PlayTest;

TEST_F(ReceptorsTest, EightReceptorsInLaneOrderFadeInOnlyInFreePlay) {
    for (bool story : {false, true}) {
        SCOPED_TRACE(story ? "story mode" : "free play");
        PlayState::isStoryMode = story;
        startSong(scriptedChart({{5000, 0}}), PlaySettings{});
        ASSERT_EQ(PlayState::strumLineNotes->length, 8);
        for (int side = 0; side < 2; ++side) {
            for (int lane = 0; lane < 4; ++lane) {
                const auto& receptor = PlayState::strumLineNotes->members->at(std::size_t(4 * side + lane));
                // Side 1, lane 2 is entry 6 and belongs at 50 + 112 * 2 + 640 = 914.
                EXPECT_EQ(receptor->x, 50 + 112 * lane + 640 * side) << "side " << side << " lane " << lane;
                // In free play a receptor starts 10 pixels above the strum line and transparent;
                // in story mode it is already in place and opaque.
                EXPECT_EQ(receptor->y, screen->strumLine->y - (story ? 0 : 10));
                EXPECT_EQ(receptor->alpha, story ? 1 : 0);
                EXPECT_EQ(receptor->animation->get_name().value_or(""), "static");
            }
        }
    }
}

TEST_F(ReceptorsTest, EachLaneSettlesOneSecondAfterItsDelay) {
    startSong(scriptedChart({{9000, 0}}), PlaySettings{});
    const double row = screen->strumLine->y;
    // True when both sides' receptors hold their exact end values; the fade has to land on them,
    // not just near them.
    auto settled = [&](int lane) {
        for (int side = 0; side < 2; ++side) {
            const auto& r = PlayState::strumLineNotes->members->at(std::size_t(4 * side + lane));
            if (r->alpha != 1 || r->y != row) return false;
        }
        return true;
    };
    // Not the opposite of settled: while a lane is fading, both are expected to be false.
    auto untouched = [&](int lane) {
        for (int side = 0; side < 2; ++side) {
            const auto& r = PlayState::strumLineNotes->members->at(std::size_t(4 * side + lane));
            if (r->alpha != 0 || r->y != row - 10) return false;
        }
        return true;
    };
    // Lane i starts fading in at 0.5 + 0.2 i s and takes 1 s; both sides together.
    double elapsed = 1000.0 / 60;
    // Runs on to t = 2.2, just past the end of lane 3, which starts at 0.5 + 0.2 * 3 = 1.1 and is
    // checked as settled after 2.14.
    for (double t = 0.1; t < 2.3; t += 0.1) {
        while (elapsed < t * 1000) {
            frame();
            elapsed += 1000.0 / 60;
        }
        for (int lane = 0; lane < 4; ++lane) {
            const double start = 0.5 + 0.2 * lane;
            SCOPED_TRACE("lane " + std::to_string(lane) + " at " + std::to_string(t) + " s");
            // Samples within 40 ms of a start or end are left unchecked, since a 60 Hz frame may
            // fall on either side. For lane 0, t = 0.5 and 1.5 are skipped, 0.6 to 1.4 count as
            // fading and 1.6 as settled.
            if (t < start - 0.04) {
                EXPECT_TRUE(untouched(lane));
            }
            if (t > start + 0.04 && t < start + 0.96) {
                EXPECT_FALSE(untouched(lane) || settled(lane));
            }
            if (t > start + 1.04) {
                EXPECT_TRUE(settled(lane));
            }
        }
    }
}

TEST_F(ReceptorsTest, LaneAnimationsByStyle) {
    struct Anim {
        const char* name;
        double frameRate;
        bool looped;
    };
    struct Style {
        const char* noteStyle;
        int week;
        std::vector<Anim> anims;
    };
    const std::vector<Anim> atlas = {{"static", 30, true}, {"pressed", 24, false}, {"confirm", 24, false},
                                     {"green", 30, true},  {"blue", 30, true},     {"purple", 30, true},
                                     {"red", 30, true}};
    const std::vector<Anim> pixel = {{"static", 30, true}, {"pressed", 12, false}, {"confirm", 24, false},
                                     {"green", 30, true},  {"red", 30, true},      {"blue", 30, true},
                                     {"purplel", 30, true}};
    // A style name with no meaning of its own is expected to give the same animations as "normal".
    for (const Style& st : {Style{"normal", 1, atlas}, Style{"anything", 1, atlas}, Style{"pixel", 6, pixel}}) {
        SCOPED_TRACE(st.noteStyle);
        auto chart = scriptedChart({{5000, 0}});
        chart.record.set("noteStyle", st.noteStyle);
        PlayState::storyWeek = st.week;
        startSong(chart, PlaySettings{});
        for (int lane = 0; lane < 4; ++lane) {
            const auto& receptor = PlayState::strumLineNotes->members->at(std::size_t(4 + lane));
            EXPECT_EQ(receptor->ID, lane);
            EXPECT_EQ(receptor->antialiasing, std::string(st.noteStyle) != "pixel");
            for (const Anim& a : st.anims) {
                auto anim = receptor->animation->getByName(a.name);
                // Ends the test on a missing animation, as the lines below dereference it.
                ASSERT_NE(anim, nullptr) << a.name;
                EXPECT_EQ(anim->get_frameRate(), a.frameRate) << a.name;
                EXPECT_EQ(anim->looped, a.looped) << a.name;
                EXPECT_GT(anim->get_numFrames(), 0) << a.name;
            }
            if (std::string(st.noteStyle) == "pixel") {
                // Lane 2 expects frame 2 for static, 6 and 10 for pressed, 14 and 18 for confirm:
                // steps of four stay with the lane.
                EXPECT_EQ(*receptor->animation->getByName("static")->frames, (std::vector<int>{lane}));
                EXPECT_EQ(*receptor->animation->getByName("pressed")->frames, (std::vector<int>{4 + lane, 8 + lane}));
                EXPECT_EQ(*receptor->animation->getByName("confirm")->frames,
                          (std::vector<int>{12 + lane, 16 + lane}));
            }
        }
    }
}

TEST_F(ReceptorsTest, PixelReceptorsAreSeventeenPixelFramesScaledBySix) {
    auto chart = scriptedChart({{5000, 0}});
    chart.record.set("noteStyle", "pixel");
    PlayState::storyWeek = 6;  // the pixel arrows are found through the week's library
    startSong(chart, PlaySettings{});
    for (const auto& receptor : *PlayState::strumLineNotes->members) {
        EXPECT_EQ(receptor->get_width(), 102);
        EXPECT_EQ(receptor->get_height(), 102);
        EXPECT_FALSE(receptor->antialiasing);
    }
}

}  // namespace
}  // namespace game::test
