// The UI buttons on a running game: skins, the six states, the four events, labels and styles.
#include "engine/animation/VxAnimationController.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/spritegroup/VxTypedSpriteGroup.h"
#include "engine/text/VxTextBorderStyle.h"
#include "engine/ui/util/U.h"
#include "engine/ui/widgets/UWidgets.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIText.h"
#include "platform/text/TextField.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUIButton;
using vx::VxUISpriteButton;
using Button = vx::VxUITypedButton<vx::VxSprite>;

namespace {

// Name of the current animation, or "" when there is no controller, no current animation or no
// name, so a test fails on the comparison instead of on a null pointer.
std::string playing(vx::VxSprite& s) {
    auto anim = s.animation ? s.animation->get_curAnim() : nullptr;
    return anim ? anim->name.value_or("") : "";
}

}  // namespace

TEST_F(WidgetTest, DefaultSkinIsANineSlicedStripCachedOnce) {
    auto b = vx::VxSprite::create<VxUIButton>(10, 20, std::string("Save"));
    EXPECT_EQ(b->frameWidth, 80);
    EXPECT_EQ(b->frameHeight, 20);
    EXPECT_EQ(b->numFrames, 3);
    ASSERT_TRUE(b->graphic && b->graphic->key);
    // The key spells out the asset, the slice, the source frame size, the final size and the frame
    // indices. Equal values therefore lead to the same cached graphic, which the second button
    // below relies on.
    EXPECT_EQ(*b->graphic->key,
              "[vx/vx-ui/img/button.png]_slice9=[[6,6,11,11]]_src=17x17_final=80x20_fi=[0,1,2]_all_multiframe");
    // The three frames are stacked in one bitmap, 20 pixels apart, so rows 10, 30 and 50 are the
    // middles of frames 0, 1 and 2.
    auto px = b->get_pixels();
    EXPECT_EQ(px->getPixel32(0, 0), 0xFF202020u);    // the dark corner
    EXPECT_EQ(px->getPixel32(40, 10), 0xFFC0C0C0u);  // the stretched middle of the normal frame
    EXPECT_EQ(px->getPixel32(40, 30), 0xFFD3D3D3u);  // highlight
    EXPECT_EQ(px->getPixel32(40, 50), 0xFFA1A1A1u);  // pressed
    // The temporary cut frames left the cache once the skin was loaded.
    EXPECT_TRUE(b->_assetsToCleanup.empty());

    auto label = b->getLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Save");
    EXPECT_EQ(label->color, 0x333333u);
    EXPECT_EQ(label->get_alignment(), "center");
    step(*b);
    EXPECT_DOUBLE_EQ(label->x, 10);  // an 80-wide centred field on an 80-wide button

    auto same = vx::VxSprite::create<VxUIButton>(0, 0, std::string("Load"));
    // Position and caption differ between the two buttons but have no part in the key, so the skin
    // is shared.
    EXPECT_EQ(same->graphic, b->graphic);  // built once
    // Zero for both sides leaves the width at 80 instead of making an empty skin.
    same->resize(0, 0);
    EXPECT_EQ(same->frameWidth, 80);
    same->resize(120, 30);
    EXPECT_EQ(same->frameWidth, 120);
    EXPECT_EQ(same->frameHeight, 30);
}

