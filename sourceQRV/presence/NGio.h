#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/signal/VxSignal.h"
#include "sourceQRV/presence/OnlineKit.h"

namespace game {

// The dormant online-session wrapper: login, score boards, medals, events and the
// gateway's version check over an OnlineKit (the null kit unless one is installed).
// Nothing in the game starts it. Its application id and encryption key come from the
// settings "onlineAppId" and "onlineEncryptionKey" (nothing is compiled in); the
// session id goes to the engine's store under "sessionId" and is never logged.
class NGio {
public:
    static constexpr const char* kAppIdSetting = "onlineAppId";
    static constexpr const char* kEncryptionKeySetting = "onlineEncryptionKey";

    // Starts a session.
    NGio(const std::string& appId, const std::string& encryptionKey,
         const std::optional<std::string>& sessionId = std::nullopt);
    // A session from the settings; none when the id or the key is not set.
    static std::unique_ptr<NGio> fromSettings();
    // The version check without login.
    static void noLogin(const std::string& appId);

    void onNGLogin();
    void onNGMedalFetch() {}
    void onNGBoardsFetch();
    void onNGScoresFetch();

    static void postScore(int score = 0, const std::optional<std::string>& song = std::nullopt);
    static void unlockMedal(int id);
    static void logEvent(const std::string& name);

    static void setKit(std::shared_ptr<OnlineKit> kit);
    static OnlineKit& kit();
    // The session id stored at the last login; empty when there is none or no store is bound.
    static std::string sessionId();
    // Back to the class start-up state (tests).
    static void reset();

    static inline bool isLoggedIn = false;
    static inline bool scoreboardsLoaded = false;
    static inline vx::VxSignal<> ngDataLoaded;
    static inline vx::VxSignal<> ngScoresLoaded;
    static inline std::string GAME_VER;
    static inline std::string GAME_VER_NUMS;
    static inline bool gotOnlineVer = false;
};

}  // namespace game
