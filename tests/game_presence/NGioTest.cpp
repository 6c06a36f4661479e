/*
 * Checks the online-service wrapper against a fake kit that records requests as strings and runs
 * the login handler at once. A session therefore goes through creation, key, login, medals and
 * boards inside its constructor, and a test can inspect `calls` and `traces` right after it
 * without waiting. The wrapper's state is static, so the fixture resets it around each test and
 * installs a new kit after the reset. Many tests clear `calls` after login to look only at what
 * follows.
 */
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/save/VxSave.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "platform/runtime/Json.h"
#include "platform/store/SharedObject.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/presence/NGio.h"
#include "sourceQRV/scoring/Highscore.h"
#include "tests/support/GameStatics.h"

namespace game {
namespace {

// A kit that records what the wrapper asks and answers login at once.
class FakeKit : public OnlineKit {
public:
    // The session is added only when one is given: "create app old" with it, "create app" without.
    void create(const std::string& appId, const std::optional<std::string>& session) override {
        calls.push_back("create " + appId + (session ? " " + *session : ""));
    }
    void setVerbose(bool v) override { verbose = v; }
    void initEncryption(const std::string& key) override { calls.push_back("key " + key); }
    bool attemptingLogin() const override { return attempting; }
    // Login through the signal, used when a login is already under way. `loginBy` notes which of
    // the two ways the wrapper chose.
    void onLoginOnce(Handler h) override {
        loginBy = "login signal";
        h();
    }
    void requestLogin(Handler h) override {
        loginBy = "login request";
        h();
    }
    std::string userName() const override { return "pico"; }
    std::string sessionId() const override { return "SESSION-SECRET"; }
    // Records the request but does not call the handler, so nothing in these tests may depend on
    // medals having arrived.
    void requestMedals(Handler) override { calls.push_back("medals"); }
    void requestScoreBoards(Handler h) override {
        calls.push_back("boards");
        h();
    }
    // Boards 1 and 3 share a name, so one score for "tutorial" is posted twice; board 4 has no
    // name and is matched by a score without one.
    std::vector<OnlineScoreBoard> scoreBoards() const override {
        return {{1, "tutorial"}, {2, "bopeebo"}, {3, "tutorial"}, {4, std::nullopt}};
    }
    void postScore(int board, int score, const std::string& tag) override {
        calls.push_back("post " + std::to_string(board) + " " + std::to_string(score) + " " + tag);
    }
    // Has three answers: locked for 1, unlocked for 2, and no such medal for any other id.
    std::optional<bool> medalUnlocked(int id) const override {
        if (id == 1) return false;
        if (id == 2) return true;
        return std::nullopt;
    }
    void sendUnlock(int id) override { calls.push_back("unlock " + std::to_string(id)); }
    void logEvent(const std::string& name) override { calls.push_back("event " + name); }
    // Answers before returning, so the version is already updated when the timer callback ends.
    void getCurrentVersion(const std::string& ver, std::function<void(const std::string&)> answer) override {
        calls.push_back("version " + ver);
        answer(versionAnswer);
    }

