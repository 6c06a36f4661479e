// The fade and tile effects on their own, stepped by hand.
#include "TransitionFixture.h"
#include "engine/addons/TransitionClasses.h"
#include "engine/addons/TransitionFade.h"
#include "engine/addons/TransitionGraphics.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/addons/TransitionTiles.h"
#include "engine/addons/VxTransitionSprite.h"
#include "engine/animation/VxAnimationController.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/Factory.h"

namespace {

using vx::TransitionData;
using vx::TransitionFade;
using vx::TransitionStatus;
using vx::TransitionTiles;
using vx::VxG;
using vx::VxSprite;

// Gives the tests a 1280 x 720 game and new timer and tween managers, so that nothing scheduled by
// one test runs in the next. The expected positions and tile counts below are worked out from that
// size.
class TransitionEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxG::width = 1280;
        VxG::height = 720;
        vx::VxTimer::globalManager = std::make_shared<vx::VxTimerManager>();
        vx::VxTween::globalManager = std::make_shared<vx::VxTweenManager>();
    }
    // One frame: timers, tweens, then the effect.
    void step(vx::TransitionEffect& effect, double elapsed = 1.0 / 60) {
        // The order matters: timers run before tweens, so a finish that a tween hands to a timer
        // in this step is delivered in the next one.
        vx::VxTimer::globalManager->update(elapsed);
        vx::VxTween::globalManager->update(elapsed);
        effect.update(elapsed);
    }
    // Makes a new black record lasting one second, so a test may change its duration without
    // touching another's. A null region or tile description is left for the code under test to
    // fill in.
    static TransitionData::Ptr record(const std::string& type, double dx, double dy, vx::VxRect::Ptr region = nullptr,
                                      std::shared_ptr<vx::TransitionTileData> tiles = nullptr) {
        return std::make_shared<TransitionData>(type, 0xFF000000, 1.0, std::make_shared<vx::VxPoint>(dx, dy), tiles,
                                                std::move(region));
    }
    // Lists the statuses in the group's own order, which the expected lists below rely on.
    static std::vector<int> statuses(const TransitionTiles& effect) {
        std::vector<int> out;
        for (const auto& tile : *effect.tiles()->get_members()) out.push_back(tile->status);
        return out;
    }

    vxtest::GameDriver driver;
};

TEST_F(TransitionEffectsTest, NewRecordHasTheDocumentedDefaults) {
    TransitionData a, b;
    EXPECT_EQ(a.type, "fade");
    EXPECT_EQ(a.color, 0xFFFFFFFFu);
    EXPECT_EQ(a.duration, 1.0);
    EXPECT_EQ(a.tileData, nullptr);
    EXPECT_EQ(a.direction->x(), 0);
    EXPECT_EQ(a.region->width, 1280);
    EXPECT_EQ(a.region->height, 720);
    // Compares pointers, not values: if two records shared a default point or rectangle, changing
    // one would change the other.
    EXPECT_NE(a.direction, b.direction);
    EXPECT_NE(a.region, b.region);
    EXPECT_EQ(TransitionData(std::nullopt).type, "fade");
}

TEST_F(TransitionEffectsTest, SubScreenForwardsToItsEffectAndToleratesNone) {
    auto fade = std::make_shared<vx::Transition>(record("fade", 0, 0));
    ASSERT_NE(fade->effect(), nullptr);
    EXPECT_EQ(fade->effect()->scrollFactor->x(), 0);
    int calls = 0;
    fade->set_finishCallback([&] { ++calls; });
    EXPECT_NE(fade->effect()->finishCallback, nullptr);
    fade->start(TransitionStatus::IN);
    EXPECT_EQ(fade->effect()->endStatus(), TransitionStatus::FULL);
    // Keeps the effect reachable, so it can still be examined after the sub-screen that owns it is
    // destroyed.
    auto effect = fade->effect();
    fade->destroy();
    EXPECT_EQ(effect->finishCallback, nullptr);
    EXPECT_FALSE(effect->exists);

    // "none" and a type that names no effect must behave alike: no effect is made, and the calls
    // that would be forwarded do nothing.
    for (const char* type : {"none", "wipe"}) {
        auto none = std::make_shared<vx::Transition>(record(type, 0, 0));
        EXPECT_EQ(none->effect(), nullptr);
        none->setStatus(TransitionStatus::FULL);
        none->start(TransitionStatus::OUT);
        EXPECT_EQ(none->set_finishCallback([&] { ++calls; }), nullptr) << "nothing stored";
        EXPECT_EQ(none->get_finishCallback(), nullptr);
        none->destroy();
    }
    // Covers the fade as well: it was started, but destroy cleared its callback before any step
    // could finish it.
    EXPECT_EQ(calls, 0);
}