TEST_F(WidgetTest, FrameIndicesArePaddedAndClamped) {
    struct Case {
        std::vector<int32_t> given;
        bool toggle;
        // Three entries without toggle, six with it. A missing entry is filled with its position
        // minus one, so {2} grows to {2, 0, 1}. Entries are held to 0..5 even without toggle: {7,
        // -1, 3} becomes {5, 0, 3}.
        std::vector<int32_t> expected;
    };
    // An empty list is padded like any other: its first entry is -1, clamped to 0.
    const Case cases[] = {{{2}, false, {2, 0, 1}},
                          {{2}, true, {2, 0, 1, 2, 3, 4}},
                          {{7, -1, 3}, false, {5, 0, 3}},
                          {{}, false, {0, 0, 1}},
                          {{}, true, {0, 0, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        auto b = vx::VxSprite::create<Button>();
        b->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, c.toggle, 0, 0, c.given);
        EXPECT_EQ(b->_frame_indeces, c.expected);
    }
}

// A list of images, even an empty one, is the caller's: without a first image the skin is blank.
TEST_F(WidgetTest, AnEmptyImageListGivesABlankSkin) {
    auto b = vx::VxSprite::create<Button>();
    b->loadGraphicSlice9(std::vector<std::string>{}, 40, 10);
    EXPECT_TRUE(b->_no_graphic);
    EXPECT_EQ(b->frameWidth, 40);
    EXPECT_EQ(b->frameHeight, 10);
    // 0 is fully transparent in ARGB: the skin has a size but shows nothing.
    EXPECT_EQ(b->get_pixels()->getPixel32(20, 5), 0u);
}

TEST_F(WidgetTest, OneStackedAssetNeedsItsFrameSize) {
    auto b = vx::VxSprite::create<Button>();
    auto before = b->graphic;
    // One image means the states are stacked inside it, and no source frame size is passed to cut
    // them apart. The call throws before it touches the graphic already in place.
    EXPECT_THROW(b->loadGraphicSlice9(std::vector<std::string>{"vx/vx-ui/img/button.png"}), std::runtime_error);
    EXPECT_EQ(b->graphic, before);
}

TEST_F(WidgetTest, ButtonGoesThroughItsStatesAndSendsItsEvents) {
    auto b = vx::VxSprite::create<VxUIButton>(10, 20, std::string("Go"));
    b->params = platform::Dynamic::array({platform::Dynamic(7)});
    int clicks = 0;
    b->onUp->callback = [&] { ++clicks; };
    step(*b);
    EXPECT_EQ(playing(*b), "normal");
    // Inside the button, which covers 10..90 by 20..40.
    moveTo(20, 25);
    step(*b);
    EXPECT_EQ(playing(*b), "highlight");
    EXPECT_TRUE(b->get_mouseIsOver());
    mouse(true);
    step(*b);
    EXPECT_EQ(playing(*b), "pressed");
    mouse(false);
    step(*b);
    EXPECT_EQ(clicks, 1);
    moveTo(300, 300);
    step(*b);
    step(*b);
    EXPECT_EQ(playing(*b), "normal");
    EXPECT_TRUE(b->get_mouseIsOut());
    // The release logs click_button and then over_button, because the pointer is still on the
    // button; out_button comes once it has left.
    EXPECT_EQ(screen->joined(), "over_button down_button click_button over_button out_button");
    // The senders are compared as platform::Object pointers, so the button is cast to that base
    // first.
    EXPECT_EQ(screen->senders.front(), std::static_pointer_cast<platform::Object>(b));
    EXPECT_EQ(screen->lastParams.size(), 1);

    // Turning the broadcast off silences the screen but not onUp: the click count rises to 2 while
    // the log stays at five entries.
    b->broadcastToVxUI = false;
    click(*b, 20, 25);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(screen->log.size(), 5u);
}

TEST_F(WidgetTest, ToggleButtonFlipsBeforeItsCallbackAndShowsToggledStates) {
    // The last argument, false, leaves the button without a skin, so the toggle skin below is the
    // first one it loads.
    auto b = vx::VxSprite::create<VxUIButton>(10, 20, std::string("T"), nullptr, false);
    b->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, true);
    EXPECT_EQ(b->numFrames, 6);
    bool seen = false;
    // Reads the flag from inside the callback, which proves that the flip comes before the call
    // and not after it.
    b->onUp->callback = [&] { seen = b->toggled; };
    click(*b, 20, 25);
    EXPECT_TRUE(b->toggled);
    EXPECT_TRUE(seen);
    step(*b);
    EXPECT_EQ(playing(*b), "highlight_toggled");
    EXPECT_EQ(screen->log.back(), "over_button");
    moveTo(300, 300);
    step(*b);
    step(*b);
    EXPECT_EQ(playing(*b), "normal_toggled");
    // Set while the pointer is outside; the next over and down pick these colours up for the
    // label, since the button is still toggled.
    b->over_toggle_color = 0x00FF00;
    b->down_toggle_color = 0x0000FF;
    moveTo(20, 25);
    step(*b);
    EXPECT_EQ(b->getLabel()->color, 0x00FF00u);  // the toggled over colour
    mouse(true);
    step(*b);
    EXPECT_EQ(playing(*b), "pressed_toggled");
    EXPECT_EQ(b->getLabel()->color, 0x0000FFu);
    mouse(false);
    step(*b);
    EXPECT_FALSE(b->toggled);  // the second click flips it back
    EXPECT_EQ(playing(*b), "highlight");

    // A button whose skin has no toggled states refuses a toggle label: the setter returns null
    // and stores nothing.
    auto plain = vx::VxSprite::create<VxUIButton>();
    EXPECT_EQ(plain->set_toggle_label(vx::VxSprite::create<vx::VxUIText>()), nullptr);
    EXPECT_EQ(plain->toggle_label, nullptr);
    // A three-frame skin shows its pressed frame for every toggled state.
    EXPECT_EQ(*plain->animation->getByName("highlight_toggled")->frames, std::vector<int>{2});
}

