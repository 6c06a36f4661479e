#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/app/KeyScript.h"

using namespace platform;

TEST(AppKeyScript, ReadsStrokesInFrameOrderKeepingTheFileOrderWithinAFrame) {
    const auto script = parseKeyScript(
        "# menu walk\n"
        "\n"
        "10 down Return\r\n"
        "3 down left\n"
        "  3   up   Left  \n"
        "10 up return\n"
        "4 down Keypad 4\n"
        "5 down a\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.strokes.size(), 6u);
    const std::vector<std::tuple<int, bool, SDL_Keycode, SDL_Scancode>> expected = {
        {3, true, SDLK_LEFT, SDL_SCANCODE_LEFT},   {3, false, SDLK_LEFT, SDL_SCANCODE_LEFT},
        {4, true, SDLK_KP_4, SDL_SCANCODE_KP_4},   {5, true, SDLK_a, SDL_SCANCODE_A},
        {10, true, SDLK_RETURN, SDL_SCANCODE_RETURN}, {10, false, SDLK_RETURN, SDL_SCANCODE_RETURN},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const KeyStroke& s = script.strokes[i];
        EXPECT_EQ(std::make_tuple(s.frame, s.down, s.key, s.scancode), expected[i]) << "stroke " << i;
    }
}

TEST(AppKeyScript, ABadLineIsNamedAndNothingIsKept) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 down Left\n0 down Left\n", "keys:2: expected a frame number from 1, got \"0\""},
        {"x down Left\n", "keys:1: expected a frame number from 1, got \"x\""},
        {"2.5 down Left\n", "keys:1: expected a frame number from 1, got \"2.5\""},
        {"99999999999 down Left\n", "keys:1: expected a frame number from 1, got \"99999999999\""},
        {"1 press Left\n", "keys:1: expected down or up, got \"press\""},
        {"1 down\n", "keys:1: missing key name"},
        {"# c\n1 down NoSuchKey\n", "keys:2: unknown key \"NoSuchKey\""},
    };
    for (const Case& c : cases) {
        const auto script = parseKeyScript(c.text);
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.strokes.empty()) << c.text;
    }
}

TEST(AppKeyScript, LoadsAFileAndReportsAMissingOne) {
    const auto path = std::filesystem::temp_directory_path() / "vexo-keyscript-test.txt";
    std::ofstream(path) << "2 down Space\n";
    const auto script = loadKeyScript(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.strokes.size(), 1u);
    EXPECT_EQ(script.strokes[0].key, SDLK_SPACE);

    const auto missing = loadKeyScript(path.string());
    EXPECT_NE(missing.error.find("cannot read the key file"), std::string::npos);
}

TEST(AppKeyScript, StrokesBecomeSdlKeyEvents) {
    const KeyStroke stroke{7, false, SDLK_UP, SDL_SCANCODE_UP};
    const SDL_Event e = keyEventFor(stroke, 42);
    EXPECT_EQ(e.type, SDL_KEYUP);
    EXPECT_EQ(e.key.windowID, 42u);
    EXPECT_EQ(e.key.state, SDL_RELEASED);
    EXPECT_EQ(e.key.keysym.sym, SDLK_UP);
    EXPECT_EQ(e.key.keysym.scancode, SDL_SCANCODE_UP);
    EXPECT_EQ(e.key.repeat, 0);
}