TEST_F(TransitionEffectsTest, FadeSpriteAndTweenValuesFollowTheDirection) {
    struct Case {
        double dx, dy;
        int status;
        std::string field;
        double from, to;
    };
    auto big = std::make_shared<vx::VxRect>(-200, -200, 1.4 * 1280, 1.4 * 720);
    // Bands are whole pixels long: 2 x 1008 truncates to 2015.
    const double bandW = 1.4 * 1280, bandH = 2015;
    // With direction (0, 1), IN moves the band from y = -2015, wholly above the screen, to 0, and
    // FULL takes the same path backwards. With (-1, 0), IN starts at x = 1280, the right edge of
    // the game, and ends at -1792. Without a direction nothing moves and alpha is tweened instead.
    const Case cases[] = {
        {0, 0, TransitionStatus::IN, "alpha", 0, 1},
        {0, 0, TransitionStatus::OUT, "alpha", 1, 0},
        {0, -1, TransitionStatus::OUT, "y", -0.5 * bandH, 720},
        {0, 1, TransitionStatus::IN, "y", -bandH, 0},
        {0, 1, TransitionStatus::FULL, "y", 0, -bandH},
        {1, 0, TransitionStatus::IN, "x", -2 * bandW, 0},
        {-1, 0, TransitionStatus::IN, "x", 1280, -bandW},
    };
    for (const Case& c : cases) {
        // Each case gets its own copy of the rectangle, so no fade can alter the region of the
        // next.
        auto data = record("fade", c.dx, c.dy, std::make_shared<vx::VxRect>(*big));
        auto fade = vx::VxSprite::create<TransitionFade>(data);
        // Without a direction the sprite is as wide as the region and sits at its corner, with no
        // gradient band to allow for.
        if (c.dx == 0 && c.dy == 0) {
            EXPECT_EQ(fade->back->x, -200);
            EXPECT_EQ(fade->back->get_width(), 1792);
        } else if (c.dx == 0) {
            EXPECT_DOUBLE_EQ(fade->back->get_width(), bandW);
            EXPECT_DOUBLE_EQ(fade->back->get_height(), bandH);
        }
        fade->start(c.status);
        EXPECT_EQ(fade->tweenStr, c.field) << c.dx << "," << c.dy << " status " << c.status;
        // The second property is used by diagonal fades; a straight or plain one leaves it empty.
        EXPECT_TRUE(fade->tweenStr2.empty());
        EXPECT_DOUBLE_EQ(fade->tweenValStart, c.from) << c.dx << "," << c.dy << " status " << c.status;
        EXPECT_DOUBLE_EQ(fade->tweenValEnd, c.to) << c.dx << "," << c.dy << " status " << c.status;
        fade->destroy();
    }
}

