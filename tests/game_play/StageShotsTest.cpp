// Every stage drawn at the countdown, with the camera on each singer at the song's start, and
// mid-song; and the story intros of weeks 6 and 7. The screenshots go into the build folder
// (bin/stage-shots) for a person to look at; the checks hold what is drawn against the window.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/addons/TransitionData.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/addons/VxTypeText.h"
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/dialogue/DialogueBox.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_play/PlayShotFixture.h"
#include "tests/game_play/SceneryCover.h"

namespace game::test {
namespace {

using vx::VxG;

constexpr int kW = 1280, kH = 720;
// The game camera's clear colour in these runs: no stage art uses it, so any pixel of it
// is a hole in the scenery.
constexpr uint32_t kHole = 0xFFFF00FF;

struct StageSong {
    const char* stage;
    const char* song;
    int week;
    // Both singers stand on one floor (the limousine's roof): their feet level.
    bool oneFloor = false;
    // The player's head and body stay in view at the countdown and on the opponent's turns.
    bool playerInView = false;
};

const StageSong kStages[] = {
    {"stage", "Bopeebo", 1},
    {"halloween", "Spookeez", 2},
    {"philly", "Pico", 3},
    {"limo", "Milf", 4, true, true},
    {"mall", "Cocoa", 5},
    {"mallEvil", "Winter-Horrorland", 5},
    {"school", "Senpai", 6},
    {"schoolEvil", "Thorns", 6},
    {"kent_hs", "Civil Diss", 7},
    {"kent_hs", "NocKnock", 7},
    {"kent_hs2", "Miranda Wrongs", 7},
};

class ShotTest : public PlayShotTest {
protected:
    // Pixels of the game camera's clear colour: places no scenery covers.
    static int holes(const platform::BitmapData& shot) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) n += (shot.getPixel32(x, y) & 0xFFFFFF) == (kHole & 0xFFFFFF);
        return n;
    }
    // Opaque pixels of the stage's looping figures (crowds, bystanders) inside the head and
    // body of `singer`: a singer stands clear of them.
    int crowdPixelsOn(Character& singer) {
        const Box body = figureBox(singer).upper(2.0 / 3);
        int n = 0;
        for (const auto& member : *VxG::get_state()->members) {
            auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
            if (!sprite || std::dynamic_pointer_cast<Character>(sprite) || !sprite->visible || !sprite->animation)
                continue;
            const auto& anim = sprite->animation->get_curAnim();
            const auto& frame = sprite->drawnFrame();
            if (!anim || anim->name != "idle" || frameBox(*sprite).covers(kW, kH)) continue;
            if (!frame || !frame->get_frame() || frame->angle != 0 || !frame->parent() || !frame->parent()->bitmap())
                continue;
            const auto& bitmap = *frame->parent()->bitmap();
            const auto& r = *frame->get_frame();
            for (int y = 0; y < int(r.height); y += 2)
                for (int x = 0; x < int(r.width); x += 2) {
                    if ((bitmap.getPixel32(int(r.x) + x, int(r.y) + y) >> 24) < 128) continue;
                    const Box p = frameRectBox(*sprite, {x + 0.5, y + 0.5, x + 0.5, y + 0.5}, nullptr);
                    n += p.left > body.left && p.left < body.right && p.top > body.top && p.top < body.bottom;
                }
        }
        return n;
    }
    // Pixels of rows [top, bottom) that are not (nearly) black.
    static int lit(const platform::BitmapData& shot, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = shot.getPixel32(x, y);
                n += ((p >> 16) & 0xFF) > 8 || ((p >> 8) & 0xFF) > 8 || (p & 0xFF) > 8;
            }
        return n;
    }
    // The left, right and bottom edges of the scenery's pictures where the window shows them:
    // a picture must end where its pixels are clear (or behind other scenery), never in a
    // straight cut across the view. An edge pixel shows when the shot has its colour there.
    void expectNoCutEdges(const platform::BitmapData& shot, const std::string& when) {
        std::vector<std::shared_ptr<vx::VxSprite>> scenery;
        for (const auto& member : *VxG::get_state()->members)
            if (auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
                sprite && !std::dynamic_pointer_cast<Character>(sprite) &&
                !std::dynamic_pointer_cast<BackgroundGirls>(sprite))
                scenery.push_back(sprite);
        if (screen->phillyCityLights)
            for (const auto& light : *screen->phillyCityLights->members)
                if (light) scenery.push_back(light);
        for (const auto& sprite : scenery) {
            const auto cameras = sprite->get_cameras();
            if (!cameras || std::find(cameras->begin(), cameras->end(), VxG::camera) == cameras->end()) continue;
            if (!sprite->visible || sprite->alpha < 1 || !sprite->exists) continue;
            const auto& frame = sprite->drawnFrame();
            if (!frame || !frame->get_frame() || frame->angle != 0 || !frame->parent() || !frame->parent()->bitmap())
                continue;
            const auto& bitmap = *frame->parent()->bitmap();
            const auto& r = *frame->get_frame();
            const int w = int(r.width), h = int(r.height);
            struct Edge {
                const char* name;
                int x0, y0, dx, dy, count;
            };
            const Edge edges[] = {{"left", 0, 0, 0, 1, h}, {"right", w - 1, 0, 0, 1, h}, {"bottom", 0, h - 1, 1, 0, w}};
            for (const Edge& e : edges) {
                int shown = 0, inside = 0;
                for (int i = 0; i < e.count; ++i) {
                    const int fx = e.x0 + e.dx * i, fy = e.y0 + e.dy * i;
                    const Box p = frameRectBox(*sprite, {fx + 0.5, fy + 0.5, fx + 0.5, fy + 0.5}, nullptr);
                    const int sx = int(p.left), sy = int(p.top);
                    if (sx < 2 || sx >= kW - 2 || sy < 2 || sy >= kH - 2) continue;
                    const uint32_t art = bitmap.getPixel32(int(r.x) + fx, int(r.y) + fy);
                    if ((art >> 24) < 250) continue;
                    ++inside;
                    const uint32_t seen = shot.getPixel32(sx, sy);
                    bool same = true;
                    for (int shift : {0, 8, 16})
                        same &= std::abs(int((art >> shift) & 0xFF) - int((seen >> shift) & 0xFF)) < 12;
                    shown += same;
                }
                EXPECT_LT(shown, 8) << when << ": the " << e.name << " edge of a " << w << " x " << h << " picture at "
                                    << frameBox(*sprite) << " cuts across the view (" << shown << " of " << inside
                                    << " pixels show)";
            }
        }
    }
    // The camera settled on the point it follows, at the stage's zoom, drawn again.
    void settleCamera() {
        VxG::camera->set_zoom(screen->defaultCamZoom);
        VxG::camera->snapToTarget();
        frame();
        VxG::camera->snapToTarget();
        frame();
    }
    void startStage(const StageSong& s, bool story = false) {
        PlayState::storyWeek = s.week;
        PlayState::isStoryMode = story;
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(s.song, 2), settings);
        VxG::camera->bgColor = kHole;
    }
    // Song time at which section `i` starts (the pack's charts keep one tempo).
    static double sectionStart(std::size_t i) { return double(i) * 16 * Conductor::stepCrochet; }
    // The first section in which `player` sings.
    static std::size_t firstSectionOf(bool player) {
        for (std::size_t i = 0; i < PlayState::SONG->sectionCount(); ++i)
            if (PlayState::SONG->section(i).mustHitSection() == player) return i;
        return PlayState::SONG->sectionCount();
    }
    // The singer's head and body (the upper two thirds of its figure) in the window, and the
    // upper half clear of the health bar and the icons.
    void expectSingerClear(Character& singer, const std::string& what) {
        const Box figure = figureBox(singer);
        EXPECT_TRUE(figure.upper(2.0 / 3).within(kW, kH, 2)) << what << " leaves the window: " << figure;
        const Box upper = figure.upper(0.5);
        const Box hud[] = {frameBox(*screen->healthBarBG, screen->camHUD), figureBox(*screen->iconP1, screen->camHUD),
                           figureBox(*screen->iconP2, screen->camHUD)};
        for (const Box& part : hud)
            EXPECT_FALSE(upper.meets(part)) << what << " " << figure << " is behind the HUD at " << part;
    }
};

