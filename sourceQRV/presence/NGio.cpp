/*
 * Runs an online session over a replaceable kit kept in one static Session. The constructor
 * prepares the kit and takes one of two login routes, both ending in onNGLogin, which sets
 * isLoggedIn, stores the session id and requests medals and boards. postScore and unlockMedal do
 * nothing until that flag is set. noLogin is a separate path that asks only for the current
 * version.
 */
#include "sourceQRV/presence/NGio.h"

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/save/VxSave.h"
#include "engine/timer/VxTimer.h"
#include "platform/app/Metadata.h"
#include "platform/runtime/StringTrim.h"
#include "sourceQRV/data/GameSave.h"

namespace game {
namespace {

constexpr const char* kSessionIdKey = "sessionId";

struct Session {
    // Starting with the null kit lets kit() dereference without a test; setKit keeps this true by
    // turning a null pointer into a new null kit.
    std::shared_ptr<OnlineKit> kit = std::make_shared<NullOnlineKit>();
};

Session& session() {
    static Session s;
    return s;
}

}  // namespace

NGio::NGio(const std::string& appId, const std::string& encryptionKey, const std::optional<std::string>& sessionId) {
    vx::trace("connecting to zurovoduzi");
    kit().create(appId, sessionId);
    // The kit's own logging would print requests with the session in them: it stays off.
    kit().setVerbose(false);
    kit().initEncryption(encryptionKey);
    // Read once, after the kit is set up: a login already under way is only waited for, otherwise
    // one is requested. Both handlers capture `this`, so the object must outlive the pending
    // login.
    const bool attempting = kit().attemptingLogin();
    vx::trace(attempting ? "true" : "false");
    if (attempting) {
        vx::trace("attempting login");
        kit().onLoginOnce([this] { onNGLogin(); });
    } else {
        kit().requestLogin([this] { onNGLogin(); });
    }
}

std::unique_ptr<NGio> NGio::fromSettings() {
    const std::string appId = GameSave::get(kAppIdSetting).str();
    const std::string key = GameSave::get(kEncryptionKeySetting).str();
    if (appId.empty() || key.empty()) return nullptr;
    return std::make_unique<NGio>(appId, key);
}

void NGio::noLogin(const std::string& appId) {
    vx::trace("INIT NOLOGIN");
    const std::string version = platform::gameMetadata().get("version");
    // Set before the id is tested, so a version text exists even without an id: "1.2" gives
    // "v1.2", and no version gives "vnull".
    GAME_VER = "v" + (version.empty() ? std::string("null") : version);
    if (appId.empty()) return;
    kit().create(appId, std::nullopt);
    auto timer = std::make_shared<vx::VxTimer>();
    timer->start(2, [](vx::VxTimer&) {
        kit().getCurrentVersion(GAME_VER, [](const std::string& current) {
            GAME_VER = current;
            // Keeps the text before the first space, so "v1.2 beta" gives "v1.2"; without a space
            // the whole text is kept.
            GAME_VER_NUMS = platform::trim(current.substr(0, current.find(' ')));
            vx::trace("CURRENT NG VERSION: " + GAME_VER);
            vx::trace("CURRENT NG VERSION: " + GAME_VER_NUMS);
            gotOnlineVer = true;
        });
    });
}

void NGio::onNGLogin() {
    vx::trace("logged in! user:" + kit().userName());
    isLoggedIn = true;
    // Into the engine's store, written by its next flush (the store's file is readable by its owner only).
    if (vx::VxG::save && vx::VxG::save->checkBinding()) vx::VxG::save->data.set(kSessionIdKey, kit().sessionId());
    kit().requestMedals([this] { onNGMedalFetch(); });
    kit().requestScoreBoards([this] { onNGBoardsFetch(); });
    // Dispatched without waiting for the two requests above, so a listener cannot count on medals
    // or boards being there.
    ngDataLoaded.dispatch();
}

void NGio::onNGBoardsFetch() { vx::trace("shoulda got score by NOW!"); }

void NGio::onNGScoresFetch() {
    scoreboardsLoaded = true;
    ngScoresLoaded.dispatch();
}

void NGio::postScore(int score, const std::optional<std::string>& song) {
    if (!isLoggedIn) return;
    // Posts to each board whose name equals the song. Two absent names compare equal, so a call
    // without a song reaches the boards without a name.
    for (const auto& board : kit().scoreBoards())
        if (board.name == song) kit().postScore(board.id, score, "Uhh meow?");
}

void NGio::unlockMedal(int id) {
    if (!isLoggedIn) return;
    const auto unlocked = kit().medalUnlocked(id);
    // Only a medal the kit knows and reports as locked is sent; no value means an unknown id.
    if (unlocked && !*unlocked) kit().sendUnlock(id);
}

void NGio::logEvent(const std::string& name) {
    kit().logEvent(name);
    vx::trace("should have logged: " + name);
}

void NGio::setKit(std::shared_ptr<OnlineKit> kit) {
    session().kit = kit ? std::move(kit) : std::make_shared<NullOnlineKit>();
}

// The reference lasts only while the kit is installed, so fetch it anew after setKit or reset.
OnlineKit& NGio::kit() { return *session().kit; }

std::string NGio::sessionId() {
    return vx::VxG::save && vx::VxG::save->checkBinding() ? vx::VxG::save->data.get(kSessionIdKey).str() : std::string();
}

void NGio::reset() {
    session() = Session{};
    isLoggedIn = scoreboardsLoaded = gotOnlineVer = false;
    ngDataLoaded.removeAll();
    ngScoresLoaded.removeAll();
    GAME_VER.clear();
    GAME_VER_NUMS.clear();
}

}  // namespace game
