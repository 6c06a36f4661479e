/*
 * Supplies a preloader that records its own progress and a fixture that gives it a stage, a clock
 * and its images and font. Nothing runs by itself: a test moves the manual clock, then broadcasts
 * a frame, and reads what the preloader recorded. The recorder overrides virtual methods and still
 * calls the base ones, so the behaviour under test stays that of the real preloader.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/system/VxPreloader.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/runtime/Factory.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/time/Clock.h"
#include "tests/support/BuiltInTable.h"

namespace preloaderTest {

// A preloader that keeps what each update showed.
class RecordingPreloader : public vx::VxPreloader {
public:
    RecordingPreloader(Key key, double minDisplayTime) : VxPreloader(key, minDisplayTime) {}

    struct Shown {
        double percent;
        double barScale;
        std::string text;
        double bufferAlpha;
    };
    // The base update runs first so that the record holds its results. Without a buffer there are
    // no bar and text to read, so nothing is recorded.
    void update(double percent) override {
        VxPreloader::update(percent);
        if (_buffer) shown.push_back({percent, _bmpBar->scaleX(), _text->text(), _buffer->alpha()});
    }
    // A call made from a base constructor would not reach this override, so the count of one that
    // tests expect at creation depends on the call coming after construction.
    void onLoaded() override {
        ++loadedCalls;
        VxPreloader::onLoaded();
    }
    void destroy() override {
        ++destroyCalls;
        VxPreloader::destroy();
    }

    std::vector<Shown> shown;
    int loadedCalls = 0;
    int destroyCalls = 0;
};

// A 1280 x 720 stage on a manual clock, with the built-in images and the engine font
// taken from the generated pack.
class PreloaderTest : public ::testing::Test {
protected:
    // The images and the font root must be in place before a test puts a preloader on the stage,
    // because its screen is built at that moment.
    void SetUp() override {
        ASSERT_TRUE(vx::test::useBuiltInTable());
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        platform::setClock(clock);
        stage = std::make_shared<platform::Stage>(1280, 720);
    }
    void TearDown() override {
        // The stage goes first, so its children are let go while the clock, fonts and images are
        // still set up.
        stage.reset();
        platform::setClock(nullptr);
        platform::FontLibrary::reset();
        platform::EmbeddedResources::clear();
    }
    // Runs one frame without moving the clock; a test that needs time to pass advances the clock
    // beforehand.
    static void frame() { platform::Stage::broadcast(platform::Event::ENTER_FRAME); }

    // A preloader made at the current time and put on the stage.
    template <class T = RecordingPreloader>
    std::shared_ptr<T> shown(double minDisplayTime = 0) {
        auto preloader = vx::VxBasePreloader::make<T>(minDisplayTime);
        stage->addChild(preloader);
        return preloader;
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage;
};

}  // namespace preloaderTest
