// The test layout that uses every node kind: the widget tree it builds, every widget's
// rectangle, its modes, and a screenshot of it drawn on GL.
#include <filesystem>

#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

using vx::VxUI;

// Builds one layout from XML files on disk and checks the result three ways: the widget tree with
// its rectangles, the effect of mode switches, and the pixels of a drawn frame. SetUp fills the
// test's own asset root first and creates `ui` last, because building the layout reads those
// files. `owner` from the base class records the events and requests sent during that build.
// GoogleTest makes a new fixture for each test, so a mode or tab changed in one does not reach the
// next.
class UILayoutFixture : public UILayoutTest {
protected:
    void SetUp() override {
        UILayoutTest::SetUp();
        const char* fixtureDir = std::getenv("VEXO_FIXTURES");
        // Skipping in SetUp also skips the test body, so no test runs with `ui` still null.
        if (!fixtureDir) GTEST_SKIP() << "VEXO_FIXTURES is not set";
        const std::filesystem::path fixtures = std::filesystem::path(fixtureDir) / "ui";
        // copy_file does not create parent folders, so this has to come before the loop.
        std::filesystem::create_directories(root() / "assets/xml");
        for (const char* name : {"every_widget.xml", "every_widget_lib.xml", "every_widget_part.xml"})
            std::filesystem::copy_file(fixtures / name, root() / "assets/xml" / name);
        // Without the recursive option, copy would take the files directly in the folder and leave
        // out its subfolders.
        std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/assets/fonts", root() / "assets/fonts",
                              std::filesystem::copy_options::recursive);
        ui = vx::VxSprite::create<VxUI>(vx::U::xml("every_widget"), owner);
    }
    template <class T>
    bool is(const std::string& id) const {
        // A missing id gives a null pointer, and casting null gives null, so this is false both
        // for an absent widget and for one of another type.
        return std::dynamic_pointer_cast<T>(ui->getAsset(id)) != nullptr;
    }
    std::shared_ptr<VxUI> ui;
};

TEST_F(UILayoutFixture, BuildsEveryWidgetWhereTheLayoutSays) {
    // Some numbers follow from others: "underline" runs from red's right edge, 20+60 = 80, to
    // blue's left edge at 260, so it is 180 wide. "middle" sits at (640-6)/2 = 317 and (480-6)/2 =
    // 237, and "slot_fill" at 520+(60-50)/2 = 525 and 276+(40-30)/2 = 281.
    const std::pair<const char*, const char*> rects[] = {
        {"screen", "0,0,640,480"},       {"bg", "0,0,640,480"},          {"header", "0,0,640,40"},
        {"footer_box", "0,450,640,30"},  {"injected", "600,240,12,12"},   {"red", "20,50,60,40"},
        {"green", "140,50,60,40"},       {"blue", "260,50,60,40"},       {"underline", "80,94,180,2"},
        {"tail", "140,98,60,4"},         {"c1", "20,110,120,46"},        {"c2", "20,162,120,46"},
        {"c3", "20,214,120,46"},         {"panel", "340,50,280,150"},    {"badge", "475,165,20,20"},
        {"progress", "20,280,200,16"},   {"frame", "240,276,60,40"},     {"checker", "320,276,40,40"},
        {"slot", "520,276,60,40"},       {"slot_fill", "525,281,50,30"}, {"btn_ok", "360,426,100,24"},
        {"btn_cancel", "520,426,100,24"}, {"toggle", "360,330,100,24"},  {"corner_tl", "0,40,8,8"},
        {"corner_tr", "632,40,8,8"},     {"corner_bl", "0,442,8,8"},     {"corner_br", "632,442,8,8"},
        {"middle", "317,237,6,6"},       {"dark_only", "620,460,6,6"},   {"four_three", "300,463,40,4"},
    };
    // rect() answers "(none)" for a null widget, so a missing id shows up as a mismatch and the
    // loop goes on to the rest.
    for (const auto& [id, expected] : rects) EXPECT_EQ(rect(ui->getAsset(id)), expected) << id;

    // Widgets whose size is their own: only where they are.
    const std::pair<const char*, std::pair<double, double>> places[] = {
        {"check", {160, 110}}, {"radios", {160, 140}}, {"panel_label", {350, 58}}, {"name", {350, 86}},
        {"speed", {350, 120}}, {"difficulty", {490, 86}}, {"rule", {400, 290}},    {"tabs", {20, 330}},
        {"inner", {540, 330}},
    };
    for (const auto& [id, xy] : places) {
        auto w = ui->getAsset(id);
        // The next lines dereference `w`, so a missing widget has to end the test here.
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->x, xy.first) << id;
        EXPECT_EQ(w->y, xy.second) << id;
    }

    EXPECT_TRUE(is<vx::VxUIText>("title"));
    EXPECT_TRUE(is<vx::VxUICheckBox>("check"));
    EXPECT_TRUE(is<vx::VxUIRadioGroup>("radios"));
    EXPECT_TRUE(is<vx::VxUIInputText>("name"));
    EXPECT_TRUE(is<vx::VxUINumericStepper>("speed"));
    EXPECT_TRUE(is<vx::VxUIDropDownMenu>("difficulty"));
    EXPECT_TRUE(is<vx::VxUITabMenu>("tabs"));
    EXPECT_TRUE(is<vx::VxUIBar>("progress"));
    EXPECT_TRUE(is<vx::VxUILine>("rule"));
    EXPECT_TRUE(is<vx::VxUIRegion>("slot"));
    EXPECT_TRUE(is<vx::VxUITileTest>("checker"));
    EXPECT_TRUE(is<vx::VxUIButton>("btn_ok"));
    EXPECT_TRUE(std::dynamic_pointer_cast<vx::VxUIButton>(ui->getAsset("toggle"))->has_toggle);
    EXPECT_EQ(std::dynamic_pointer_cast<vx::VxUIButton>(ui->getAsset("btn_ok"))->params.at(0).asString(), "ok");

    auto inner = std::dynamic_pointer_cast<VxUI>(ui->getAsset("inner"));
    ASSERT_NE(inner, nullptr);
    // The parent layout places "inner" at 540,330, so a dot at 545,335 shows that a nested
    // widget's x and y are screen positions, not offsets within its layout.
    EXPECT_EQ(rect(inner->getAsset("inner_dot")), "545,335,10,10");
    EXPECT_EQ(inner->getVariable("theme"), "dark") << "read through the parent";
    EXPECT_TRUE(ui->getAssetGroup("middle"));
    EXPECT_EQ(ui->getAssetsWithTag("row")->size(), 3u);

    // "light_only" must not exist at all, unlike "secret" below, which is built but hidden.
    EXPECT_FALSE(ui->hasAsset("light_only"));
    EXPECT_FALSE(ui->failed);
    EXPECT_EQ(ui->pointY(), 2);
    EXPECT_EQ(ui->get_currMode(), "normal");
    EXPECT_FALSE(ui->getAsset("secret")->visible);
    // The whole list is compared, so order and repeats count. `answer` is unset here, so each
    // request gets an empty Dynamic.
    EXPECT_EQ(owner->requests, (std::vector<std::string>{"ui_get:screen_override", "ui_get:point_size",
                                                         "ui_get:variable", "ui_get:gauge", "ui_get:cursor"}))
        << "setup nodes left in the document are offered too";
    EXPECT_EQ(owner->events, (std::vector<std::string>{"finish_load", "finish_load"}))
        << "the child layout's, then the root's";
}