    std::vector<std::string> calls;
    // Starts as true so that finding it false proves the wrapper turned it off.
    bool verbose = true;
    bool attempting = false;
    std::string loginBy;
    std::string versionAnswer = "0.3.0 beta";
};

class NGioTest : public ::testing::Test {
protected:
    // The reset comes before `setKit`, so that the fake is installed on a cleared wrapper.
    void SetUp() override {
        NGio::reset();
        NGio::setKit(kit);
        game::testing::resetGameStatics();
        // No lock is needed here, because the fake runs its handlers on the calling thread.
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        NGio::reset();
        game::testing::resetGameStatics();
    }
    std::shared_ptr<FakeKit> kit = std::make_shared<FakeKit>();
    std::vector<std::string> traces;
};

TEST_F(NGioTest, LoginStoresTheSessionInTheEngineStoreUnflushedAndUnlogged) {
    vx::VxG::save = std::make_shared<vx::VxSave>();
    ASSERT_TRUE(vx::VxG::save->bind("ngio-session"));
    // Clears what an earlier run may have left under this name, as the check below expects no
    // stored session.
    vx::VxG::save->erase();
    NGio session("app", "key", std::string("old"));
    EXPECT_TRUE(NGio::isLoggedIn);
    EXPECT_FALSE(kit->verbose);
    EXPECT_EQ(vx::VxG::save->data.get("sessionId").str(), "SESSION-SECRET");
    EXPECT_EQ(NGio::sessionId(), "SESSION-SECRET");
    // Without this the second bind could be given the object still in memory, which does hold the
    // session id, and the check for a missing flush would prove nothing.
    platform::SharedObject::forgetAll();  // the next bind reads the file
    vx::VxSave reread;
    ASSERT_TRUE(reread.bind("ngio-session"));
    EXPECT_TRUE(reread.data.get("sessionId").isNull()) << "login does not flush the store";
    for (const auto& line : traces) EXPECT_EQ(line.find("SESSION-SECRET"), std::string::npos) << line;
    // The whole list is compared, so the order is fixed too: the key is set before any data is
    // requested.
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"create app old", "key key", "medals", "boards"}));
    EXPECT_NE(std::find(traces.begin(), traces.end(), "logged in! user:pico"), traces.end());
    vx::VxG::save->erase();
    vx::VxG::save.reset();
}

// The flag `attempting` picks the way: true waits for the login signal, false sends a request.
// Both must end in the same logged-in state, with one extra trace line, "attempting login", for
// the signal.
TEST_F(NGioTest, ASessionLogsInByTheSignalOrByARequest) {
    struct Case {
        bool attempting;
        const char* loginBy;
        std::vector<std::string> traces;
    };
    const Case cases[] = {
        {false, "login request",
         {"connecting to zurovoduzi", "false", "logged in! user:pico", "shoulda got score by NOW!"}},
        {true, "login signal",
         {"connecting to zurovoduzi", "true", "attempting login", "logged in! user:pico", "shoulda got score by NOW!"}},
    };
    for (const auto& c : cases) {
        NGio::reset();
        auto fake = std::make_shared<FakeKit>();
        fake->attempting = c.attempting;
        NGio::setKit(fake);
        traces.clear();
        std::vector<std::string> requestedBeforeDispatch;
        // Copies the calls at the moment the signal is dispatched. Looking at them after the
        // constructor could not show whether the requests came before the signal or after it.
        NGio::ngDataLoaded.add(vx::VxListener<>::keyed(this, [&] { requestedBeforeDispatch = fake->calls; }));
        NGio session("app", "key");
        EXPECT_EQ(fake->loginBy, c.loginBy);
        EXPECT_EQ(traces, c.traces);
        EXPECT_EQ(requestedBeforeDispatch, (std::vector<std::string>{"create app", "key key", "medals", "boards"}))
            << "the data is asked for before the signal";
    }
}

// With no engine store the session id has nowhere to go; login still succeeds and the id reads
// back as an empty string.
TEST_F(NGioTest, LoginWithoutABoundStoreKeepsNothing) {
    vx::VxG::save.reset();
    NGio session("app", "key");
    EXPECT_TRUE(NGio::isLoggedIn);
    EXPECT_EQ(NGio::sessionId(), "");
}

TEST_F(NGioTest, TheBestScoreSavePostsToTheBoardsOfTheSongOnceLoggedIn) {
    // A fresh record, so the 100 saved next is the best score for this song.
    GameSave::bind(platform::Dynamic::record(), [] { return true; });
    Highscore::saveScore("tutorial", 100, 2);
    EXPECT_TRUE(kit->calls.empty()) << "nothing is posted before login";
    NGio session("app", "key");
    // Drops the requests made by login itself, leaving only the posts to compare.
    kit->calls.clear();
    Highscore::saveScore("tutorial", 50, 2);  // not a better score: posted all the same
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"post 1 50 Uhh meow?", "post 3 50 Uhh meow?"}));
    kit->calls.clear();
    // From here on even 900, which beats the stored 100, must not reach the kit.
    GameSave::set("botplay", true);
    Highscore::saveScore("tutorial", 900, 2);
    EXPECT_TRUE(kit->calls.empty()) << "a botplay score is neither stored nor posted";
    Highscore::reset();
}

