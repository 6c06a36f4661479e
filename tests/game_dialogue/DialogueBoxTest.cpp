/*
 * Steps dialogue boxes through opening, typing, key presses, fading and closing, and checks their
 * art, layout, music and the rules of single songs. The fixture builds a box with boxFor or make,
 * and openBox, step and pressKey then move it on in small amounts of time. The counter finished
 * tells how often a box has handed control back, so the tests can check both when that happens and
 * that it happens once.
 */
#include <cmath>

#include "engine/addons/VxTypeText.h"
#include "engine/animation/VxAnimation.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/Factory.h"
#include "tests/game_dialogue/DialogueFixture.h"

namespace game {
namespace {

using test::DialogueTest;

TEST_F(DialogueTest, EverySongWithDialogueFindsItsFilesArtAndAnimations) {
    // The loop runs over the style table itself, so a song added there is checked without a change
    // here.
    for (const auto& style : dialogueStyles()) {
        SCOPED_TRACE(style.song);
        auto box = boxFor(style.song);
        ASSERT_FALSE(box->dialogueList.empty()) << "the dialogue file has lines";
        EXPECT_EQ(box->dialogueList.front().rfind(':', 0), 0u) << "lines read ':speaker:text'";
        ASSERT_TRUE(box->box);
        auto open = box->box->animation->getByName("normalOpen");
        auto normal = box->box->animation->getByName("normal");
        ASSERT_TRUE(open && normal);
        // The opening animation has several frames and does not loop, so it can finish and give
        // way to the single frame of "normal".
        EXPECT_GT(open->frames->size(), 1u);
        EXPECT_EQ(normal->frames->size(), 1u);
        EXPECT_FALSE(open->looped);
        for (auto& portrait : {box->portraitLeft, box->portraitRight}) {
            ASSERT_TRUE(portrait && portrait->graphic);
            EXPECT_FALSE(portrait->visible);
            // Having a graphic is not enough: it must also differ from the sprite's default one,
            // which would mean the portrait's own art is not in use.
            EXPECT_NE(portrait->graphic->key, std::optional<std::string>(vx::VxSprite::DEFAULT_GRAPHIC));
            if (style.isPixel()) {
                EXPECT_TRUE(portrait->animation->getByName("enter"));
            }
        }
        ASSERT_TRUE(box->handSelect && box->handSelect->graphic);
        EXPECT_NE(box->handSelect->graphic->key, std::optional<std::string>(vx::VxSprite::DEFAULT_GRAPHIC));
        if (style.music) {
            ASSERT_TRUE(vx::VxG::sound->music);
            EXPECT_TRUE(vx::VxG::sound->music->hasSound()) << *style.music;
        }
        box->destroy();
    }
}

TEST_F(DialogueTest, PlaysThroughTypingSkippingSwitchingPortraitsAndFading) {
    auto box = boxFor("senpai");
    ASSERT_EQ(box->dialogueList.size(), 3u);
    step(*box);
    pressKey(*box);
    EXPECT_FALSE(box->dialogueStarted) << "keys do nothing while the box opens";
    EXPECT_EQ(box->dialogueList.size(), 3u);

    openBox(*box);
    ASSERT_TRUE(box->dialogueOpened);
    EXPECT_EQ(box->box->animation->get_name(), std::optional<std::string>("normal"));
    EXPECT_EQ(box->curCharacter, "dad");
    EXPECT_TRUE(box->portraitLeft->visible);
    EXPECT_FALSE(box->portraitRight->visible);
    EXPECT_EQ(box->portraitLeft->animation->get_name(), std::optional<std::string>("enter"));

    // 0.04 s a letter: ten steps of 1/60 s type four letters.
    for (int i = 0; i < 10; ++i) step(*box);
    // The line being typed stays at the front of the list until a key press removes it, so the
    // typed text can be compared with its first letters.
    const std::string first = box->dialogueList.front();
    EXPECT_EQ(box->swagDialogue->text, first.substr(0, 4));
    EXPECT_EQ(box->dropText->text, first.substr(0, 4)) << "the shadow follows a step behind";

    pressKey(*box);
    EXPECT_EQ(box->dialogueList.size(), 2u) << "a press moves on while the line is still typing";
    EXPECT_EQ(box->curCharacter, "bf");
    EXPECT_TRUE(box->portraitRight->visible);
    EXPECT_FALSE(box->portraitLeft->visible);
    EXPECT_EQ(box->swagDialogue->text, box->dialogueList.front().substr(0, 0)) << "the new line starts empty";

    pressKey(*box);
    EXPECT_TRUE(box->portraitLeft->visible);
    EXPECT_FALSE(box->portraitRight->visible);
    // The presses take the list from 3 lines to 2 and then 1. This one finds only the last line
    // left, so it starts the ending and leaves that line in the list; further presses do not
    // remove it either.
    pressKey(*box);
    EXPECT_TRUE(box->isEnding);
    const double musicVolume = vx::VxG::sound->music->get_volume();
    for (int i = 0; i < 3; ++i) pressKey(*box);  // clicks only
    EXPECT_EQ(box->dialogueList.size(), 1u);

    // 64 steps of 1/60 s are about 1.07 s, after the last fade step but before the box closes at
    // 1.2 s, so everything is transparent while finished is still 0.
    for (int i = 0; i < 64; ++i) step(*box);  // past 1.0 s: five fade steps done
    EXPECT_NEAR(box->box->alpha, 0, 1e-9);
    EXPECT_NEAR(box->swagDialogue->alpha, 0, 1e-9);
    EXPECT_NEAR(box->dropText->alpha, 0, 1e-9);
    EXPECT_FALSE(box->portraitLeft->visible);
    EXPECT_EQ(finished, 0);
    EXPECT_LT(vx::VxG::sound->music->get_volume(), musicVolume) << "senpai's music fades out";
    for (int i = 0; i < 20; ++i) step(*box);  // past 1.2 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->exists);
    // Two more seconds show that the callback does not run a second time.
    for (int i = 0; i < 120; ++i) step(*box);
    EXPECT_EQ(finished, 1);
}

TEST_F(DialogueTest, MusicFadesAtTheEndOnlyForSenpaiAndThorns) {
    struct Case {
        const char* song;
        bool fades;
    };
    for (const auto& c : {Case{"senpai", true}, Case{"thorns", true}, Case{"nocknock", false}}) {
        SCOPED_TRACE(c.song);
        // With a single line the first press already starts the ending.
        auto box = make(c.song, {":dad:bye"});
        openBox(*box);
        for (int i = 0; i < 60; ++i) step(*box);  // the one-second fade-in is over
        // 0.8 is the volume the fade-in ends at. One second after the press, a fading song has to
        // be below 0.5, while nocknock must still be at 0.8.
        ASSERT_NEAR(vx::VxG::sound->music->get_volume(), 0.8, 1e-9);
        pressKey(*box);
        for (int i = 0; i < 60; ++i) step(*box);
        if (c.fades) {
            EXPECT_LT(vx::VxG::sound->music->get_volume(), 0.5);
        } else {
            EXPECT_NEAR(vx::VxG::sound->music->get_volume(), 0.8, 1e-9);
        }
        box->destroy();
    }
}

TEST_F(DialogueTest, BackdropFadesInBySteps) {
    auto box = boxFor("nocknock");
    // Each step of 0.83 s adds 0.14, so five of them reach 0.7. The sixth value is 0.7 again, to
    // show that the fade stops there.
    const double expected[] = {0.14, 0.28, 0.42, 0.56, 0.7, 0.7};
    for (double alpha : expected) {
        step(*box, 0.83);
        EXPECT_NEAR(box->bgFade->alpha, alpha, 1e-9);
    }
    // The backdrop is 2.7 times as wide as the 1280 pixel screen, 3456 pixels.
    EXPECT_EQ(box->bgFade->get_width(), int(1280 * 2.7));
}

TEST_F(DialogueTest, LayoutOnTheGameScreen) {
    auto bubble = boxFor("civil diss");
    // The positions follow from the screen width of 1280: the hand stands at 90 percent of it, the
    // text fields take 60 percent, and a box 1080 wide is centred at x 100.
    EXPECT_DOUBLE_EQ(bubble->handSelect->x, 1152);
    EXPECT_DOUBLE_EQ(bubble->handSelect->y, 648);
    EXPECT_DOUBLE_EQ(bubble->swagDialogue->get_fieldWidth(), 768);
    EXPECT_DOUBLE_EQ(bubble->dropText->get_fieldWidth(), 768);
    EXPECT_DOUBLE_EQ(bubble->box->get_width(), 1080);
    EXPECT_DOUBLE_EQ(bubble->box->y, 410);
    EXPECT_DOUBLE_EQ(bubble->box->x, (1280 - 1080) / 2.0);
    EXPECT_DOUBLE_EQ(bubble->portraitRight->x, 425);
    bubble->destroy();

    auto pixel = boxFor("thorns");
    // The pixel box is centred by its own width, which is read from the sprite and not fixed here.
    EXPECT_DOUBLE_EQ(pixel->box->x, (1280 - pixel->box->get_width()) / 2);
    EXPECT_EQ(pixel->get_length(), 8) << "backdrop, face, two portraits, box, hand, two texts";
}

// The opaque pixels of every open box end above the HUD's bottom lines, whose letters start
// at y 700 (the watermark and the score line stand at y 698), so the box never hides part of
// one; the hand stays on the box.
TEST_F(DialogueTest, EveryOpenBoxEndsAboveTheHudsBottomLines) {
    // Finds the screen y of the lower edge of the last row with a pixel of alpha above 0xC0, so
    // faint edges and shadows do not count. Scaling leaves the origin in place and stretches
    // distances from it: with y 100, offset 0, origin 50 and scale 2, row 99 ends at 100 + 50 +
    // (100 - 50) * 2 = 250. Without such a pixel the result is -1.
    const auto lowestOpaqueRow = [](vx::VxSprite& sprite) {
        const auto pixels = sprite.updateFramePixels();
        for (int y = pixels->height() - 1; y >= 0; --y)
            for (int x = 0; x < pixels->width(); ++x)
                if ((pixels->getPixel32(x, y) >> 24) > 0xC0)
                    return sprite.y - sprite.offset->y() + sprite.origin->y() +
                           (y + 1 - sprite.origin->y()) * sprite.scale->y();
        return -1.0;
    };
    for (const char* song : {"senpai", "roses", "thorns", "civil diss", "nocknock", "miranda wrongs"}) {
        SCOPED_TRACE(song);
        auto box = boxFor(song);
        // The limit of 240 steps, four seconds, turns a box that does not open into a failed check
        // and not an endless loop.
        for (int i = 0; i < 240 && !box->dialogueOpened; ++i) step(*box);
        ASSERT_TRUE(box->dialogueOpened);
        const double bottom = lowestOpaqueRow(*box->box);
        // The lower bound also catches the -1 of a box without opaque pixels, which would pass the
        // check against 700.
        EXPECT_GT(bottom, 600);
        EXPECT_LE(bottom, 700);
        EXPECT_LE(lowestOpaqueRow(*box->handSelect), bottom);
        box->destroy();
    }
}

TEST_F(DialogueTest, SongRulesForRosesAndThorns) {
    auto roses = boxFor("roses");
    openBox(*roses);
    EXPECT_EQ(roses->curCharacter, "dad");
    // The portrait is hidden during an update, so one step is needed after opening before its
    // visibility is checked.
    step(*roses);
    EXPECT_FALSE(roses->portraitLeft->visible) << "roses hides the left portrait every update";
    EXPECT_FALSE(vx::VxG::sound->music) << "roses plays no music";

    auto thorns = boxFor("thorns");
    step(*thorns);
    // Colours hold alpha in the top byte: opaque white for the text and opaque black for its
    // shadow.
    EXPECT_EQ(thorns->swagDialogue->color, 0xFFFFFFFFu);
    EXPECT_EQ(thorns->dropText->color, 0xFF000000u);
}

TEST_F(DialogueTest, AGuardedBoxNeverFailsOnBadInput) {
    // An empty line list: the first key ends the dialogue.
    auto empty = make("senpai", {});
    openBox(*empty);
    ASSERT_TRUE(empty->dialogueStarted);
    pressKey(*empty);
    EXPECT_TRUE(empty->isEnding);
    for (int i = 0; i < 90; ++i) step(*empty);
    EXPECT_EQ(finished, 1) << "the empty box closes and hands control back";

    // No finishThing: the box still fades and is killed.
    auto single = make("nocknock", {":bf:Only line"});
    single->finishThing = nullptr;
    openBox(*single);
    pressKey(*single);
    EXPECT_TRUE(single->isEnding) << "a single line ends at the first press";
    // 90 steps are 1.5 s, past the 1.2 s at which the box closes.
    for (int i = 0; i < 90; ++i) step(*single);
    EXPECT_FALSE(single->exists);

    // A song outside the table holds its lines and builds nothing.
    auto other = make("bopeebo", {":dad:hi"});
    EXPECT_FALSE(other->box);
    EXPECT_FALSE(other->swagDialogue);
    EXPECT_EQ(other->dialogueList.size(), 1u);
    for (int i = 0; i < 5; ++i) pressKey(*other);
    EXPECT_FALSE(other->dialogueStarted);
    // The one call counted here came from the empty box; the box without a callback and the one
    // outside the table added none.
    EXPECT_EQ(finished, 1);
}

TEST_F(DialogueTest, DestroyCancelsTheTimersAndIsSafeTwice) {
    auto box = make("civil diss", {":dad:one"});
    openBox(*box);
    pressKey(*box);
    ASSERT_TRUE(box->isEnding);
    // The backdrop's alpha is kept to show that its timer stops too: 300 steps, five seconds, must
    // leave it as it was.
    const double backdrop = box->bgFade->alpha;
    box->destroy();
    box->destroy();
    for (int i = 0; i < 300; ++i) step(*box);
    EXPECT_EQ(finished, 0) << "no callback from a destroyed box";
    EXPECT_EQ(box->bgFade->alpha, backdrop);
}

TEST_F(DialogueTest, CreatedByName) {
    DialogueBox::registerFactory();
    // The arguments arrive as dynamic values in the constructor's order: a flag, the list of
    // lines, and the song name, written with a capital on purpose.
    auto made = platform::Factory::create(
        "DialogueBox", {platform::Dynamic(false), platform::Dynamic::array({platform::Dynamic(":bf:hey")}),
                        platform::Dynamic(std::string("Nocknock"))});
    auto box = std::dynamic_pointer_cast<DialogueBox>(made);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->style()) << "the song name is matched in lower case";
    EXPECT_EQ(box->dialogueList, std::vector<std::string>{":bf:hey"});
    // The registry is shared by the whole program, so it is emptied for the tests that follow.
    platform::Factory::clear();
}

}  // namespace
}  // namespace game
