/*
 * Covers what a button carries on top of its own image: the label's position and alpha for each
 * status, text that may be absent, and the graphics behind button and label. The cases build a
 * button from the fixture's 80 x 20 frames or a 120 x 20 image, change one thing and read the
 * label or frames back. Comparisons of pointers show whether a label, scroll factor, cached
 * graphic or atlas is shared or replaced.
 */
#include <cmath>

#include "engine/atlas/VxAtlas.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "tests/engine_ui_buttons/ButtonFixture.h"

using platform::MouseButton;
using vx::VxButton;
using vx::VxSpriteButton;

TEST_F(ButtonTest, TextButtonLabelSitsAtItsOffsetsWithItsAlphas) {
    auto b = vx::VxSprite::create<VxButton>(10, 20, std::string("Save"));
    ASSERT_TRUE(b->label);
    EXPECT_EQ(b->get_text(), std::optional<std::string>("Save"));
    // The normal status places the label at (-1, +3) from the button: 10 - 1 = 9 and 20 + 3 = 23.
    EXPECT_EQ(b->label->x, 9);
    EXPECT_EQ(b->label->y, 23);
    EXPECT_EQ(b->label->get_fieldWidth(), 80);
    EXPECT_EQ(b->label->get_alignment(), "center");
    EXPECT_EQ(b->label->get_size(), 8);
    EXPECT_DOUBLE_EQ(b->label->alpha, 0.8);
    EXPECT_EQ(b->label->scrollFactor, b->scrollFactor);

    b->set_alpha(0.5);
    // The label's alpha is the button's times that of the status: 0.5 * 0.8 = 0.4 here, and 0.5 *
    // 0.5 = 0.25 once pressed.
    EXPECT_DOUBLE_EQ(b->label->alpha, 0.4);
    moveTo(20, 25);
    mouse(MouseButton::LEFT, true);
    step(*b);
    EXPECT_DOUBLE_EQ(b->label->alpha, 0.25);
    step(*b);  // the motion step places the label for the pressed status
    // The pressed status puts the label one pixel lower than the normal one, 20 + 4 instead of 20
    // + 3. The alpha changed one step earlier than the position.
    EXPECT_EQ(b->label->y, 24);

    b->pixelPerfectPosition = true;
    b->set_x(10.7);
    // 10.7 - 1 is 9.7, which has to be cut to 9; rounding to the nearest pixel would give 10.
    EXPECT_EQ(b->label->x, 9);
}

TEST_F(ButtonTest, TextIsOptionalAndTheFieldFollowsTheGraphicWidth) {
    auto b = vx::VxSprite::create<VxButton>(0, 0);
    EXPECT_FALSE(b->label);
    EXPECT_EQ(b->get_text(), std::nullopt);
    // Null text on a button without a label must not create one. Once a label exists, null empties
    // it but does not remove it.
    b->set_text(std::nullopt);
    EXPECT_FALSE(b->label);
    b->set_text(std::string("Reload Audio"));
    ASSERT_TRUE(b->label);
    EXPECT_EQ(b->label->text, "Reload Audio");
    b->set_text(std::nullopt);
    ASSERT_TRUE(b->label);
    EXPECT_EQ(b->label->text, "");
    EXPECT_EQ(b->get_text(), std::nullopt) << "the label's text is null, not empty";
    b->set_text(std::string("Again"));
    EXPECT_EQ(b->get_text(), std::optional<std::string>("Again"));

    b->loadGraphic(std::string("vx/images/ui/wide.png"));
    // Loading a graphic widens the text field from 80 to 120, so centred text stays centred on the
    // new image.
    EXPECT_EQ(b->label->get_fieldWidth(), 120);
    EXPECT_EQ(b->label->frameWidth, 120);
    EXPECT_EQ(b->numFrames, 1);
}

TEST_F(ButtonTest, OneFrameGraphicShowsFrameZeroInEveryStatus) {
    auto b = vx::VxSprite::create<VxSpriteButton>(0, 0);
    b->loadGraphic(std::string("vx/images/ui/wide.png"));
    for (const char* name : {"normal", "highlight", "pressed"}) {
        // With a single frame, highlight and pressed have no picture of their own and must fall
        // back to index 0 instead of pointing past the end.
        b->animation->play(name, true);
        EXPECT_EQ(b->animation->get_frameIndex(), 0) << name;
    }
}