TEST_F(TransitionEffectsTest, StraightBandsFadeOutAtTheirFarEnd) {
    // The end that leads the movement is the clear one: with (0, 1) the band travels down on IN,
    // so its bottom row has alpha 0 and its top row 255.
    struct Case {
        double dx, dy;
        uint32_t firstAlpha, lastAlpha;  // alpha at the band's start and end
        bool menuRegion = false;         // the menus' region, 1.4 times the game: 1007.99... high
    };
    const Case cases[] = {{0, 1, 255, 0},        {0, -1, 0, 255},       {1, 0, 255, 0},        {-1, 0, 0, 255},
                          {0, 1, 255, 0, true},  {0, -1, 0, 255, true}, {1, 0, 255, 0, true},  {-1, 0, 0, 255, true}};
    for (const Case& c : cases) {
        auto region = c.menuRegion ? std::make_shared<vx::VxRect>(-200, -200, 1.4 * 1280, 1.4 * 720) : nullptr;
        auto fade = vx::VxSprite::create<TransitionFade>(record("fade", c.dx, c.dy, region));
        auto pixels = fade->back->get_pixels();
        // A band is longer along its travel than across it, so the longer side finds the far end
        // in both directions. For the menus' region a vertical band is 1792 x 2015 and its last
        // row is 2014.
        const int last = std::max(pixels->width(), pixels->height()) - 1;
        const bool vertical = c.dx == 0;
        const uint32_t first = pixels->getPixel32(0, 0) >> 24;
        const uint32_t end = (vertical ? pixels->getPixel32(0, last) : pixels->getPixel32(last, 0)) >> 24;
        // Allows two steps of alpha for rounding in the gradient.
        EXPECT_NEAR(first, c.firstAlpha, 2) << c.dx << "," << c.dy << (c.menuRegion ? " menus' region" : "");
        EXPECT_NEAR(end, c.lastAlpha, 2) << c.dx << "," << c.dy << (c.menuRegion ? " menus' region" : "");
        // The band's pixels are its own: a cached solid strip of the same size stays solid.
        auto solid = VxSprite::create();
        solid->makeGraphic(pixels->width(), pixels->height(), 0xFF000000);
        EXPECT_NE(solid->get_pixels(), pixels);
        EXPECT_EQ(solid->get_pixels()->getPixel32(pixels->width() - 1, pixels->height() - 1), 0xFF000000u);
        fade->destroy();
    }
}

