/*
 * Follows a preloader from creation through its stage, frames and unloading, and pins its layout
 * and its animation. It counts as loaded from the start, so only the minimum display time holds
 * its shown progress back. Being added to the stage builds the screen; each frame then updates it,
 * and the frame that reaches full progress also unloads and destroys it. Some tests skip the
 * frames and call the update directly, which lets them try progress values in any order without
 * the preloader leaving.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "PreloaderFixture.h"
#include "engine/assets/VxAssets.h"
#include "engine/system/PreloaderGraphics.h"
#include "engine/system/SystemClasses.h"
#include "platform/display/Bitmap.h"
#include "platform/display/StatusEvents.h"
#include "platform/text/TextField.h"

namespace preloaderTest {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // The size test must come first: sizes are unsigned, so with a shorter text the subtraction
    // would wrap to a huge position and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(PreloaderTest, ShowsOneFullUpdateOnItsFirstFrameAndLeaves) {
    auto preloader = vx::VxBasePreloader::make<RecordingPreloader>();
    EXPECT_TRUE(preloader->_loaded) << "loaded from its creation";
    EXPECT_EQ(preloader->_percent, 1);
    int unloads = 0;
    auto unloadToken = preloader->listen(platform::Event::UNLOAD, [&](platform::Event&) { ++unloads; });

    stage->addChild(preloader);
    ASSERT_TRUE(preloader->_buffer) << "the screen is built when it reaches the stage";
    EXPECT_EQ(stage->scaleMode(), platform::StageScaleMode::NO_SCALE);
    EXPECT_EQ(stage->align(), platform::StageAlign::TOP_LEFT);
    // Building the screen does not update it; the first update waits for a frame.
    EXPECT_TRUE(preloader->shown.empty());

    frame();
    ASSERT_EQ(preloader->shown.size(), 1u);
    const auto& last = preloader->shown.front();
    EXPECT_EQ(last.percent, 1);
    // The screen is laid out at half the stage's size, so 1280 / 2 less a margin of 4 on both
    // sides gives 632.
    EXPECT_EQ(last.barScale, 632) << "the bar runs to 4 pixels short of the right edge";
    EXPECT_TRUE(endsWith(last.text, " 100%")) << last.text;
    // At full progress the screen has faded out completely, just before it is removed.
    EXPECT_NEAR(last.bufferAlpha, 0, 1e-9);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(preloader->destroyCalls, 1);
    EXPECT_TRUE(preloader->_destroyed);
    // Leaving releases the buffer and the children, which is why the values above were recorded
    // during the update.
    EXPECT_FALSE(preloader->_buffer);
    EXPECT_EQ(preloader->numChildren(), 0);

    frame();
    frame();
    EXPECT_EQ(preloader->shown.size(), 1u) << "no update after it has left";
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(preloader->destroyCalls, 1);
}

TEST_F(PreloaderTest, MinimumDisplayTimeHoldsTheShownProgressBack) {
    auto preloader = shown(2);
    int unloads = 0;
    auto unloadToken = preloader->listen(platform::Event::UNLOAD, [&](platform::Event&) { ++unloads; });
    // Pairs of milliseconds to advance and progress expected. Against 2 seconds the sums 500,
    // 1000, 1900 and 2000 ms give 0.25, 0.5, 0.95 and 1.
    const std::pair<double, double> frames[] = {{500, 0.25}, {500, 0.5}, {900, 0.95}, {100, 1}};
    for (const auto& [advance, percent] : frames) {
        clock->advance(advance);
        frame();
        ASSERT_FALSE(preloader->shown.empty());
        EXPECT_DOUBLE_EQ(preloader->shown.back().percent, percent) << clock->monotonicMs() << " ms";
        // The unload belongs to the very frame that shows full progress, not to the one after it.
        EXPECT_EQ(unloads, percent == 1 ? 1 : 0) << clock->monotonicMs() << " ms";
    }
    clock->advance(1000);
    frame();
    // A later frame adds no fifth record, because the preloader no longer takes part in frames.
    EXPECT_EQ(preloader->shown.size(), 4u);
}

TEST_F(PreloaderTest, LayoutOfA1280By720Stage) {
    auto preloader = shown();
    // Positions below are in buffer units, half the stage's size; the buffer's scale of 2 brings
    // them back to 1280 x 720.
    EXPECT_EQ(preloader->_width, 640);
    EXPECT_EQ(preloader->_height, 360);
    const auto& buffer = *preloader->_buffer;
    EXPECT_EQ(buffer.scaleX(), 2);
    EXPECT_EQ(buffer.scaleY(), 2);
    ASSERT_EQ(buffer.numChildren(), 8) << "background, glow, bar, text, logo, logo glow, corners, scanlines";

    const auto* background = dynamic_cast<platform::Bitmap*>(buffer.getChildAt(0));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->bitmapData()->width(), 640);
    EXPECT_EQ(background->bitmapData()->getPixel32(320, 180), 0xFF00345Eu);

    const auto* glow = dynamic_cast<platform::Bitmap*>(buffer.getChildAt(1));
    ASSERT_TRUE(glow);
    // The glow is stretched to a square as tall as the screen and centred across it: (640 - 360) /
    // 2 = 140.
    EXPECT_DOUBLE_EQ(glow->width(), 360);
    EXPECT_DOUBLE_EQ(glow->height(), 360);
    EXPECT_DOUBLE_EQ(glow->x(), 140);
    EXPECT_TRUE(glow->smoothing());

    EXPECT_EQ(buffer.getChildAt(2), preloader->_bmpBar.get());
    EXPECT_EQ(preloader->_bmpBar->x(), 4);
    // The bar starts 11 above the bottom, 360 - 11 = 349, and the text another 11 higher at 338.
    EXPECT_EQ(preloader->_bmpBar->y(), 349);
    EXPECT_EQ(preloader->_bmpBar->bitmapData()->getPixel32(0, 6), 0xFF5F6AFFu);
    EXPECT_EQ(buffer.getChildAt(3), preloader->_text.get());
    EXPECT_EQ(preloader->_text->x(), 2);
    EXPECT_EQ(preloader->_text->y(), 338);
    EXPECT_EQ(preloader->_text->width(), 200);
    EXPECT_FALSE(preloader->_text->selectable());
    EXPECT_EQ(preloader->_text->defaultTextFormat().font, vx::VxAssets::FONT_DEFAULT);
    EXPECT_EQ(preloader->_text->defaultTextFormat().size, 8);
    EXPECT_EQ(preloader->_text->defaultTextFormat().color, 0x5F6AFFu);

    // The 100 x 100 logo at 360 * 0.125 * 0.04 = 1.8, centred.
    for (const auto* logo : {preloader->_logo.get(), preloader->_logoGlow.get()}) {
        EXPECT_DOUBLE_EQ(logo->scaleX(), 1.8);
        EXPECT_DOUBLE_EQ(logo->scaleY(), 1.8);
        // The scaled logo measures 100 * 1.8 = 180, so it is centred at (640 - 180) / 2 = 230 and
        // (360 - 180) / 2 = 90.
        EXPECT_DOUBLE_EQ(logo->x(), 230);
        EXPECT_DOUBLE_EQ(logo->y(), 90);
    }
    EXPECT_EQ(buffer.getChildAt(4), preloader->_logo.get());
    EXPECT_EQ(buffer.getChildAt(5), preloader->_logoGlow.get());
    EXPECT_EQ(preloader->_logoGlow->blendMode(), platform::BlendMode::SCREEN);

    // The corners take the preloader's height as it stood: the doubled buffer down to
    // the bottom of the text box.
    const auto* corners = dynamic_cast<platform::Bitmap*>(buffer.getChildAt(6));
    ASSERT_TRUE(corners);
    EXPECT_DOUBLE_EQ(corners->width(), 640);
    EXPECT_DOUBLE_EQ(corners->height(), 2 * (338 + preloader->_text->height()));

    const auto* scanlines = dynamic_cast<platform::Bitmap*>(buffer.getChildAt(7));
    ASSERT_TRUE(scanlines);
    EXPECT_EQ(scanlines->blendMode(), platform::BlendMode::OVERLAY);
    EXPECT_DOUBLE_EQ(scanlines->alpha(), 0.25);
    // Even rows are black and odd rows white. The pattern is checked at both ends, so a loop that
    // stopped early would show.
    EXPECT_EQ(scanlines->bitmapData()->getPixel32(5, 0), 0xFF000000u);
    EXPECT_EQ(scanlines->bitmapData()->getPixel32(5, 1), 0xFFFFFFFFu);
    EXPECT_EQ(scanlines->bitmapData()->getPixel32(639, 358), 0xFF000000u);
    EXPECT_EQ(scanlines->bitmapData()->getPixel32(639, 359), 0xFFFFFFFFu);
}

TEST_F(PreloaderTest, UpdateAnimatesTheLogoByProgress) {
    auto preloader = shown();
    struct Case {
        double percent;
        // The partial values are ramps over a band of progress. The glow rises as (percent - 0.45)
        // / 0.45, so 0.5 gives 0.05 / 0.45; at 0.85 it is half way down again. The buffer fades as
        // 1 - (percent - 0.9) / 0.1, so 0.95 gives 0.5.
        double glow, logo, buffer;  // expected alphas
    };
    // Each case starts from glow 0.3, logo 0.6, buffer 0.9, so a band that leaves an
    // alpha alone shows it unchanged.
    const Case cases[] = {
        {0.05, 0, 0, 0.9},          {0.17, 0, 0, 0.9},      {0.3, 0, 1, 0.9},
        {0.5, 0.05 / 0.45, 1, 0.9}, {0.69, 0.24 / 0.45, 1, 0.9}, {0.75, 0.3, 0.6, 0.9},
        {0.8, 0.3, 0.6, 0.9},       {0.85, 0.5, 0, 0.9},    {0.9, 0.3, 0.6, 0.9},
        {0.95, 0.3, 0.6, 0.5},      {1, 0.3, 0.6, 0},
    };
    // The cases at 0.8 and 0.9 sit exactly on a band's edge and change no alpha, so the edges
    // belong to neither neighbouring band.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Set again for every case, since an untouched alpha would otherwise carry over from the
        // case before.
        preloader->_logoGlow->setAlpha(0.3);
        preloader->_logo->setAlpha(0.6);
        preloader->_buffer->setAlpha(0.9);
        preloader->update(c.percent);
        EXPECT_NEAR(preloader->_logoGlow->alpha(), c.glow, 1e-9);
        EXPECT_NEAR(preloader->_logo->alpha(), c.logo, 1e-9);
        EXPECT_NEAR(preloader->_buffer->alpha(), c.buffer, 1e-9);
        EXPECT_DOUBLE_EQ(preloader->_bmpBar->scaleX(), 632 * c.percent);
    }
    preloader->update(0.5);
    EXPECT_TRUE(endsWith(preloader->_text->text(), " 50%")) << preloader->_text->text();
    EXPECT_EQ(preloader->_text->text(), vx::VxG::VERSION.toString() + " 50%");
    // The flicker bands draw a fresh value in [0, 1) each time.
    for (int i = 0; i < 20; ++i) {
        // At 0.12 the glow flickers while the logo is hidden, and at 0.22 the roles swap. The
        // flickering value is random, so only its range can be checked, and the loop takes several
        // samples.
        preloader->update(0.12);
        EXPECT_GE(preloader->_logoGlow->alpha(), 0);
        EXPECT_LT(preloader->_logoGlow->alpha(), 1);
        EXPECT_EQ(preloader->_logo->alpha(), 0);
        preloader->update(0.22);
        EXPECT_EQ(preloader->_logoGlow->alpha(), 0);
        EXPECT_LT(preloader->_logo->alpha(), 1);
    }
}

TEST_F(PreloaderTest, ByteProgressReachesOnUpdateAndChangesNothing) {
    struct Counting : RecordingPreloader {
        using RecordingPreloader::RecordingPreloader;
        // Notes the arguments as text, then passes them on so the real handler still runs.
        void onUpdate(int loaded, int total) override {
            calls.push_back(std::to_string(loaded) + "/" + std::to_string(total));
            RecordingPreloader::onUpdate(loaded, total);
        }
        std::vector<std::string> calls;
    };
    auto preloader = shown<Counting>();
    // Fractions show how the byte counts become integers: 10.9 arrives as 10, cut off and not
    // rounded.
    platform::ProgressEvent progress(platform::ProgressEvent::PROGRESS, 10.9, 40.2);
    preloader->dispatchEvent(progress);
    EXPECT_EQ(preloader->calls, (std::vector<std::string>{"0/0", "10/40"})) << "counts from the stage, then each event";
    // 10 of 40 would be a quarter, yet the progress stays at the 1 it had from creation.
    EXPECT_EQ(preloader->_percent, 1);
    EXPECT_TRUE(preloader->shown.empty());
}

TEST_F(PreloaderTest, CompleteBeforeTheFirstFrameOnlyRunsOnLoadedAgain) {
    auto preloader = shown();
    EXPECT_EQ(preloader->loadedCalls, 1) << "once at its creation";
    int unloads = 0;
    auto unloadToken = preloader->listen(platform::Event::UNLOAD, [&](platform::Event&) { ++unloads; });

    // The event is cancelable, and the false returned by the dispatch below means that the
    // preloader cancelled its default action. That is how it holds back whoever sent the
    // completion.
    platform::Event complete(platform::Event::COMPLETE, false, true);
    EXPECT_FALSE(preloader->dispatchEvent(complete)) << "the preloader decides when it leaves";
    EXPECT_EQ(preloader->loadedCalls, 2);
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(preloader->_buffer);

    platform::Event again(platform::Event::COMPLETE, false, true);
    // Nobody cancels the second event, so its dispatch returns true and the loaded count stays at
    // 2.
    EXPECT_TRUE(preloader->dispatchEvent(again)) << "it listens for one completion only";
    EXPECT_EQ(preloader->loadedCalls, 2);

    // The unload still comes from the frame, with one update as usual, whether or not a completion
    // arrived earlier.
    frame();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(preloader->shown.size(), 1u);
}

TEST_F(PreloaderTest, CreateBitmapGivesTheImageItsOwnSize) {
    auto preloader = shown();
    int seen = 0;
    // The callback must find the image data already in place and run exactly once; the count is
    // read right after the call returns.
    auto bitmap = preloader->createBitmap(*vx::GraphicLogoLight::bitmapClass(), [&](platform::Bitmap& b) {
        EXPECT_EQ(b.bitmapData()->width(), 64);
        EXPECT_EQ(b.bitmapData()->height(), 64);
        EXPECT_DOUBLE_EQ(b.width(), 64);
        EXPECT_FALSE(b.smoothing());
        ++seen;
    });
    EXPECT_EQ(seen, 1);
    // The same holds for loading bare image data, where the callback gets the data itself without
    // a display object.
    auto data = preloader->loadBitmapData(*vx::GraphicLogo::bitmapClass(), [&](platform::BitmapData& d) {
        EXPECT_EQ(d.width(), 100);
        ++seen;
    });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(data->height(), 100);
}

TEST_F(PreloaderTest, ClassesAreMadeByTheirDottedNames) {
    // The names have to be registered before the factory is asked for them.
    vx::registerSystemClasses();
    // The cast gives null for an object of another class, so the assertion below checks the type
    // as well as the creation.
    auto preloader = std::dynamic_pointer_cast<vx::VxPreloader>(platform::Factory::create("vx.system.VxPreloader"));
    ASSERT_TRUE(preloader);
    EXPECT_TRUE(preloader->_loaded);
    EXPECT_EQ(preloader->minDisplayTime, 0);
    auto timed = std::dynamic_pointer_cast<vx::VxBasePreloader>(
        platform::Factory::create("vx.system.VxBasePreloader", {platform::Dynamic(1.5)}));
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->minDisplayTime, 1.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<vx::DefaultPreloader>(
        platform::Factory::create("vx.system._VxBasePreloader.DefaultPreloader")));

    // Class names with the size expected of their square images.
    const std::tuple<const char*, int> images[] = {{"vx.system.GraphicLogo", 100},
                                                   {"vx.system._VxPreloader.GraphicLogoLight", 64},
                                                   {"vx.system._VxPreloader.GraphicLogoCorners", 64}};
    for (const auto& [name, size] : images) {
        SCOPED_TRACE(name);
        auto image = std::dynamic_pointer_cast<platform::BitmapData>(
            platform::Factory::create(name, {platform::Dynamic(0), platform::Dynamic(0)}));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), size);
        EXPECT_EQ(image->height(), size);
    }
}

}  // namespace
}  // namespace preloaderTest
