/*
 * Tests how the application asks its listeners before it exits, and where messages and web
 * addresses go. ExitListeners is used directly, with lambdas that log their calls. Messages and
 * addresses pass through process-wide handlers, which the tests replace with recording ones and
 * the fixture sets back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/ExitEvent.h"
#include "platform/app/MessageBox.h"
#include "platform/app/UrlOpener.h"

using namespace platform;

TEST(AppExitListeners, EveryListenerRunsAndOneCancelKeepsTheApplication) {
    ExitListeners listeners;
    std::vector<std::string> calls;
    listeners.add("flush", [&](ExitEvent& e) { calls.push_back("flush " + std::to_string(e.code())); });
    listeners.add("veto", [&](ExitEvent& e) {
        calls.push_back("veto");
        e.cancel();
    });
    listeners.add("presence", [&](ExitEvent& e) { calls.push_back(e.cancelled() ? "presence after veto" : "?"); });
    // raise returns false if a listener cancelled. The veto does not stop the round: "presence"
    // still runs and can see that the event was cancelled.
    EXPECT_FALSE(listeners.raise(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"flush 3", "veto", "presence after veto"}));

    EXPECT_TRUE(listeners.remove("veto"));
    EXPECT_FALSE(listeners.remove("veto"));
    calls.clear();
    EXPECT_TRUE(listeners.raise(0));
    // The "?" comes from the listener finding no cancellation, so the earlier veto does not stick
    // to the next event.
    EXPECT_EQ(calls, (std::vector<std::string>{"flush 0", "?"}));
}

TEST(AppExitListeners, RegisteringAgainUnderAKeyReplacesInPlace) {
    ExitListeners listeners;
    std::string order;
    listeners.add("flush", [&](ExitEvent&) { order += "old"; });
    listeners.add("other", [&](ExitEvent&) { order += "-other"; });
    // Three more registrations under "flush" leave two listeners. The new callback takes the old
    // one's first place, hence "new-other" and not "-othernew".
    for (int visit = 0; visit < 3; ++visit) listeners.add("flush", [&](ExitEvent&) { order += "new"; });
    EXPECT_EQ(listeners.size(), 2u);
    EXPECT_TRUE(listeners.has("flush"));
    listeners.raise(0);
    EXPECT_EQ(order, "new-other");
}

TEST(AppExitListeners, AListenerMayUnregisterDuringTheEvent) {
    ExitListeners listeners;
    int later = 0;
    // The listener removes itself while raise is going through the list; "second" must still be
    // called, exactly once.
    listeners.add("first", [&](ExitEvent&) { listeners.remove("first"); });
    listeners.add("second", [&](ExitEvent&) { ++later; });
    EXPECT_TRUE(listeners.raise(0));
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(listeners.has("first"));
}

class AppMessages : public ::testing::Test {
protected:
    void TearDown() override {
        setMessageSink(nullptr);
        setUrlOpener(nullptr);
    }
};

TEST_F(AppMessages, FatalErrorAndAlertsGoToTheInstalledSink) {
    auto sink = std::make_shared<RecordingMessageSink>();
    setMessageSink(sink);
    showFatalError("Null Object Reference");
    showAlert("Vexo Engine Modcharts", "LUA COMPILE ERROR:\nline 3");
    ASSERT_EQ(sink->shown.size(), 2u);
    EXPECT_EQ(sink->shown[0].title, "Error");
    EXPECT_EQ(sink->shown[0].text, "Null Object Reference");
    EXPECT_EQ(sink->shown[1].title, "Vexo Engine Modcharts");
    EXPECT_EQ(sink->shown[1].text, "LUA COMPILE ERROR:\nline 3");
}

TEST_F(AppMessages, WithoutADisplayTheSystemSinkWritesTheText) {
    // With a display the sink would not write to the stream, so the test stops here if there is
    // one.
    ASSERT_FALSE(displayAvailable()) << "tests run with SDL_VIDEODRIVER=offscreen";
    std::ostringstream out;
    SystemMessageSink sink(out);
    sink.show("Error", "boom");
    EXPECT_EQ(out.str(), "Error: boom\n");

    std::ostringstream stream;
    StreamMessageSink(stream).show("Title", "text");
    EXPECT_EQ(stream.str(), "Title: text\n");
}

TEST_F(AppMessages, AddressesGetAWebSchemeAndUnsafeOnesAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"example.org/page", "http://example.org/page"},
        {"http://example.org", "http://example.org"},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"ftp://example.org", "http://ftp://example.org"},
        {"", "http://"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(withWebScheme(in), out) << in;

    auto recorder = std::make_shared<RecordingUrlOpener>();
    setUrlOpener(recorder);
    openURL("example.org", "_self");
    openURL("https://x.org/\n; rm -rf ~");
    // The length of 16 is needed to keep the zero byte and the "a" after it; without it the string
    // would end after 14 characters. Neither this address nor the one with a line break reaches
    // the opener.
    openURL(std::string("https://x.org/\0a", 16));
    EXPECT_EQ(recorder->opened, std::vector<std::string>{"http://example.org"});
}
