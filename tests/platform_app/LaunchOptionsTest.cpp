/*
 * Passes argument lists to parseLaunchOptions and checks either the options it fills in or the
 * reason it refuses them. Most of the rules concern combinations: harness options need a headless
 * run, and a headless run needs an end. The last test carries parsed options on through
 * applyLaunchSettings into the storage root and the harness hooks, which outlive the call and have
 * to be put back.
 */
#include <gtest/gtest.h>

#include "platform/app/HarnessHooks.h"
#include "platform/app/LaunchOptions.h"
#include "platform/store/StorageRoot.h"

using platform::parseLaunchOptions;

TEST(AppLaunchOptions, AcceptsHarnessOptionsInBothSpellings) {
    // Values come both as the next argument and after "=". A screenshot value splits into frame
    // and path, so "30:dir/b c.png" gives frame 30 and a path that keeps its slash and space.
    // Frame 30 is also the last one of this run, which makes it the highest frame a screenshot may
    // name here.
    auto p = parseLaunchOptions({"--headless", "--frames", "30", "--until-screen=TitleState", "--keys", "k.txt",
                                 "--screenshot", "3:a.png", "--screenshot=30:dir/b c.png", "--save-dir", "/tmp/s",
                                 "--seed=-7", "--memory-log", "m.log", "--text-log=t.log", "--frame-log", "f.log",
                                 "--render-every-frame", "--window-width=800"});
    ASSERT_TRUE(p.ok()) << p.error;
    const auto& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.untilScreen, "TitleState");
    EXPECT_EQ(o.keysFile, "k.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 3);
    EXPECT_EQ(o.screenshots[0].path, "a.png");
    EXPECT_EQ(o.screenshots[1].frame, 30);
    EXPECT_EQ(o.screenshots[1].path, "dir/b c.png");
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.memoryLog, "m.log");
    EXPECT_EQ(o.textLog, "t.log");
    EXPECT_EQ(o.frameLog, "f.log");
    EXPECT_TRUE(o.renderEveryFrame);
    // Window arguments are handed on as whole strings, prefix included, in a list of their own.
    EXPECT_EQ(o.windowArguments, std::vector<std::string>{"--window-width=800"});
}

TEST(AppLaunchOptions, NoArgumentsIsAWindowedRun) {
    auto p = parseLaunchOptions({});
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p.options.headless);
    // Frames and seed can be unset, which keeps "not given" apart from a given number such as seed
    // 0.
    EXPECT_FALSE(p.options.frames);
    EXPECT_FALSE(p.options.seed);
    EXPECT_FALSE(p.options.renderEveryFrame);
}

TEST(AppLaunchOptions, HelpSkipsTheOtherChecks) {
    // "--frames" without "--headless" is an error in the table below, yet with "--help" present
    // the same line is accepted.
    auto p = parseLaunchOptions({"--frames", "3", "--help"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.help);
}

TEST(AppLaunchOptions, RefusesBadCommandLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
    // Each case holds only a part of the message, enough to tell which rule refused it. The
    // numeric ones sit on the edges: frame 0 is just below the range, and seed 2147483648 is one
    // above the largest 32-bit int. An empty value counts as a missing one, whether written as
    // "--frames=" or passed as an empty argument.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--headless"}, "needs --frames N or --until-screen NAME"},
        {{"--frames", "10"}, "need --headless"},
        {{"--memory-log", "m.log"}, "need --headless"},
        {{"--text-log", "t.log"}, "need --headless"},
        {{"--frame-log", "f.log"}, "need --headless"},
        {{"--render-every-frame"}, "need --headless"},
        {{"--headless", "--frames", "1", "--render-every-frame=1"}, "--render-every-frame takes no value"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames="}, "--frames needs a value"},
        {{"--headless", "--frames", "0"}, "from 1 to"},
        {{"--headless", "--frames", "-3"}, "from 1 to"},
        {{"--headless", "--frames", "12x"}, "not \"12x\""},
        {{"--headless", "--frames", "99999999999"}, "from 1 to"},
        {{"--headless", "--frames", "5", "--screenshot", "6:a.png"}, "lies after the last frame (5)"},
        {{"--headless", "--frames", "5", "--screenshot", "a.png"}, "FRAME:PATH"},
        {{"--headless", "--frames", "5", "--screenshot", "0:a.png"}, "FRAME:PATH"},
        {{"--headless", "--frames", "5", "--screenshot", "2:"}, "FRAME:PATH"},
        {{"--seed", "2147483648"}, "--seed expects a whole number from -2147483648 to 2147483647"},
        {{"--seed", "1.5"}, "--seed expects"},
        {{"--headless=yes", "--frames", "1"}, "--headless takes no value"},
        {{"--save-dir", ""}, "--save-dir needs a value"},
    };
    for (const Case& c : cases) {
        auto p = parseLaunchOptions(c.args);
        EXPECT_FALSE(p.ok()) << testing::PrintToString(c.args);
        EXPECT_NE(p.error.find(c.errorPart), std::string::npos)
            << testing::PrintToString(c.args) << " gave: " << p.error;
    }
}

TEST(AppLaunchOptions, UntilScreenAloneBoundsAHeadlessRun) {
    // With no frame count there is no last frame to compare with, so a screenshot at frame 500 is
    // accepted.
    auto p = parseLaunchOptions({"--headless", "--until-screen", "PlayState", "--screenshot", "500:x.png"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.options.frames);
}

TEST(AppLaunchOptions, SettingsReachTheStoreFolderAndTheSeedHook) {
    auto p = parseLaunchOptions({"--save-dir", "/tmp/vexo-saves", "--seed", "1234"});
    ASSERT_TRUE(p.ok()) << p.error;
    platform::applyLaunchSettings(p.options);
    EXPECT_EQ(platform::storageRoot(), std::filesystem::path("/tmp/vexo-saves"));
    EXPECT_EQ(platform::harnessHooks().seed, 1234);

    platform::applyLaunchSettings(parseLaunchOptions({}).options);  // nothing given: nothing changes
    EXPECT_EQ(platform::storageRoot(), std::filesystem::path("/tmp/vexo-saves"));
    EXPECT_EQ(platform::harnessHooks().seed, 1234);

    // Storage root and hooks are shared by the whole process, and later tests in the same run
    // would otherwise see this folder and seed.
    platform::setStorageRoot({});
    platform::resetHarnessHooks();
}
