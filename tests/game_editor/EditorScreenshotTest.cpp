#include <SDL.h>

#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

using vx::VxKey;

// One 1280 x 720 hidden GL window for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& window() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("editor test", 1280, 720);
    return gl;
}

class EditorScreenshotTest : public EditorTest, public ::testing::WithParamInterface<const char*> {};

// The editor on one side-panel page, written into the build folder for a person to look at.
TEST_P(EditorScreenshotTest, PanelPage) {
    auto& gl = window();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    SDL_GL_MakeCurrent(gl.window, gl.context);
    auto renderer = std::make_unique<platform::GlRenderer>();
    open(packChart("tutorial"));
    editor->clearSection();
    clickWorld(cellX(0), cellY(1));
    clickWorld(cellX(5), cellY(3));
    clickWorld(cellX(2), cellY(6));
    press(VxKey::E);
    press(VxKey::E);
    clickWorld(cellX(7), cellY(10));
    const std::string page = GetParam();
    clickWidget(*editor->UI_box->getTab(page));
    ASSERT_EQ(editor->UI_box->get_selected_tab_id(), page);
    pointWorld(cellX(3), cellY(5));
    frames(5);
    renderer->render(stage);
    const auto path = fs::path(VEXO_ASSET_TREE) / ("editor-" + page + ".png");
    ASSERT_TRUE(renderer->screenshot(path.string()));
    renderer->destroy();
}

INSTANTIATE_TEST_SUITE_P(Pages, EditorScreenshotTest, ::testing::Values("Song", "Assets", "Section", "Note"));

}  // namespace
}  // namespace game::test
