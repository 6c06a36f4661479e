/*
 * Checks how window settings are built up in layers: built-in defaults, then a config record, then
 * "--window-" arguments, each written over the same WindowAttributes. A bad value leaves the field
 * as it was and writes a line to the log stream, while an unknown name is passed over without one.
 * The tests read both the attributes and the log, because either alone would miss half of that
 * rule.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/Metadata.h"
#include "platform/app/WindowArguments.h"
#include "platform/app/WindowAttributes.h"
#include "platform/runtime/Dynamic.h"

using namespace platform;

TEST(AppWindowAttributes, DefaultsAndMetadataOfTheGame) {
    WindowAttributes a;
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 720);
    EXPECT_TRUE(a.resizable);
    EXPECT_FALSE(a.fullscreen);
    EXPECT_FALSE(a.frameRate);
    EXPECT_EQ(a.title, "Zindleroo Vexo Engine");
    EXPECT_EQ(a.context.colorDepth, 32);
    EXPECT_TRUE(a.context.depth);
    EXPECT_TRUE(a.context.stencil);
    EXPECT_FALSE(a.context.vsync);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"build", "205"},
        {"company", "bramblecat42"},
        {"file", "Vexo Engine"},
        {"name", "Zindleroo Vexo Engine"},
        {"packageName", "com.bramblecat42.tamble"},
        {"version", "0.2.7.1"},
    };
    // Compared as an ordered list, so the entries must also come out sorted by key.
    EXPECT_EQ(gameMetadata().entries(), expected);
    EXPECT_EQ(gameMetadata().get("name"), a.title);
}

TEST(AppWindowAttributes, WindowArgumentsOverrideInOrder) {
    WindowAttributes a;
    std::ostringstream log;
    // Arguments apply from left to right and the last one wins: width goes 800 then 640, x goes
    // -20 then 0x10, which is 16. The title is cut at the first "=" only, so "My Game = 2" keeps
    // its own.
    applyWindowArguments(a,
                         {"--window-width=800", "--window-fullscreen=true", "--window-title=My Game = 2",
                          "--window-vsync=1", "--window-x=-20", "--window-x=0x10", "--window-frameRate=120",
                          "--window-background=0x336699", "--other", "--window-width=640"},
                         log);
    EXPECT_EQ(a.width, 640);
    EXPECT_TRUE(a.fullscreen);
    EXPECT_EQ(a.title, "My Game = 2");
    EXPECT_TRUE(a.context.vsync);
    EXPECT_EQ(a.x, 16);
    EXPECT_EQ(a.frameRate, 120);
    EXPECT_EQ(a.context.background, 0x336699);
    EXPECT_EQ(log.str(), "");
}

TEST(AppWindowAttributes, BadWindowArgumentsKeepTheValueAndSaySo) {
    struct Case {
        const char* arg;
        const char* logPart;
    };
    const Case cases[] = {
        {"--window-width=0", "expected a whole number from 1 to 32767"},
        {"--window-width=wide", "expected a whole number"},
        {"--window-height=99999", "expected a whole number from 1 to 32767"},
        {"--window-fullscreen=maybe", "expected true or false"},
        {"--window-width", "expected --window-width=<value>"},
        {"--window-title", "expected --window-title=<value>"},
        {"--window-antialiasing=64", "from 0 to 16"},
    };
    for (const Case& c : cases) {
        // Fresh attributes for each case, so every check compares with the defaults and no case
        // can hide behind an earlier one.
        WindowAttributes a;
        std::ostringstream log;
        applyWindowArguments(a, {c.arg}, log);
        EXPECT_EQ(a.width, 1280) << c.arg;
        EXPECT_EQ(a.height, 720) << c.arg;
        EXPECT_FALSE(a.fullscreen) << c.arg;
        EXPECT_EQ(a.context.antialiasing, 0) << c.arg;
        EXPECT_EQ(a.title, "Zindleroo Vexo Engine") << c.arg;
        EXPECT_NE(log.str().find(c.logPart), std::string::npos) << c.arg << " logged: " << log.str();
        EXPECT_NE(log.str().find("ignored"), std::string::npos) << c.arg;
    }
}

TEST(AppWindowAttributes, UnknownNamesAreIgnoredQuietly) {
    WindowAttributes a;
    std::ostringstream log;
    // "--window-nothing" has no value either, but only a known name such as "--window-width" gets
    // a message for that.
    applyWindowArguments(a, {"--window-colour=red", "--window-=3", "--window-nothing"}, log);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(a.title, "Zindleroo Vexo Engine");
}

TEST(AppWindowAttributes, ConfigGoesToWindowThenContextAndTheCommandLineWins) {
    Dynamic config = Dynamic::record();
    // The record uses bare names: "width" lands on the window and "vsync" on its context.
    // "rootPath" belongs to neither, and the text given for "height" is logged and leaves 720 in
    // place.
    config.set("width", 1024);
    config.set("vsync", true);
    config.set("rootPath", std::string("assets/"));
    config.set("height", std::string("tall"));
    WindowAttributes a;
    std::ostringstream log;
    applyConfig(a, config, log);
    EXPECT_EQ(a.width, 1024);
    EXPECT_TRUE(a.context.vsync);
    EXPECT_EQ(a.height, 720);
    EXPECT_NE(log.str().find("\"height\""), std::string::npos);
    // Has to be applied after the config for the command line to win, as the later write replaces
    // the earlier one.
    applyWindowArguments(a, {"--window-width=900"}, log);
    EXPECT_EQ(a.width, 900);

    WindowAttributes untouched;
    // A Dynamic with no record in it changes nothing.
    applyConfig(untouched, Dynamic(), log);
    EXPECT_EQ(untouched.width, 1280);
}