TEST_F(TransitionEffectsTest, DiagonalFadeCoversThreeTimesTheGameAndTweensBothAxes) {
    auto fade = vx::VxSprite::create<TransitionFade>(record("fade", -1, 1));
    EXPECT_EQ(fade->back->get_width(), 3 * 1280);
    // A direction of -1 mirrors the image on that axis and 1 leaves it, so (-1, 1) flips x alone.
    EXPECT_TRUE(fade->back->flipX);
    EXPECT_FALSE(fade->back->flipY);
    fade->start(TransitionStatus::IN);
    EXPECT_EQ(fade->tweenStr, "x");
    EXPECT_EQ(fade->tweenStr2, "y");
    // The sprite is 3840 wide, so x ends at -2560 and its last third, 1280 pixels, lies over the
    // screen. On the other axis y starts at -2160, a full sprite height above the top edge.
    EXPECT_DOUBLE_EQ(fade->tweenValEnd, -3 * 1280 * 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(fade->tweenValStart2, -3 * 720);
}

TEST_F(TransitionEffectsTest, FadeFinishesOnceOneTimerUpdateAfterItsTween) {
    auto data = record("fade", 0, 0);
    data->duration = 0.1;
    auto fade = vx::VxSprite::create<TransitionFade>(data);
    int calls = 0;
    fade->finishCallback = [&] { ++calls; };
    fade->start(TransitionStatus::IN);
    // Starting sets the first tween value at once, so the effect does not show its old alpha until
    // the first step.
    EXPECT_EQ(fade->back->alpha, 0);
    EXPECT_NE(data->tweenOptions->onComplete, nullptr) << "the shared options carry the completion";
    int frames = 0;
    // The limit of 30 makes a fade that never finishes fail the checks below instead of hanging
    // the test.
    while (!fade->finished && frames < 30) {
        step(*fade);
        ++frames;
    }
    // 0.1 seconds at 60 steps a second is six steps, or seven if the summed fractions fall just
    // short; the timer adds one more, hence 7 to 8.
    EXPECT_GE(frames, 7) << "six or seven tween steps, then the timer";
    EXPECT_LE(frames, 8);
    EXPECT_EQ(fade->back->alpha, 1);
    EXPECT_EQ(calls, 1);
    // The callback is dropped once called, so a second call cannot come from it.
    EXPECT_EQ(fade->finishCallback, nullptr);
}

TEST_F(TransitionEffectsTest, DestroyedEffectsStillFinishWithoutTheirCallback) {
    int calls = 0;
    auto data = record("fade", 0, 1);
    data->duration = 0.05;
    auto fade = vx::VxSprite::create<TransitionFade>(data);
    // Held separately, because the sprite's position is checked after the fade has been destroyed.
    auto back = fade->back;
    fade->finishCallback = [&] { ++calls; };
    fade->start(TransitionStatus::IN);
    step(*fade);
    fade->destroy();
    // Destroying twice must be harmless.
    fade->destroy();
    // Ten steps are about 0.17 seconds, well beyond the 0.05 second sweep and the timer update
    // after it.
    for (int i = 0; i < 10; ++i) step(*fade);
    EXPECT_EQ(back->y, 0) << "the sweep ran to its end";
    EXPECT_TRUE(fade->finished);
    // destroy dropped the callback, so the effect reaches its finished state without telling
    // anyone.
    EXPECT_EQ(calls, 0);

    // A finish already pending on the timer comes too.
    auto tiles = vx::VxSprite::create<TransitionTiles>(record("tiles", 0, 0, std::make_shared<vx::VxRect>(0, 0, 0, 0)));
    tiles->finishCallback = [&] { ++calls; };
    tiles->start(TransitionStatus::IN);
    // An empty region gives no tiles to wait for, so after this step the finish is already waiting
    // on a timer; the step after destroy delivers it.
    step(*tiles);
    tiles->destroy();
    tiles->destroy();
    step(*tiles);
    EXPECT_TRUE(tiles->finished);
    EXPECT_EQ(calls, 0);
}

TEST_F(TransitionEffectsTest, EachFadeStartWritesItsCompletionIntoTheSharedRecord) {
    auto data = record("fade", 0, 0);
    data->duration = 0.05;
    ASSERT_EQ(data->tweenOptions->onComplete, nullptr);
    auto first = vx::VxSprite::create<TransitionFade>(data);
    // Both fades hold the same record, and its tween options have room for one completion
    // callback. The later start therefore replaces what the earlier one wrote.
    auto second = vx::VxSprite::create<TransitionFade>(data);
    first->start(TransitionStatus::IN);
    ASSERT_NE(data->tweenOptions->onComplete, nullptr);
    second->start(TransitionStatus::OUT);
    // The record now ends the second sweep: called by hand, it finishes the second fade only.
    auto tween = vx::VxTween::num(0, 1, 1);
    // The callback takes a tween by reference, so an unrelated one is passed just to make the
    // call.
    data->tweenOptions->onComplete(*tween);
    // The completion finishes the fade through a timer, not directly; an update with no time
    // elapsed is enough to fire it.
    vx::VxTimer::globalManager->update(0);
    EXPECT_TRUE(second->finished);
    EXPECT_FALSE(first->finished);

    data->destroy();  // a destroyed record gets new options at the next start
    // Puts back a direction of (0, 0), so that the start below is again a plain alpha fade.
    data->direction = std::make_shared<vx::VxPoint>(0, 0);
    first->start(TransitionStatus::IN);
    ASSERT_NE(data->tweenOptions, nullptr);
    EXPECT_NE(data->tweenOptions->onComplete, nullptr);
}

TEST_F(TransitionEffectsTest, TransitionClassesAreMadeByTheirDottedNames) {
    // Must come first: the factory finds these classes by name only after they are registered.
    vx::registerTransitionClasses();
    // The arguments go by position: type, colour, duration. The colour is passed as a double
    // because 0xFF00FF00 does not fit a signed 32-bit integer.
    auto data = std::dynamic_pointer_cast<TransitionData>(
        platform::Factory::create("vx.addons.transition.TransitionData", {platform::Dynamic("tiles"), double(0xFF00FF00), 0.25}));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, "tiles");
    EXPECT_EQ(data->color, 0xFF00FF00u);
    EXPECT_EQ(data->duration, 0.25);
    // The same record is handed to the classes below, and the fade built from it further down
    // expects this type.
    data->type = "fade";
    for (const char* name : {"vx.addons.transition.TransitionFade", "vx.addons.transition.TransitionEffect",
                             "vx.addons.transition.Transition", "vx.addons.transition.TransitionTiles",
                             "vx.addons.transition.VxTransitionableState"}) {
        SCOPED_TRACE(name);
        auto made = platform::Factory::create(name, {platform::Dynamic(data)});
        ASSERT_NE(made, nullptr);
        // Checks the way back as well: the object's own class name must resolve to the dotted name
        // it was made by.
        EXPECT_EQ(platform::Factory::fullName(made->className()), name);
        EXPECT_NE(platform::Factory::create(name), nullptr) << "without arguments: a default record";
    }
    auto fade = std::dynamic_pointer_cast<TransitionFade>(
        platform::Factory::create("vx.addons.transition.TransitionFade", {platform::Dynamic(data)}));
    ASSERT_NE(fade, nullptr);
    // 1280 is the width of the record's default region.
    EXPECT_EQ(fade->back->get_width(), 1280) << "built from the record handed by name";

    // Tries the class both with no arguments at all and with a full list, since either may be used
    // to create it by name.
    for (const std::vector<platform::Dynamic>& args :
         {std::vector<platform::Dynamic>{}, {4, 4, false, double(0xFF123456)}}) {
        // The image itself is checked with the built resources (assetgen tests).
        EXPECT_NE(std::dynamic_pointer_cast<vx::GraphicDiagonalGradient>(platform::Factory::create(
                      "vx.addons.transition._TransitionFade.GraphicDiagonalGradient", args)),
                  nullptr);
    }
}

