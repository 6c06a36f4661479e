#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A score board of the online gateway; the name may be absent.
struct OnlineScoreBoard {
    int id = 0;
    std::optional<std::string> name;
};

// The client kit of the online gateway the session wrapper drives. Requests answer
// through their handlers on the main thread.
class OnlineKit {
public:
    using Handler = std::function<void()>;
    virtual ~OnlineKit() = default;

    // Sets up the core for the application, checking the session id when one is given.
    virtual void create(const std::string& appId, const std::optional<std::string>& sessionId) = 0;
    virtual void setVerbose(bool verbose) = 0;
    virtual void initEncryption(const std::string& key) = 0;
    virtual bool attemptingLogin() const = 0;
    virtual void onLoginOnce(Handler handler) = 0;
    virtual void requestLogin(Handler handler) = 0;
    virtual std::string userName() const = 0;
    virtual std::string sessionId() const = 0;
    virtual void requestMedals(Handler handler) = 0;
    virtual void requestScoreBoards(Handler handler) = 0;
    // In the order of the kit's map.
    virtual std::vector<OnlineScoreBoard> scoreBoards() const = 0;
    virtual void postScore(int boardId, int score, const std::string& tag) = 0;
    // No value when the kit has no medal of that id.
    virtual std::optional<bool> medalUnlocked(int id) const = 0;
    virtual void sendUnlock(int id) = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void getCurrentVersion(const std::string& version, std::function<void(const std::string&)> onAnswer) = 0;
};

// There is no gateway here: nothing is sent and no request is ever answered.
class NullOnlineKit : public OnlineKit {
public:
    void create(const std::string&, const std::optional<std::string>&) override {}
    void setVerbose(bool) override {}
    void initEncryption(const std::string&) override {}
    bool attemptingLogin() const override { return false; }
    void onLoginOnce(Handler) override {}
    void requestLogin(Handler) override {}
    std::string userName() const override { return ""; }
    std::string sessionId() const override { return ""; }
    void requestMedals(Handler) override {}
    void requestScoreBoards(Handler) override {}
    std::vector<OnlineScoreBoard> scoreBoards() const override { return {}; }
    void postScore(int, int, const std::string&) override {}
    std::optional<bool> medalUnlocked(int) const override { return std::nullopt; }
    void sendUnlock(int) override {}
    void logEvent(const std::string&) override {}
    void getCurrentVersion(const std::string&, std::function<void(const std::string&)>) override {}
};

}  // namespace game
