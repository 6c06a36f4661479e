// Every widget drawn by the GL renderer with the asset pack's skins; the frame is written
// as widgets.png into $VEXO_SHOT_DIR when that is set.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/display/Stage.h"
#include "platform/geom/Matrix.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/platform_gl/GlTestContext.h"

namespace {

using vx::VxG;
// The window, the game, the stage and the screenshot share this size. The pixel probes at the end
// of the test, (50, 20) and (60, 226), have to lie within it.
constexpr int kW = 480, kH = 320;

// One hidden window of the screenshot's size for the whole run.
struct ShotContext {
    // A window or context that could not be opened shows up as a null `gl.context` with the reason
    // in `gl.error`. `SetUp` checks this before it touches GL.
    platform::OffscreenContext gl = platform::openOffscreenContext("widgets", kW, kH);
    // The static is built on the first call. `SetUp` looks for the asset pack before calling this,
    // so a run without the pack opens no window.
    static ShotContext& instance() {
        static ShotContext shared;
        return shared;
    }
};

// Puts the engine's global state, the asset folder and a GL renderer in place around each test. A
// test builds widgets, hands them to `keep`, then calls `shoot` once to get the finished frame.
class WidgetShotTest : public ::testing::Test {
protected:
    // A skip returns from here at once and the test body does not run, but gtest still calls
    // `TearDown`. That has to work with `renderer` still null and the engine not set up.
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(VEXO_PACK_DIR) / "vx/vx-ui/img/button.png"))
            GTEST_SKIP() << "no asset pack built";
        auto& ctx = ShotContext::instance();
        if (!ctx.gl.context) GTEST_SKIP() << "no GL 3.3 context: " << ctx.gl.error;
        // GL calls go to the context that is current on the thread, so the shared one is bound
        // before the renderer is built.
        SDL_GL_MakeCurrent(ctx.gl.window, ctx.gl.context);
        renderer = std::make_unique<platform::GlRenderer>();
        // Engine state is global and outlives a single test. The resets come first, and the values
        // below are assigned after them so that they are not wiped again.
        VxG::resetForTests();
        vx::VxUI9SliceSprite::resetCachesForTests();
        platform::Assets::reset();
        platform::Assets::setBaseFolder(VEXO_PACK_DIR);
        VxG::renderTile = true;
        VxG::renderBlit = false;
        // With the game as large as the window and a zoom of 1, a widget's coordinates are also
        // its pixel position in the screenshot. The probes at the end depend on this.
        VxG::initialWidth = VxG::width = kW;
        VxG::initialHeight = VxG::height = kH;
        VxG::initialZoom = 1;
        VxG::scaleMode->onMeasure(kW, kH);
        // Comes after the sizes and zoom, so that the camera `shoot` takes from `VxG::camera` is
        // set up with those values in place.
        VxG::cameras->reset();
    }
    // Lets go of the widgets first, then the renderer, then the caches and assets the widgets drew
    // from.
    void TearDown() override {
        sprites.clear();
        renderer.reset();
        VxG::resetForTests();
        vx::VxUI9SliceSprite::resetCachesForTests();
        vx::BitmapCache::instance().reset();
        platform::Assets::reset();
    }
    // Stores the widget under its base type for `shoot` and returns it under its own type, so the
    // caller can go on configuring it. The order of the `keep` calls is the order of drawing, so a
    // background must be kept before what sits on it.
    template <class W>
    std::shared_ptr<W> keep(std::shared_ptr<W> w) {
        sprites.push_back(w);
        return w;
    }
    // Runs one frame by hand: update, draw into the camera between `lock` and `unlock`, then let
    // the GL renderer draw the stage and read the result back. The return value may be null when
    // the capture fails, so the caller checks it.
    std::shared_ptr<platform::BitmapData> shoot() {
        auto camera = VxG::camera;
        // The test's probes compare against this colour without its alpha, 0x2A3040. The two
        // places must change together.
        camera->bgColor = 0xFF2A3040;
        // The renderer is given the stage, so the camera's output appears in the frame through
        // this child.
        stage->addChild(camera->flashSprite);
        // An elapsed time of 0 lets the widgets settle their state without moving time forward.
        for (auto& s : sprites) s->update(0);
        VxG::cameras->lock();
        for (auto& s : sprites) s->draw();
        VxG::cameras->render();
        VxG::cameras->unlock();
        renderer->render(*stage);
        auto shot = renderer->capture();
        if (const char* dir = std::getenv("VEXO_SHOT_DIR"); dir && shot) {
            // Also at twice the size, for a close look at edges and text.
            auto large = platform::BitmapData::create(kW * 2, kH * 2, false, 0);
            // The matrix takes the 480 x 320 frame to the 960 x 640 of `large`.
            platform::Matrix twice;
            twice.scale(2, 2);
            large->draw(*shot, &twice);
            write(*shot, std::filesystem::path(dir) / "widgets.png");
            write(*large, std::filesystem::path(dir) / "widgets_2x.png");
        }
        return shot;
    }

    // Binary mode matters: in text mode some platforms rewrite newline bytes, which would corrupt
    // the PNG.
    static void write(const platform::BitmapData& bitmap, const std::filesystem::path& path) {
        auto png = platform::encodePng(bitmap);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    // Null until `SetUp` has passed both of its skips.
    std::unique_ptr<platform::GlRenderer> renderer;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(kW, kH);
    std::vector<std::shared_ptr<vx::VxSprite>> sprites;
};