TEST_F(UILayoutFixture, ModesShowHideAndPlaceWidgets) {
    ui->setMode("compact");
    EXPECT_FALSE(ui->getAsset("footer_box")->visible);
    EXPECT_FALSE(ui->getAsset("tabs")->visible);
    // The badge stands at y 165 in normal mode, so 155 comes from the compact mode.
    EXPECT_EQ(ui->getAsset("badge")->y, 155);
    ui->setMode("normal");
    EXPECT_TRUE(ui->getAsset("footer_box")->visible);
}

TEST_F(UILayoutFixture, ScreenshotOfEveryWidget) {
    LayoutScreenshot screenshot;
    // Without a context the constructor leaves the renderer null, and take() would dereference it.
    if (!screenshot.ok()) GTEST_SKIP() << "no GL 3.3 context";
    std::dynamic_pointer_cast<vx::VxUITabMenu>(ui->getAsset("tabs"))->set_selected_tab_id("audio");
    // take() draws but never updates, so the layout is stepped here first, for 3/60 = 0.05 s.
    for (int i = 0; i < 3; ++i) ui->update(1.0 / 60);

    auto shot = screenshot.take({ui}, "layout-every-widget.png");
    // take() returns null when the PNG cannot be written, and near() below dereferences the shot.
    ASSERT_TRUE(shot);
    auto near = [&](int x, int y, uint32_t rgb) { return LayoutScreenshot::near(*shot, x, y, rgb); };
    // The probes lie at or near the middle of rectangles checked in the first test, such as
    // 20+60/2 = 50 and 50+40/2 = 70 for red.
    EXPECT_TRUE(near(50, 70, 0xD04040)) << "red";
    EXPECT_TRUE(near(170, 70, 0x40D040)) << "green";
    EXPECT_TRUE(near(290, 70, 0x4040D0)) << "blue";
    EXPECT_TRUE(near(485, 175, 0xFFC000)) << "the badge";
    EXPECT_TRUE(near(320, 240, 0xFF00FF)) << "the middle mark";
    EXPECT_TRUE(near(550, 340, 0xFFFF00)) << "the child layout's dot";
    EXPECT_TRUE(near(550, 295, 0x805020)) << "centred in the slot";
    // At x 5 this point lies left of the columns of widgets that start at x 20, so the background
    // shows.
    EXPECT_TRUE(near(5, 300, 0x203040)) << "the background";
}

}  // namespace