TEST_F(TransitionEffectsTest, TileGridCoversTheRegionRoundingUp) {
    auto data = record("tiles", 0, -1);
    auto tiles = vx::VxSprite::create<TransitionTiles>(data);
    ASSERT_NE(data->tileData, nullptr) << "the record keeps the default tile description";
    EXPECT_EQ(data->tileData->width, 32);
    EXPECT_FALSE(data->tileData->asset.has_value());
    // 1280 / 32 is 40 columns, and 720 / 32 is 22.5, rounded up to 23 rows so that the last half
    // row is covered too: 920 tiles.
    EXPECT_EQ(tiles->tiles()->get_length(), 40 * 23);
    auto first = tiles->tiles()->get_members()->front();
    EXPECT_EQ(first->y, 720 - 32) << "upward sweeps start at the bottom row";
    // Masks off the top byte, so just the red, green and blue of the black record are compared.
    EXPECT_EQ(first->color & 0xFFFFFF, 0x000000u) << "tinted with the transition's colour";
}

TEST_F(TransitionEffectsTest, TilesStartAlongTheDirection) {
    // Four tiles in a row, one second: a quarter second apart.
    auto data = record("tiles", 1, 0, std::make_shared<vx::VxRect>(0, 0, 128, 32));
    auto tiles = vx::VxSprite::create<TransitionTiles>(data);
    // Gives the tiles a known status before the start, so that a change below can come only from
    // their turn arriving.
    tiles->setStatus(TransitionStatus::EMPTY);
    tiles->start(TransitionStatus::IN);
    // Starting leaves the tiles as they were; even the first one waits for a timer update.
    EXPECT_EQ(statuses(*tiles), (std::vector<int>{2, 2, 2, 2}));
    step(*tiles, 0.3);
    // The turns fall at 0, 0.25, 0.5 and 0.75 seconds. After 0.3 seconds two have come, after 0.6
    // three and after 0.9 all four.
    EXPECT_EQ(statuses(*tiles), (std::vector<int>{0, 0, 2, 2}));
    step(*tiles, 0.3);
    EXPECT_EQ(statuses(*tiles), (std::vector<int>{0, 0, 0, 2}));
    step(*tiles, 0.3);  // 15 frames at 40 a second: the first two tiles are full
    // The animation needs 15 / 40 = 0.375 seconds. The first two tiles have had two further steps
    // since they started, 0.6 seconds, but the third has had one, 0.3 seconds, and is still
    // playing.
    EXPECT_EQ(statuses(*tiles), (std::vector<int>{3, 3, 0, 0}));
}

