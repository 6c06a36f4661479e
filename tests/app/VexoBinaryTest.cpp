/*
 * Drives the game binary through its command line and judges it from outside: by exit status,
 * output, screenshots and the store it saves. The fixture gives each test a scratch folder for its
 * key files, shots and saves, and runs within one test share state only when they are handed the
 * same save folder. The tests expect 0 from a run that ends well, 1 when the awaited screen is not
 * reached, 2 for a bad command line or key file, and 255 when no window can open.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "VexoRun.h"
#include "platform/bitmap/Png.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder per test.
class AppBinary : public ::testing::Test {
protected:
    // Returns the full path as text, ready to be an argument. The temporary stream closes at the
    // end of its statement, so the file is complete before a run reads it.
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(dir_.path() / name) << text;
        return (dir_.path() / name).string();
    }
    vx::test::TempFolder dir_{"vexo-app"};
};

}  // namespace

TEST_F(AppBinary, HeadlessRunOfHalfASecondExitsCleanly) {
    const VexoRun run = runVexo({"--headless", "--frames", "60"});
    EXPECT_EQ(run.status, 0) << run.output;
    // Every font and image of the title screen is found.
    EXPECT_EQ(run.output.find("not found"), std::string::npos) << run.output;
    // Checked apart from the status, because a run can report a missing asset and still exit with
    // 0.
    EXPECT_EQ(run.output.find("no asset"), std::string::npos) << run.output;
}

TEST_F(AppBinary, TheEngineReportsItsFirstScreen) {
    VexoRun run = runVexo({"--headless", "--frames", "10", "--until-screen", "TitleState"});
    EXPECT_EQ(run.status, 0) << run.output;
    // The same ten frames are too few to reach the main menu, so the run ends with 1 instead of 0.
    run = runVexo({"--headless", "--frames", "10", "--until-screen", "MainMenuState"});
    EXPECT_EQ(run.status, 1) << run.output;
}

TEST_F(AppBinary, ReadsTheKeyFileAndRefusesABadOne) {
    // The last event is at frame 10 and the run lasts 12, so the whole script is played.
    const auto good = file("keys.txt", "# walk\n4 down Left\n6 up Left\n8 down Return\n10 up Return\n");
    VexoRun run = runVexo({"--headless", "--frames", "12", "--keys", good});
    EXPECT_EQ(run.status, 0) << run.output;

    // The first line is good and the second is not, which lets the message be checked for the
    // right line number.
    const auto bad = file("bad.txt", "4 down Left\n6 up Lefty\n");
    run = runVexo({"--headless", "--frames", "12", "--keys", bad});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("bad.txt:2: unknown key \"Lefty\""), std::string::npos) << run.output;

    run = runVexo({"--headless", "--frames", "12", "--keys", (dir_.path() / "missing.txt").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot read the key file"), std::string::npos) << run.output;
}

TEST_F(AppBinary, UsageErrorsExitWithStatusTwoAndTheOptionSummary) {
    // In order: frames without headless, headless without frames, a frame count that is no number,
    // an unknown option, and an option lacking its value.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "3"}, {"--headless"}, {"--headless", "--frames", "x"}, {"--what"}, {"--seed"}};
    for (const auto& args : cases) {
        const VexoRun run = runVexo(args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        // rfind from position 0 can match only at the very start, so this asks whether the output
        // begins with the prefix.
        EXPECT_EQ(run.output.rfind("vexo: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find("Usage: vexo"), std::string::npos) << run.output;
    }
    // Asking for help is no error: it prints the options too, but exits with 0.
    const VexoRun help = runVexo({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot F:PATH"), std::string::npos);
}

TEST_F(AppBinary, ScreenshotShowsTheWindowSizeAndBackgroundFromTheCommandLine) {
    const auto shot = (dir_.path() / "frame4.png").string();
    const VexoRun run = runVexo({"--headless", "--frames", "6", "--window-width=64", "--window-height=48",
                                 "--window-background=0x336699", "--screenshot", "4:" + shot, "--seed", "5",
                                 "--save-dir", (dir_.path() / "saves").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto image = platform::loadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 48);
    // The engine's camera fills the whole window with its black background.
    EXPECT_EQ(image->getPixel32(40, 10), 0xFF000000u);
    // The last pixel of a 64 by 48 image, so the black is shown to reach the far corner.
    EXPECT_EQ(image->getPixel32(63, 47), 0xFF000000u);
}

// The game's first frames (the title waits a second before its intro) are wholly black:
// no cursor is drawn before the pointer has moved over the window.
TEST_F(AppBinary, TheFirstFramesAreWhollyBlackWithoutACursor) {
    const auto shot = (dir_.path() / "frame3.png").string();
    const VexoRun run = runVexo(
        {"--headless", "--frames", "5", "--screenshot", "3:" + shot, "--save-dir", (dir_.path() / "saves").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto image = platform::loadPng(shot);
    ASSERT_TRUE(image);
    int lit = 0;
    // The mask drops the alpha byte: opaque black, 0xFF000000, becomes 0 and is not counted as
    // lit.
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) lit += (image->getPixel32(x, y) & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, 0);
}

TEST_F(AppBinary, BadWindowArgumentsAreReportedAndTheRunGoesOn) {
    const VexoRun run = runVexo({"--headless", "--frames", "4", "--window-width=-5", "--window-colour=red"});
    EXPECT_EQ(run.status, 0);
    // The message has to be the first thing printed. Of the second argument, the test asks only
    // that it does not stop the run.
    EXPECT_EQ(run.output.rfind("Argument --window-width=-5: expected a whole number from 1 to 32767; ignored\n", 0), 0u)
        << run.output;
}

TEST_F(AppBinary, AWindowThatCannotOpenEndsInTheErrorMessageAndStatus255) {
    // Without --headless the game needs a real window. SDL takes its video driver by the name in
    // SDL_VIDEODRIVER, and as none has this name the start fails even on a machine with a display.
    const VexoRun run = runVexo({}, {{"SDL_VIDEODRIVER", "no-such-driver"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.output.rfind("Error: Cannot start the video system: ", 0), 0u) << run.output;
}

namespace {

// The "volume" member of the game's store in `saveDir` (the title screen binds it);
// -1 when absent.
double storedVolume(const fs::path& saveDir) {
    // If the file is missing the text stays empty, the key is not found and the result is -1, the
    // same as for a store without a volume.
    std::ifstream in(saveDir / "bramblecat42" / "tamble.sol");
    std::stringstream text;
    text << in.rdbuf();
    const std::string sol = text.str();
    const std::string key = "\"volume\":";
    const auto at = sol.find(key);
    // strtod stops at the first character that is not part of the number, so a comma or brace
    // after the value does no harm.
    return at == std::string::npos ? -1 : std::strtod(sol.c_str() + at + key.size(), nullptr);
}

}  // namespace

TEST_F(AppBinary, VolumeSetWithTheMinusKeyIsBackAfterARestart) {
    // The tray stores the volume once it has hidden, a second after the release.
    const auto keys = file("minus.txt", "4 down -\n6 up -\n");
    const auto saves = dir_.path() / "saves";
    // 160 frames leave time for the save: at 120 frames a second, the release at frame 6 plus one
    // second is frame 126.
    const std::vector<std::string> args = {"--headless", "--frames",   "160",         "--keys",
                                           keys,         "--save-dir", saves.string()};

    VexoRun run = runVexo(args);
    ASSERT_EQ(run.status, 0) << run.output;
    // One press takes 0.1 off the full volume of 1. The comparison allows a tiny error because
    // such decimals have no exact binary form.
    EXPECT_NEAR(storedVolume(saves), 0.9, 1e-9);

    run = runVexo(args);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NEAR(storedVolume(saves), 0.8, 1e-9) << "the second run started from the stored 0.9";

    // No key file this time, so nothing changes the volume and the stored value has to survive.
    run = runVexo({"--headless", "--frames", "4", "--save-dir", saves.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NEAR(storedVolume(saves), 0.8, 1e-9) << "a run without changes keeps the file";
}

TEST_F(AppBinary, PresenceStartsFromTheStoredIdAndAChatClientThatNeverAcceptsCannotHoldUpTheExit) {
    const auto saves = dir_.path() / "saves";
    // The store is written before the game starts, and its folder has to exist first, as a stream
    // does not create one.
    fs::create_directories(saves / "bramblecat42");
    std::ofstream(saves / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":{"presenceClientId":"1234567890"}})";
    // A listener whose queue of one is full: every later connection waits for an accept.
    const auto socketPath = (dir_.path() / "discord-ipc-0").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Non-blocking, so that the test's own connect below cannot hang on a listener that never
    // accepts.
    const int filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The address was zeroed and one byte is held back, so the path always ends in a zero. The
    // scratch path has to fit in sun_path, or the socket would get a shortened name.
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof(addr.sun_path) - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::listen(listener, 0);
    ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));

    // XDG_RUNTIME_DIR points the game at the folder holding the socket. Both sockets stay open
    // until the run is over: with the listener closed, a connection would be refused at once
    // instead of being left waiting.
    const VexoRun run = runVexo({"--headless", "--frames", "120", "--save-dir", saves.string()},
                                {{"XDG_RUNTIME_DIR", dir_.path().string()}}, 120);
    ::close(filler);
    ::close(listener);
    EXPECT_EQ(run.status, 0) << "killed after two minutes: " << run.output;
    EXPECT_NE(run.output.find("Discord Client started."), std::string::npos) << run.output;
}
