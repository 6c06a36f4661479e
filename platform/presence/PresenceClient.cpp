#include "platform/presence/PresenceClient.h"

#include <unistd.h>

#include <algorithm>

#include "platform/presence/IpcFrame.h"
#include "platform/presence/IpcSocket.h"
#include "platform/runtime/Json.h"

namespace platform {
namespace {

constexpr int kSliceMs = 50;

std::string handshakeJson(const std::string& clientId) {
    Dynamic hello = Dynamic::record();
    hello.set("v", 1);
    hello.set("client_id", clientId);
    return writeJson(hello);
}

// The code and message of an ERROR event or a CLOSE frame.
std::pair<int, std::string> codeAndMessage(const Dynamic& data) {
    return {data.get("code").asInt(), data.get("message").str()};
}

}  // namespace

// One connection's state, kept by the presence thread alone.
class PresenceClient::Session {
public:
    Session(const PresenceOptions& options, const PresenceHandlers& handlers)
        : options_(options), handlers_(handlers), backoffMs_(options.minBackoffMs) {
        if (options_.socketPaths.empty()) options_.socketPaths = presenceSocketPaths();
    }

    // Connects when the back-off allows, reads what came, answers pings.
    // Handlers found due are queued for runCallbacks.
    void pump(bool& ready) {
        const auto now = Clock::now();
        if (!socket_.connected()) {
            ready = false;
            if (now < nextAttempt_) return;
            if (socket_.connect(options_.socketPaths) &&
                socket_.send(encodeIpcFrame(IpcOpcode::HANDSHAKE, handshakeJson(options_.clientId)))) {
                reader_ = IpcFrameReader();
                handshakeStart_ = now;
            } else {
                socket_.close();
                retryLater(now);
            }
            return;
        }
        std::vector<uint8_t> bytes;
        if (!socket_.receive(bytes, kSliceMs)) return lose(ready, 0, "connection lost");
        reader_.append(bytes.data(), bytes.size());
        while (auto frame = reader_.next()) handle(*frame, ready);
        if (reader_.broken()) return lose(ready, 0, "malformed frame");
        if (socket_.connected() && !ready && Clock::now() - handshakeStart_ > std::chrono::milliseconds(options_.handshakeTimeoutMs))
            lose(ready, 0, "no answer to the handshake");
    }

    void send(const PresenceActivity& activity, bool& ready) {
        const std::string json = setActivityCommand(getpid(), activity, std::to_string(++nonce_));
        if (!socket_.send(encodeIpcFrame(IpcOpcode::FRAME, json))) lose(ready, 0, "connection lost");
        lastSend_ = Clock::now();
    }

    bool maySend() const {
        return socket_.connected() && Clock::now() - lastSend_ >= std::chrono::milliseconds(options_.minSendIntervalMs);
    }

    bool connected() const { return socket_.connected(); }
    Clock::time_point nextAttempt() const { return nextAttempt_; }

    void runCallbacks() {
        auto due = std::move(due_);
        due_.clear();
        for (auto& call : due) call();
    }

private:
    void handle(const IpcFrame& frame, bool& ready) {
        if (frame.opcode == IpcOpcode::PING) {
            socket_.send(encodeIpcFrame(IpcOpcode::PONG, frame.json));
            return;
        }
        Dynamic message;
        try {
            message = parseJson(frame.json);
        } catch (const JsonError&) {
            return lose(ready, 0, "malformed message");
        }
        if (frame.opcode == IpcOpcode::CLOSE) {
            auto [code, text] = codeAndMessage(message);
            return lose(ready, code, text);
        }
        if (frame.opcode != IpcOpcode::FRAME) return;
        const std::string evt = message.get("evt").str();
        if (evt == "READY" && !ready) {
            ready = true;
            backoffMs_ = options_.minBackoffMs;
            if (handlers_.onReady) due_.push_back(handlers_.onReady);
        } else if (evt == "ERROR" && handlers_.onError) {
            auto error = codeAndMessage(message.get("data"));
            due_.push_back([this, error] { handlers_.onError(error.first, error.second); });
        }
    }

    void lose(bool& ready, int code, const std::string& text) {
        socket_.close();
        const bool wasReady = ready;
        ready = false;
        retryLater(Clock::now());
        if (wasReady && handlers_.onDisconnected)
            due_.push_back([this, code, text] { handlers_.onDisconnected(code, text); });
        else if (!wasReady && handlers_.onError && code != 0)
            due_.push_back([this, code, text] { handlers_.onError(code, text); });
    }

    void retryLater(Clock::time_point now) {
        nextAttempt_ = now + std::chrono::milliseconds(backoffMs_);
        backoffMs_ = std::min(options_.maxBackoffMs, backoffMs_ * 2);
    }

    PresenceOptions options_;
    const PresenceHandlers& handlers_;
    IpcSocket socket_;
    IpcFrameReader reader_;
    int backoffMs_;
    uint64_t nonce_ = 0;
    Clock::time_point nextAttempt_{};
    Clock::time_point handshakeStart_{};
    Clock::time_point lastSend_{};
    std::vector<std::function<void()>> due_;
};

bool PresenceClient::initialize(PresenceOptions options, PresenceHandlers handlers) {
    std::lock_guard life(lifecycle_);
    if (options.clientId.empty() || thread_.joinable()) return false;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        started_ = true;
        ready_ = false;
    }
    ++liveThreads_;
    thread_ = std::thread([this, options = std::move(options), handlers = std::move(handlers)] {
        run(options, handlers);
        --liveThreads_;
    });
    return true;
}

void PresenceClient::updatePresence(const PresenceActivity& activity) {
    {
        std::lock_guard lock(mutex_);
        pending_ = activity;
    }
    wake_.notify_all();
}

void PresenceClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // A handler asking for shutdown only stops the loop; the owner joins it later.
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) return;
    std::lock_guard life(lifecycle_);
    if (thread_.joinable()) thread_.join();
}

bool PresenceClient::running() const {
    std::lock_guard lock(mutex_);
    return started_ && !stop_;
}

bool PresenceClient::ready() const {
    std::lock_guard lock(mutex_);
    return ready_;
}

bool PresenceClient::stopping() {
    std::lock_guard lock(mutex_);
    return stop_;
}

std::optional<PresenceActivity> PresenceClient::takePending() {
    std::lock_guard lock(mutex_);
    auto activity = std::move(pending_);
    pending_.reset();
    return activity;
}

void PresenceClient::run(PresenceOptions options, PresenceHandlers handlers) {
    Session session(options, handlers);
    bool ready = false;
    while (!stopping()) {
        session.pump(ready);
        if (ready && session.maySend()) {
            if (auto activity = takePending()) session.send(*activity, ready);
        }
        {
            std::lock_guard lock(mutex_);
            ready_ = ready;
        }
        session.runCallbacks();
        if (session.connected()) continue;  // the socket wait paced this turn
        std::unique_lock lock(mutex_);
        const auto until = std::min(session.nextAttempt(), Clock::now() + std::chrono::milliseconds(kSliceMs * 2));
        wake_.wait_until(lock, until, [this] { return stop_; });
    }
}

}  // namespace platform