TEST_F(TransitionEffectsTest, TileStatusesPlayTheirAnimationsByEitherName) {
    struct Case {
        int32_t status;
        const char* animation;  // what plays afterwards; another value leaves "out" playing
    };
    const Case cases[] = {{TransitionStatus::IN, "in"},       {TransitionStatus::OUT, "out"},
                          {TransitionStatus::EMPTY, "empty"}, {TransitionStatus::FULL, "full"},
                          {TransitionStatus::NONE, "empty"},  {7, "out"}};
    using Setter = void (vx::VxTransitionSprite::*)(int32_t);
    // Member function pointers run both methods through the same table, so the two names cannot
    // drift apart unnoticed.
    for (Setter setter : {&vx::VxTransitionSprite::setStatus, &vx::VxTransitionSprite::startStatus})
        for (const auto& c : cases) {
            auto tile = vx::VxSprite::create<vx::VxTransitionSprite>(0, 0, 0, std::nullopt, 32, 32, 40);
            // Starts from a known animation, so a status that plays nothing is recognised by "out"
            // still being there.
            tile->setStatus(TransitionStatus::OUT);
            ((*tile).*setter)(c.status);
            // The status is stored even when it has no animation, as with 7.
            EXPECT_EQ(tile->status, c.status);
            EXPECT_EQ(tile->animation->get_name().value_or(""), c.animation) << c.status;
        }
}

TEST_F(TransitionEffectsTest, EachTileImageClassReadsItsOwnResource) {
    struct Case {
        const char* name;
        const char* resource;
        const char* storedAs;
        const std::shared_ptr<const vx::VxBitmapClass>& cls;
        int frames;  // a strip of its own length, so each class shows which resource it read
    };
    const Case cases[] = {
        {"vx.addons.transition.GraphicTransTileSquare", "__ASSET__:bitmap_vx_addons_transition_GraphicTransTileSquare",
         vx::GraphicTransTileSquare::resourceName, vx::TransitionTileClasses::square(), 5},
        {"vx.addons.transition.GraphicTransTileCircle", "__ASSET__:bitmap_vx_addons_transition_GraphicTransTileCircle",
         vx::GraphicTransTileCircle::resourceName, vx::TransitionTileClasses::circle(), 9},
        {"vx.addons.transition.GraphicTransTileDiamond",
         "__ASSET__:bitmap_vx_addons_transition_GraphicTransTileDiamond", vx::GraphicTransTileDiamond::resourceName,
         vx::TransitionTileClasses::diamond(), 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the constant with the full name written out, so renaming the resource in the
        // code alone fails here.
        EXPECT_STREQ(c.storedAs, c.resource);
        // The resource has to be in place before the graphic is made from its class, which reads
        // it.
        platform::EmbeddedResources::add(c.resource, platform::encodePng(*vxtest::diamondStrip(32, c.frames)));
        auto tile = vx::VxSprite::create<vx::VxTransitionSprite>(0, 0, 0, vx::VxGraphic::fromClass(c.cls), 32, 32);
        ASSERT_NE(tile->graphic, nullptr);
        EXPECT_EQ(tile->graphic->key, std::optional<std::string>(c.name)) << "cached under the class's dotted name";
        // The lengths 5, 9 and 17 differ, so a class that read another's resource would give the
        // wrong count.
        EXPECT_EQ(tile->numFrames, c.frames);
    }
}

TEST_F(TransitionEffectsTest, UnusableTileDescriptionsGiveNoTilesAndFinishAtOnce) {
    auto sized = [](int w, int h) {
        auto t = std::make_shared<vx::TransitionTileData>();
        t->width = w;
        t->height = h;
        return t;
    };
    auto twoFrames = sized(32, 32);
    auto strip = platform::BitmapData::create(64, 32, true, 0xFFFFFFFF);
    twoFrames->asset = vx::VxGraphicAsset(strip);
    // A zero width, a negative height, and a 64 x 32 image that holds just two frames of 32
    // pixels.
    const std::shared_ptr<vx::TransitionTileData> cases[] = {sized(0, 32), sized(32, -4), twoFrames};
    for (const auto& tileData : cases) {
        auto tiles = vx::VxSprite::create<TransitionTiles>(record("tiles", 1, 1, nullptr, tileData));
        EXPECT_EQ(tiles->tiles()->get_length(), 0);
        tiles->start(TransitionStatus::IN);
        step(*tiles);
        // With no tiles there is nothing to play, but the finish still goes through a timer, so it
        // takes a second step to arrive.
        step(*tiles);
        EXPECT_TRUE(tiles->finished);
        tiles->destroy();
    }
}

}  // namespace