// The two probes at the end catch a widget that drew nothing. The other widgets are there to be
// looked at in the written image.
TEST_F(WidgetShotTest, EveryWidgetDrawsItsSkin) {
    using namespace vx;
    // Each tab is a record whose name and label are the same text. "Note" is used again below as
    // the page's name and as the id passed to `showTabId`.
    auto tabs = platform::Dynamic::array();
    for (const char* n : {"Song", "Note", "Section"}) {
        auto d = platform::Dynamic::record();
        d.set("name", n);
        d.set("label", n);
        tabs.arrayRef()->push_back(d);
    }
    auto menu = keep(VxSprite::create<VxUITabMenu>(nullptr, std::vector<VxUITabMenu::Tab>{}, tabs));
    menu->resize(220, 150);
    menu->set_x(250);
    menu->set_y(10);
    auto pageGroup = VxSprite::create<VxUIGroup>();
    pageGroup->name = "Note";
    auto caption = VxSprite::create<VxUIText>(10, 10, 150, std::string("Page of the Note tab"));
    pageGroup->add(caption);
    menu->addGroup(pageGroup);
    menu->showTabId("Note");
    // Added to the page after its tab was selected. Neither this box nor the caption goes through
    // `keep`: they belong to the page, and the menu draws them.
    auto inPage = VxSprite::create<VxUICheckBox>(10, 40, VxUICheckBox::Image{}, VxUICheckBox::Image{},
                                                 std::string("Inside the page"));
    pageGroup->add(inPage);

    keep(VxSprite::create<VxUIButton>(10, 10, std::string("Button")));
    auto toggle = keep(VxSprite::create<VxUIButton>(100, 10, std::string("Toggled"), nullptr, false));
    toggle->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, true);
    toggle->resize(80, 20);
    toggle->set_toggled(true);
    auto big = keep(VxSprite::create<VxUIButton>(190, 10, std::string("Wide")));
    big->resize(50, 30);

    auto on = keep(
        VxSprite::create<VxUICheckBox>(10, 45, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("Checked")));
    on->set_checked(true);
    keep(
        VxSprite::create<VxUICheckBox>(10, 65, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("Unchecked")));
    auto radios = keep(VxSprite::create<VxUIRadioGroup>(120, 45, std::vector<std::string>{"a", "b", "c"},
                                                        std::vector<std::string>{"Easy", "Normal", "Hard"}));
    // Indices start at 0, so this selects "Normal".
    radios->set_selectedIndex(1);

    auto input = keep(VxSprite::create<VxUIInputText>(10, 130, 100, std::string("Type here")));
    input->set_hasFocus(true);
    keep(VxSprite::create<VxUINumericStepper>(10, 155, 0.5, 2.5, 0, 10, 1));

    auto drop = keep(VxSprite::create<VxUIDropDownMenu>(
        10, 180, VxUIDropDownMenu::makeStrIdLabelArray({"Girlfriend", "Stage", "Notes"})));
    // Opened so that its entries are in the frame; the second probe looks for them.
    drop->showList(true);

    auto bar = keep(VxSprite::create<VxUIBar>(150, 140, std::nullopt, 80, 10));
    auto style = platform::Dynamic::record();
    // The literal does not fit a signed int. The cast keeps the 32 bits, so the opaque ARGB colour
    // is stored as a negative number.
    style.set("borderColor", platform::Dynamic(int(0xFFFFFFFF)));
    style.set("filledColor", platform::Dynamic(int(0xFF33CC33)));
    style.set("filledImgSrc", "");
    bar->set_style(style);
    bar->set_value(60);
    keep(VxSprite::create<VxUILine>(150, 160, LineAxis::HORIZONTAL, 80, 2, 0xFFFFCC00));
    keep(VxSprite::create<VxUITileTest>(150, 170, 8, 8, 5, 3, 0xFF808080, 0xFFC4C4C4));
    keep(VxSprite::create<VxUI9SliceSprite>(150, 200, std::nullopt, platform::Rectangle{0, 0, 80, 40}));

    // The list's "more" labels are dark: it sits on a light panel, as in a layout.
    keep(VxSprite::create<VxUI9SliceSprite>(245, 164, std::nullopt, platform::Rectangle{0, 0, 150, 130}));
    std::vector<VxUIList::Member> items;
    for (const char* label : {"One", "Two", "Three", "Four", "Five"})
        items.push_back(VxSprite::create<VxUIButton>(0, 0, std::string(label)));
    auto list = keep(VxSprite::create<VxUIList>(250, 190, items, 0, 70, "<X> more...", VxUIList::STACK_VERTICAL, 2));
    // Moves the list off its first entry, so that there are entries before the visible part as
    // well.
    list->set_scrollIndex(1);

    auto shot = shoot();
    ASSERT_TRUE(shot);
    using platform::test::rgbNear;
    // The button starts at (10, 10), so this point is 40 pixels across and 10 down on its face.
    // The check asks for something other than the background, not for a certain colour.
    EXPECT_FALSE(rgbNear(shot->getPixel32(50, 20), 0x2A3040, 8)) << "the button face";
    // The menu starts at y 180; this point is 46 pixels lower, where the background would show if
    // the list were closed.
    EXPECT_FALSE(rgbNear(shot->getPixel32(60, 226), 0x2A3040, 8)) << "the open drop-down list";
}

}  // namespace