TEST_F(NGioTest, ScoresMedalsAndEventsWaitForLogin) {
    NGio::postScore(100, std::string("tutorial"));
    NGio::unlockMedal(1);
    EXPECT_TRUE(kit->calls.empty());
    NGio session("app", "key");
    // Login has already requested medals and boards by now; they are cleared so the list below
    // holds just the calls made after it.
    kit->calls.clear();
    NGio::postScore(100, std::string("tutorial"));
    NGio::postScore(5, std::nullopt);  // no name matches only a board without one
    // Medal 1 is the one the fake reports as existing and still locked, so it alone leads to an
    // unlock call.
    NGio::unlockMedal(1);
    NGio::unlockMedal(2);  // already unlocked
    NGio::unlockMedal(9);  // no such medal
    NGio::logEvent("start");
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"post 1 100 Uhh meow?", "post 3 100 Uhh meow?", "post 4 5 Uhh meow?",
                                                    "unlock 1", "event start"}));
}

TEST_F(NGioTest, NoLoginWithoutAnIdOnlySetsTheVersion) {
    NGio::noLogin("");
    EXPECT_EQ(NGio::GAME_VER, "v0.2.7.1");
    EXPECT_TRUE(kit->calls.empty());
}

TEST_F(NGioTest, NoLoginAsksForTheCurrentVersionAfterTwoSeconds) {
    auto timers = std::make_shared<vx::VxTimerManager>();
    // The manager is installed before `noLogin` starts its timer, so the test can move that timer
    // by hand.
    vx::VxTimer::globalManager = timers;
    NGio::noLogin("app");
    EXPECT_EQ(kit->calls, std::vector<std::string>{"create app"});
    // 1.9 seconds stay short of the two; the next 0.2 bring the total to 2.1 and fire the timer.
    timers->update(1.9);
    EXPECT_FALSE(NGio::gotOnlineVer) << "not before two seconds";
    timers->update(0.2);
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"create app", "version v0.2.7.1"}));
    EXPECT_TRUE(NGio::gotOnlineVer);
    EXPECT_EQ(NGio::GAME_VER, "0.3.0 beta");
    // The numeric version is the part of the answer before the space: "0.3.0 beta" gives "0.3.0".
    EXPECT_EQ(NGio::GAME_VER_NUMS, "0.3.0");
    EXPECT_EQ(std::vector<std::string>(traces.end() - 2, traces.end()),
              (std::vector<std::string>{"CURRENT NG VERSION: 0.3.0 beta", "CURRENT NG VERSION: 0.3.0"}));
    // Five more seconds would bring further requests if the timer repeated.
    timers->update(5);
    EXPECT_EQ(kit->calls.size(), 2u) << "one loop";
    vx::VxTimer::globalManager = nullptr;
}

TEST_F(NGioTest, SettingsStartASessionOnlyWithIdAndKey) {
    EXPECT_EQ(NGio::fromSettings(), nullptr);
    auto settings = platform::Dynamic::record();
    settings.set(NGio::kAppIdSetting, "app");
    GameSave::bind(settings, [] { return true; });
    EXPECT_EQ(NGio::fromSettings(), nullptr);
    // The bound store shares this record, so a value set after `bind` is seen by the next
    // `fromSettings`.
    settings.set(NGio::kEncryptionKeySetting, "secret");
    EXPECT_NE(NGio::fromSettings(), nullptr);
    EXPECT_EQ(kit->calls.front(), "create app");
}

// Uses no fixture on purpose of the check: after a reset and without `setKit`, a session finds a
// kit that does not log in.
TEST(NullOnlineKit, AnswersNothing) {
    NGio::reset();
    NGio session("app", "key");
    EXPECT_FALSE(NGio::isLoggedIn);
    NGio::reset();
}

}  // namespace
}  // namespace game