TEST_F(ButtonTest, StampOnAtlasMovesTheButtonAndItsLabelIntoTheAtlas) {
    struct Case {
        const char* what;
        bool withLabel;
        int maxSide;  // of the atlas
        bool stamped;
    };
    // The last atlas may not grow past 32 x 32, which cannot hold a status 80 px wide, so stamping
    // has to report failure.
    const Case cases[] = {
        {"labelled", true, 1024, true}, {"no label", false, 1024, true}, {"atlas too small", true, 32, false}};
    for (const auto& c : cases) {
        auto b = vx::VxSprite::create<VxButton>(0, 0, c.withLabel ? std::optional<std::string>("Save") : std::nullopt);
        const vx::VxPoint smallest(16, 16), largest(c.maxSide, c.maxSide);
        auto atlas = vx::VxAtlas::create(std::string("buttons-") + c.what, false, 1, false, &smallest, &largest);
        EXPECT_EQ(b->stampOnAtlas(*atlas), c.stamped) << c.what;
        auto tiles = std::dynamic_pointer_cast<vx::VxTileFrames>(b->frames);
        // Checked for the failed case too: the button must keep three usable 80 x 20 tiles, with
        // their old graphic as parent.
        ASSERT_TRUE(tiles) << c.what;
        EXPECT_EQ(tiles->get_numFrames(), 3) << c.what;
        EXPECT_EQ(tiles->parent() == atlas->get_graphic(), c.stamped) << "the three 80 x 20 statuses, " << c.what;
        EXPECT_EQ(b->frameWidth, 80);
        EXPECT_EQ(b->frameHeight, 20);
        if (c.withLabel && c.stamped) {
            ASSERT_TRUE(b->label->frames);
            EXPECT_EQ(b->label->frames->parent(), atlas->get_graphic()) << "the label's single image too";
        }
    }
}

TEST_F(ButtonTest, TextLabelOfASpriteButtonIsCachedUnderAKeyOfItsOwn) {
    auto b = vx::VxSprite::create<VxSpriteButton>(10, 20);
    // The call returns the button itself so that calls can be chained, and null text creates no
    // label.
    EXPECT_EQ(&b->createTextLabel(std::nullopt), b.get());
    EXPECT_FALSE(b->label);

    b->createTextLabel(std::string("Save"));
    ASSERT_TRUE(b->label);
    auto label = b->label;
    EXPECT_EQ(label->x, 9);
    // A sprite button's label sits 4 px down, 20 + 4 = 24, where the text button above uses 3.
    EXPECT_EQ(label->y, 24);
    auto first = label->graphic;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bitmap()->width(), 80);
    EXPECT_FALSE(first->bitmap()->disposed());

    b->createTextLabel(std::string("Load"), std::nullopt, 8, 0xFF0000);
    // The second call reuses the label sprite and changes only its graphic.
    EXPECT_EQ(b->label, label);
    ASSERT_TRUE(label->graphic);
    EXPECT_NE(label->graphic, first);
    // If both texts had the same key, the second label would find the first one's image in the
    // cache and show the old word.
    EXPECT_NE(label->graphic->key, first->key);
    EXPECT_FALSE(label->graphic->bitmap()->disposed());
    EXPECT_EQ(vx::BitmapCache::instance().get(*label->graphic->key), label->graphic);
}

TEST_F(ButtonTest, SpriteButtonTakesItsLabelAtConstruction) {
    auto sprite = vx::VxSprite::create(0, 0);
    auto b = vx::VxSprite::create<VxSpriteButton>(30, 40, sprite);
    EXPECT_EQ(b->label, sprite);
    EXPECT_EQ(sprite->x, 29);
    EXPECT_EQ(sprite->y, 44);

    auto other = vx::VxSprite::create(0, 0);
    b->set_label(other);
    // A label shares the button's scroll factor only while it is attached. Destroying the button
    // afterwards must therefore leave the old label's factor alone.
    EXPECT_NE(sprite->scrollFactor, b->scrollFactor);  // the old label has its own again
    b->destroy();
    EXPECT_TRUE(sprite->scrollFactor);
}
