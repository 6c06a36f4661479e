/*
 * Feeds text scripts of timed key and mouse strokes to parseKeyScript and loadKeyScript, then
 * turns the parsed strokes into SDL events through a ScriptedKeyboard. The parsing tests compare
 * frame, direction, key and scancode; a refused script must carry an error and no strokes. The
 * event tests pass strokes in order through one keyboard object, because held modifiers and the
 * pointer position build up from one stroke to the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/app/KeyScript.h"
#include "platform/app/ScriptedKeyboard.h"
#include "tests/support/TempFolder.h"

using namespace platform;

// The text mixes what the parser must accept: a comment, a blank line, a CRLF ending, extra
// spaces, names in either case and a name with a space in it. Lines at frames 10, 3, 3, 10, 4, 5
// must come out as 3, 3, 4, 5, 10, 10. Ordering has to be stable, or the release in frame 3 could
// land before its press.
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
        {3, true, SDLK_LEFT, SDL_SCANCODE_LEFT},      {3, false, SDLK_LEFT, SDL_SCANCODE_LEFT},
        {4, true, SDLK_KP_4, SDL_SCANCODE_KP_4},      {5, true, SDLK_a, SDL_SCANCODE_A},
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
    const vx::test::TempFolder temp("vexo-keyscript");
    const auto path = temp.path() / "keys.txt";
    std::ofstream(path) << "2 down Space\n";
    const auto script = loadKeyScript(path.string());
    // Removed before the assertions, since a failed ASSERT leaves the test at once; the same path
    // then serves as the missing file further down.
    std::filesystem::remove(path);
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.strokes.size(), 1u);
    EXPECT_EQ(script.strokes[0].key, SDLK_SPACE);

    // A missing file and a folder are refused, each with its reason.
    const auto missing = loadKeyScript(path.string());
    EXPECT_NE(missing.error.find("cannot read the key file"), std::string::npos);
    // On Linux a stream can open a folder and fail only when it reads, so without a check of its
    // own a folder would pass for an empty script.
    const auto folder = loadKeyScript(temp.path().string());
    EXPECT_NE(folder.error.find("cannot read the key file"), std::string::npos) << "a folder reads as no strokes";
    EXPECT_NE(folder.error.find("directory"), std::string::npos) << folder.error;
}

// A modifier's own event already shows its effect: pressing Left Shift carries KMOD_LSHIFT,
// releasing it no longer does. With Right Ctrl pressed in frame 3 both bits are set, and the Shift
// release in frame 4 leaves only KMOD_RCTRL. Shift changes the modifier field alone, so A stays
// SDLK_a.
TEST(AppKeyScript, StrokesBecomeSdlKeyEventsWithTheHeldModifiers) {
    const auto script = parseKeyScript(
        "1 down Up\n1 down Left Shift\n2 down A\n3 down Right Ctrl\n"
        "4 up Left Shift\n5 up A\n5 up Right Ctrl\n");
    ASSERT_TRUE(script.ok()) << script.error;
    const std::vector<std::tuple<Uint32, SDL_Keycode, Uint16>> expected = {
        {SDL_KEYDOWN, SDLK_UP, KMOD_NONE},    {SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT},
        {SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT},   {SDL_KEYDOWN, SDLK_RCTRL, KMOD_LSHIFT | KMOD_RCTRL},
        {SDL_KEYUP, SDLK_LSHIFT, KMOD_RCTRL}, {SDL_KEYUP, SDLK_a, KMOD_RCTRL},
        {SDL_KEYUP, SDLK_RCTRL, KMOD_NONE},
    };
    ScriptedKeyboard keyboard;
    ASSERT_EQ(script.strokes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const SDL_Event e = keyboard.event(script.strokes[i], 42);
        EXPECT_EQ(std::make_tuple(e.type, e.key.keysym.sym, e.key.keysym.mod), expected[i]) << "stroke " << i;
        EXPECT_EQ(e.key.windowID, 42u);
        EXPECT_EQ(e.key.state, e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED);
        EXPECT_EQ(e.key.keysym.scancode, script.strokes[i].scancode);
    }
}

// Button lines have no coordinates and take those of the latest move: the press lands at 100,200
// and the release, after the second move, at 150,180.
TEST(AppKeyScript, MouseLinesMoveThePointerAndPressTheLeftButtonWhereItIs) {
    const auto script = parseKeyScript("1 move 100 200\n2 down Mouse\n3 move 150 180\n4 up Mouse\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ScriptedKeyboard input;
    const std::vector<std::tuple<Uint32, int, int>> expected = {{SDL_MOUSEMOTION, 100, 200},
                                                                {SDL_MOUSEBUTTONDOWN, 100, 200},
                                                                {SDL_MOUSEMOTION, 150, 180},
                                                                {SDL_MOUSEBUTTONUP, 150, 180}};
    ASSERT_EQ(script.strokes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const SDL_Event e = input.event(script.strokes[i], 7);
        // SDL_Event is a union, so the position is read from the member that matches the event
        // type.
        const bool motion = e.type == SDL_MOUSEMOTION;
        EXPECT_EQ(std::make_tuple(e.type, motion ? e.motion.x : e.button.x, motion ? e.motion.y : e.button.y),
                  expected[i])
            << "stroke " << i;
        if (!motion) {
            EXPECT_EQ(e.button.button, SDL_BUTTON_LEFT);
        }
    }

    // One coordinate too few, one that is not a number, and one too many all give the same
    // message.
    for (const char* bad : {"1 move 10\n", "1 move 10 x\n", "1 move 1 2 3\n"}) {
        const auto wrong = parseKeyScript(bad);
        EXPECT_EQ(wrong.error, "keys:1: expected move <x> <y> in whole pixels") << bad;
    }
}