void expectPlayerInView(const std::string& when) {
    const Box figure = figureBox(*PlayState::boyfriend).upper(2.0 / 3);
    EXPECT_TRUE(figure.within(kW, kH, 2)) << when << ", the player " << figure << " leaves the window";
}

class StageShots : public ShotTest, public ::testing::WithParamInterface<StageSong> {};

TEST_P(StageShots, AtTheCountdownTheSongsStartAndMidSong) {
    const StageSong& s = GetParam();
    startStage(s);
    std::string name = std::string(s.stage) + "-" + vx::toLowerAscii(s.song);
    std::replace(name.begin(), name.end(), ' ', '-');
    ASSERT_TRUE(runToSongTime(-2.5 * Conductor::crochet));
    auto shot = shoot(name + "-countdown.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(holes(*shot), 0) << "at the countdown";
    if (s.playerInView) expectPlayerInView("at the countdown");
    // The camera on each singer in turn, once it has settled on the first section of each.
    for (bool player : {false, true}) {
        const std::size_t section = firstSectionOf(player);
        ASSERT_LT(section, PlayState::SONG->sectionCount());
        ASSERT_TRUE(runToSongTime(sectionStart(section) + 100));
        settleCamera();
        const std::string who = player ? "player" : "opponent";
        shot = shoot(name + "-start-" + who + ".png");
        ASSERT_TRUE(shot);
        EXPECT_EQ(holes(*shot), 0) << "with the camera on the " << who << ", settled";
        EXPECT_EQ(crowdPixelsOn(player ? *PlayState::boyfriend : *PlayState::dad), 0)
            << "the " << who << " stands in front of the stage's figures";
        if (s.oneFloor) {
            const double feet = figureBox(*PlayState::boyfriend).bottom, other = figureBox(*PlayState::dad).bottom;
            EXPECT_NEAR(other, feet, 0.1 * figureBox(*PlayState::boyfriend).height())
                << "the opponent's feet stand off the player's floor";
        }
        expectNoCutEdges(*shot, "with the camera on the " + who);
        if (s.playerInView) expectPlayerInView("with the camera on the " + who);
        if (player) {
            expectSingerClear(*PlayState::boyfriend, "the player");
        } else {
            expectSingerClear(*PlayState::dad, "the opponent");
            if (screen->bgGirls && screen->bgGirls->visible) {
                const Box dancers = figureBox(*screen->bgGirls), opponent = figureBox(*PlayState::dad);
                EXPECT_FALSE(dancers.meets(opponent))
                    << "the dancers " << dancers << " stand behind the opponent " << opponent;
            }
        }
    }
    ASSERT_TRUE(runToSongTime(screen->songLength / 2));
    shot = shoot(name + "-mid.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(holes(*shot), 0) << "mid-song";
    expectNoCutEdges(*shot, "mid-song");
}

// Week 7's fade: the black panel hides the whole stage while it is opaque (the HUD below
// it draws on its own camera, over the bottom rows).
TEST_F(ShotTest, WeekSevenIntroFadeCoversTheView) {
    startStage({"kent_hs", "Civil Diss", 7}, true);
    frame();
    auto shot = shoot("intro-week7-fade.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(lit(*shot, 0, 540), 0) << "pixels of the stage show around the panel";
    // Halfway through the fade, for a person to look at.
    runUntil([] { return false; }, 60);
    shoot("intro-week7-fading.png");
}

// A song entered with the menus' fade: the fade's band covers the whole window at first,
// whatever the zoom of the stage's camera (0.465 here).
TEST_F(ShotTest, TheFadeIntoASongCoversTheWholeWindow) {
    using vx::VxTransitionableState;
    VxTransitionableState::defaultTransIn =
        std::make_shared<vx::TransitionData>("fade", 0xFF000000, 1, std::make_shared<vx::VxPoint>(0, -1), nullptr,
                                             std::make_shared<vx::VxRect>(-200, -200, kW * 1.4, kH * 1.4));
    struct Reset {
        ~Reset() { VxTransitionableState::defaultTransIn = nullptr; }
    } reset;
    startStage({"kent_hs2", "Miranda Wrongs", 7});
    auto shot = shoot("fade-into-miranda-wrongs.png");
    ASSERT_TRUE(shot);
    // Below the band's soft top edge, which starts to slide down at once.
    EXPECT_EQ(lit(*shot, 40, kH / 2), 0) << "the stage shows beside the fade";
}

// Each song's dialogue box, with the opponent's and then the player's line: the box's border
// whole in the window, the hand and the text on the box, each portrait above the box and
// on its speaker's side.
class DialogueShots : public ShotTest, public ::testing::WithParamInterface<StageSong> {};

TEST_P(DialogueShots, TheBoxItsHandTextAndPortraitsFit) {
    const StageSong& s = GetParam();
    startStage(s, true);
    std::shared_ptr<DialogueBox> box;
    ASSERT_TRUE(runUntil(
        [&] {
            for (const auto& member : *VxG::get_state()->members)
                if (auto found = std::dynamic_pointer_cast<DialogueBox>(member)) box = found;
            return box && box->dialogueStarted;
        },
        2400));
    EXPECT_TRUE(screen->inCutscene) << "the dialogue is up";
    std::string name = "dialogue-" + vx::toLowerAscii(s.song);
    std::replace(name.begin(), name.end(), ' ', '-');
    for (const bool player : {false, true}) {
        if (player) {
            while (box->curCharacter != "bf" && !box->isEnding) {
                keyDown(vx::VxKey::ENTER);
                frame();
                keyUp(vx::VxKey::ENTER);
                frame();
            }
            ASSERT_FALSE(box->isEnding) << "no line of the player's";
        }
        runUntil([] { return false; }, 30);
        auto shot = shoot(name + (player ? "-player.png" : "-opponent.png"));
        ASSERT_TRUE(shot);
        EXPECT_EQ(scenery::problems(), "") << "the stage behind the dialogue";
        const Box frame = figureBox(*box->box, screen->camHUD);
        EXPECT_TRUE(frame.within(kW, kH, 0)) << "the box " << frame << " leaves the window";
        const Box hand = figureBox(*box->handSelect, screen->camHUD);
        EXPECT_TRUE(hand.left >= frame.left && hand.right <= frame.right && hand.top >= frame.top &&
                    hand.bottom <= frame.bottom)
            << "the hand " << hand << " lies off the box " << frame;
        const Box text = frameBox(*box->swagDialogue, screen->camHUD);
        EXPECT_TRUE(text.left >= frame.left && text.right <= frame.right && text.top >= frame.top)
            << "the text " << text << " lies off the box " << frame;
        auto& portrait = player ? *box->portraitRight : *box->portraitLeft;
        if (!portrait.visible) continue;  // a song that hides it
        const Box face = figureBox(portrait, screen->camHUD);
        EXPECT_TRUE(face.within(kW, kH, 0)) << "the portrait " << face << " leaves the window";
        EXPECT_LE(face.bottom, frame.top + 0.25 * frame.height()) << "the portrait " << face << " covers the box";
        EXPECT_LE(face.right - face.left, 0.5 * (frame.right - frame.left))
            << "the portrait " << face << " is too wide";
        const double middle = (face.left + face.right) / 2;
        if (player)
            EXPECT_GT(middle, kW / 2.0) << "the player's portrait " << face << " is not on the right";
        else
            EXPECT_LT(middle, kW / 2.0) << "the opponent's portrait " << face << " is not on the left";
    }
}

const StageSong kDialogueSongs[] = {{"school", "Senpai", 6},
                                    {"school", "Roses", 6},
                                    {"schoolEvil", "Thorns", 6},
                                    {"kent_hs", "Civil Diss", 7},
                                    {"kent_hs", "NocKnock", 7}};

INSTANTIATE_TEST_SUITE_P(Songs, DialogueShots, ::testing::ValuesIn(kDialogueSongs), [](const auto& info) {
    std::string name = info.param.song;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

INSTANTIATE_TEST_SUITE_P(Stages, StageShots, ::testing::ValuesIn(kStages), [](const auto& info) {
    std::string name = std::string(info.param.stage) + "_" + info.param.song;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace game::test