TEST_F(WidgetTest, ForcedHandlersAndLabelStyles) {
    auto b = vx::VxSprite::create<VxUIButton>(0, 0, std::string("S"));
    b->over_style = std::make_shared<vx::ButtonLabelStyle>();  // colour null: black
    b->up_style = std::make_shared<vx::ButtonLabelStyle>(std::nullopt, std::nullopt, 0xFF0000);
    // Runs the handler for an event name directly, with no pointer input, and still sends the
    // event to the screen.
    b->forceStateHandler("over_button");
    EXPECT_EQ(b->getLabel()->color, 0u);
    // "pressed" names a state, not an event, so this call sends nothing: the log below holds just
    // the over and out events.
    b->forceStateHandler("pressed");
    b->forceStateHandler("out_button");
    EXPECT_EQ(b->getLabel()->color, 0xFF0000u);
    EXPECT_EQ(screen->joined(), "over_button out_button");

    b->up_color = 0x00FF00;
    b->up_visible = false;
    auto copy = vx::VxSprite::create<VxUIButton>(0, 0, std::string("C"));
    copy->copyStyle(*b);
    EXPECT_EQ(copy->up_color, b->up_color);
    EXPECT_EQ(copy->up_toggle_color, b->up_toggle_color);
    EXPECT_FALSE(copy->up_visible);
    EXPECT_EQ(copy->over_style, b->over_style);  // shared, not copied

    auto bare = vx::VxSprite::create<VxUIButton>(0, 0, std::nullopt, nullptr, false);
    EXPECT_FALSE(bare->graphic);
    // There is no label to format here, and the call answers with null instead of failing.
    EXPECT_EQ(bare->setLabelFormat(), nullptr);
    // Resizing builds a skin even for a button that has none yet.
    bare->resize(40, 40);
    EXPECT_EQ(bare->frameWidth, 40);
    EXPECT_EQ(bare->frameHeight, 40);
}

// With the default font, the copied format carries the source label's size, colour, alignment,
// border and embedded-font flag.
TEST_F(WidgetTest, CopyStyleFormatsTheLabelAsTheSourceLabel) {
    // Both values of the flag are tried, as a copy that left the target's flag alone would still
    // pass one of the two rounds.
    for (bool embedded : {true, false}) {
        auto from = vx::VxSprite::create<VxUIButton>(0, 0, std::string("From"));
        from->setLabelFormat(std::nullopt, 12, 0xFF00FF00, "right", vx::VxTextBorderStyle::OUTLINE, 0xFF0000FF);
        from->getLabel()->textField->setEmbedFonts(embedded);
        auto to = vx::VxSprite::create<VxUIButton>(0, 0, std::string("To"));
        // The target gets a font setting of its own first. Both rounds start from the same target,
        // so a flag that differs between them must follow the source.
        to->getLabel()->set_systemFont("Serif");
        to->copyStyle(*from);
        auto label = to->getLabel();
        EXPECT_EQ(label->get_size(), 12) << embedded;
        EXPECT_EQ(label->color, 0xFF00FF00u) << embedded;
        EXPECT_EQ(label->get_alignment(), "right") << embedded;
        EXPECT_EQ(label->borderStyle, vx::VxTextBorderStyle::OUTLINE) << embedded;
        EXPECT_EQ(label->borderColor, 0xFF0000FFu) << embedded;
        EXPECT_EQ(label->get_embedded(), embedded);
    }
}

TEST_F(WidgetTest, CloneRebuildsTheSkinAndSharesTheCallback) {
    int clicks = 0;
    auto b = vx::VxSprite::create<VxUIButton>(0, 0, std::string("Twin"), [&] { ++clicks; });
    // Resized before cloning, so that a clone built at the default 80 x 20 would be noticed.
    b->resize(60, 24);
    auto copy = b->cloneButton();
    EXPECT_EQ(copy->frameWidth, 60);
    EXPECT_EQ(copy->frameHeight, 24);
    EXPECT_EQ(copy->getLabel()->text, "Twin");
    // Fires the copy's handler without pointer input. The counter belongs to the lambda given to
    // the first button, so a count of 1 shows that the copy calls the same function.
    copy->onUp->fire();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, IconIsStampedOnEveryFrameAndRemoved) {
    auto b = vx::VxSprite::create<VxUIButton>(0, 0, std::nullopt);
    auto icon = vx::VxSprite::create<vx::VxSprite>();
    icon->makeGraphic(4, 4, 0xFFFF00FF);
    // The 4 x 4 icon is centred on each 80 x 20 frame: x is (80 - 4) / 2 = 38 and y is (20 - 4) /
    // 2 = 8. In the stacked bitmap the second frame's icon starts at 20 + 8 = 28, the third's at
    // 40 + 8 + 1 = 49.
    b->addIcon(*icon);
    auto px = b->get_pixels();
    EXPECT_EQ(px->getPixel32(38, 8), 0xFFFF00FFu);
    EXPECT_EQ(px->getPixel32(38, 28), 0xFFFF00FFu);
    EXPECT_EQ(px->getPixel32(38, 49), 0xFFFF00FFu);  // pressed frame: the label offset (0, 1)
    b->removeIcon();
    // The pixels are fetched anew instead of through px, so the check holds even if removing the
    // icon gives the button another bitmap.
    EXPECT_EQ(b->get_pixels()->getPixel32(38, 8), 0xFFC0C0C0u);
}

TEST_F(WidgetTest, SpriteButtonCentresAGroupLabel) {
    auto dot = vx::VxSprite::create<vx::VxSprite>();
    dot->makeGraphic(10, 6, 0xFFFFFFFF);
    auto b = vx::VxSprite::create<VxUISpriteButton>(0, 0, dot);
    b->resize(50, 30);
    // The label is placed during the update: (50 - 10) / 2 = 20 across and (30 - 6) / 2 = 12 down.
    step(*b);
    EXPECT_DOUBLE_EQ(dot->x, 20);
    EXPECT_DOUBLE_EQ(dot->y, 12);
    b->destroy();
    // A second destroy finds the members already released and must pass quietly.
    b->destroy();
}

TEST_F(WidgetTest, SetButtonLabelReachesTheFirstTextOfALabelGroup) {
    auto button = vx::VxSprite::create<VxUIButton>(0, 0, std::string("old"));
    vx::U::setButtonLabel(button, "new");
    EXPECT_EQ(button->getLabel()->text, "new");

    auto group = vx::VxSprite::create<vx::VxTypedSpriteGroup<vx::VxSprite>>();
    auto icon = vx::VxSprite::create<vx::VxSprite>();
    icon->makeGraphic(4, 4);
    auto first = vx::VxSprite::create<vx::VxText>(0, 0, 0, std::string("a"));
    auto second = vx::VxSprite::create<vx::VxText>(0, 0, 0, std::string("b"));
    // The icon goes in first, so the first text is not the first member: the search has to step
    // over sprites that are not text.
    group->add(icon);
    group->add(first);
    group->add(second);
    auto spriteButton = vx::VxSprite::create<VxUISpriteButton>(0, 0, group);
    vx::U::setButtonLabel(spriteButton, "z");
    EXPECT_EQ(first->text, "z");
    // The search ends at the first text; later ones keep their words.
    EXPECT_EQ(second->text, "b");
    // A null button is accepted and nothing happens.
    vx::U::setButtonLabel(nullptr, "ignored");

    auto sprite = vx::U::fsx(std::string("vx/vx-ui/img/chrome.png"));
    EXPECT_EQ(sprite->frameWidth, 16);
    // The sprite made from an asset path still reports that path as its key.
    EXPECT_EQ(sprite->originalKey(), "vx/vx-ui/img/chrome.png");
}

TEST_F(WidgetTest, StripAndPerStateSkinsAndCopies) {
    auto b = vx::VxSprite::create<Button>();
    // A single string is taken as a strip of stacked states. No frame size is passed, yet it
    // yields three 17 x 17 frames, and with no slicing the slice assets stay unset.
    b->loadGraphicsUpOverDown(std::string("vx/vx-ui/img/button.png"));
    EXPECT_EQ(b->frameWidth, 17);
    EXPECT_EQ(b->frameHeight, 17);
    EXPECT_EQ(b->numFrames, 3);
    EXPECT_FALSE(b->_slice9_assets);

    // Two flat colours let one pixel tell which image a frame came from.
    writePng("vx/vx-ui/img/test_up.png", *platform::BitmapData::create(10, 6, true, 0xFF111111));
    writePng("vx/vx-ui/img/test_over.png", *platform::BitmapData::create(10, 6, true, 0xFF222222));
    auto multi = vx::VxSprite::create<Button>();
    multi->loadGraphicsMultiple({"vx/vx-ui/img/test_up.png", "vx/vx-ui/img/test_over.png"});
    EXPECT_EQ(multi->numFrames, 3);  // the down face repeats the over face
    // The frames are 6 high, so row 13 is the second row of the third frame, the down face.
    EXPECT_EQ(multi->get_pixels()->getPixel32(0, 13), 0xFF222222u);
    // Without a key the skin is named by the padded list.
    ASSERT_TRUE(multi->graphic && multi->graphic->key);
    EXPECT_EQ(*multi->graphic->key, "vx/vx-ui/img/test_up.png,vx/vx-ui/img/test_over.png,vx/vx-ui/img/test_over.png");
    auto before = multi->graphic;
    multi->loadGraphicsMultiple(std::vector<std::string>(7, "vx/vx-ui/img/test_up.png"));  // more than six: nothing
    EXPECT_EQ(multi->graphic, before);

    // A four-frame toggle strip: the toggled highlight is frame 4, the toggled press the pressed frame.
    writePng("vx/vx-ui/img/test_four.png", *strip(4));
    auto four = vx::VxSprite::create<Button>();
    four->loadGraphicSlice9(std::vector<std::string>{"vx/vx-ui/img/test_four.png"}, 17, 17, std::nullopt, 0, -1, true,
                            17, 17);
    // Four source frames become six stacked ones. The pixel reads below depend on that: row 17 * 4
    // + 8 = 76 is in the middle of the fifth frame and row 17 * 5 + 8 = 93 in the middle of the
    // sixth.
    ASSERT_EQ(four->numFrames, 6);
    EXPECT_EQ(four->get_pixels()->getPixel32(8, 17 * 4 + 8), 0xFF8080C0u);  // highlight_toggled: the fourth frame
    EXPECT_EQ(four->get_pixels()->getPixel32(8, 17 * 5 + 8), 0xFFA1A1A1u);  // pressed_toggled: the pressed frame

    // Per-state images whose first slice definition is empty are used as they are, at their own size.
    auto unsliced = vx::VxSprite::create<Button>();
    unsliced->loadGraphicSlice9(
        std::vector<std::string>{"vx/vx-ui/img/test_up.png", "vx/vx-ui/img/test_over.png", "vx/vx-ui/img/test_up.png"},
        40, 20, Button::SliceList{Button::Slice{}});
    EXPECT_EQ(unsliced->frameWidth, 10);
    EXPECT_EQ(unsliced->frameHeight, 6);
    // Row 7 is the second row of the second frame, as the images keep their height of 6 and not
    // the 20 asked for.
    EXPECT_EQ(unsliced->get_pixels()->getPixel32(0, 7), 0xFF222222u);

    auto sliced = vx::VxSprite::create<Button>();
    // Resized before the copy, so 90 x 30 on the other button can have come only from this one.
    sliced->resize(90, 30);
    auto copy = vx::VxSprite::create<Button>();
    copy->copyGraphic(*sliced);
    EXPECT_EQ(copy->frameWidth, 90);
    EXPECT_EQ(copy->frameHeight, 30);
}

TEST_F(WidgetTest, CoreStatusListDestroyAndFrameKeys) {
    auto b = vx::VxSprite::create<Button>();
    EXPECT_EQ(b->statusAnimations, (std::vector<std::string>{"normal", "highlight", "pressed", "normal_toggled",
                                                             "highlight_toggled", "pressed_toggled"}));
    // The core button knows just the three plain states; the toggled ones are added by the UI
    // button.
    EXPECT_EQ(vx::VxSprite::create<vx::VxTypedButton<vx::VxSprite>>()->statusAnimations.size(), 3u);

    // A frame cut without a key is not taken for one cached under the empty key.
    auto dark = platform::BitmapData::create(4, 12, true, 0xFF111111);
    // Solid colours show from one pixel which bitmap a cut frame was taken from.
    auto light = platform::BitmapData::create(4, 12, true, 0xFFEEEEEE);
    EXPECT_EQ(b->grabButtonFrame(dark, 1, false, 0, 0, std::string())->getPixel32(0, 0), 0xFF111111u);
    EXPECT_EQ(b->grabButtonFrame(light, 1)->getPixel32(0, 0), 0xFFEEEEEEu);

    // Destroy leaves the toggle label and the mouse-over input to their owners.
    b->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, true);
    auto toggleLabel = vx::VxSprite::create();
    toggleLabel->makeGraphic(4, 4, 0xFFFFFFFF);
    // Accepted because a toggle skin was loaded first; on a button without one the setter would
    // return null and the checks below would say nothing about destroy.
    b->set_toggle_label(toggleLabel);
    // Pressed by hand, so the last check can tell whether destroy releases this input.
    b->inputOver->press();
    b->resize_point = vx::VxPoint::get(0.5, 0.5);
    b->destroy();
    // The shared pointer keeps the button object itself alive after destroy, so its fields can
    // still be read here.
    EXPECT_EQ(b->resize_point, nullptr);
    EXPECT_EQ(b->toggle_label, toggleLabel);
    EXPECT_TRUE(toggleLabel->graphic);
    EXPECT_TRUE(b->get_mouseIsOver());
}
