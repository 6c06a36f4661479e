/*
 * Keeps a connection to the chat client on one thread and sends it the latest activity. Other
 * threads only leave requests under mutex_: updatePresence fills pending_, and shutdown sets stop_
 * and makes wakeFd_ readable. The loop in run lets the Session connect or read, sends a pending
 * activity when allowed, publishes the ready state and then calls the handlers. The Session
 * belongs to that thread and needs no lock. A failure goes through its back-off before the next
 * attempt.
 */
#include "platform/presence/PresenceClient.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/presence/IpcFrame.h"
#include "platform/presence/IpcSocket.h"
#include "platform/runtime/Json.h"

namespace platform {
namespace {

// The longest one read may wait, and so about how late a due activity or a handshake time-out is
// noticed on a quiet connection.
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
    Session(const PresenceOptions& options, const PresenceHandlers& handlers, int interruptFd)
        : options_(options), handlers_(handlers), socket_(interruptFd), backoffMs_(options.minBackoffMs) {
        if (options_.socketPaths.empty()) options_.socketPaths = presenceSocketPaths();
        if (!options_.clock) options_.clock = [] { return Clock::now(); };
    }

    Clock::time_point now() const { return options_.clock(); }

    // Connects when the back-off allows, reads what came, answers pings.
    // Handlers found due are queued for runCallbacks.
    void pump(bool& ready) {
        const auto now = this->now();
        if (!socket_.connected()) {
            ready = false;
            if (now < nextAttempt_) return;
            if (!socket_.connect(options_.socketPaths, options_.connectTimeoutMs)) return retryLater(now);
            // Bytes left over from the last connection must not be taken for the start of this
            // one's first frame.
            reader_ = IpcFrameReader();
            handshakeStart_ = now;
            if (!socket_.send(encodeIpcFrame(IpcOpcode::HANDSHAKE, handshakeJson(options_.clientId))))
                lose(ready, PRESENCE_CONNECTION_LOST, "connection lost");
            return;
        }
        std::vector<uint8_t> bytes;
        if (!socket_.receive(bytes, kSliceMs)) return lose(ready, PRESENCE_CONNECTION_LOST, "connection lost");
        reader_.append(bytes.data(), bytes.size());
        // One read may hold several frames. Handling one can close the socket, and the rest are
        // then dropped.
        while (socket_.connected()) {
            auto frame = reader_.next();
            if (!frame) break;
            handle(*frame, ready);
        }
        // Tested after the loop, so whole frames that came before the malformed one are still
        // handled.
        if (socket_.connected() && reader_.broken()) return lose(ready, PRESENCE_MALFORMED_REPLY, "malformed frame");
        if (socket_.connected() && !ready &&
            this->now() - handshakeStart_ > std::chrono::milliseconds(options_.handshakeTimeoutMs))
            lose(ready, PRESENCE_NO_ANSWER, "no answer to the handshake");
    }

    void send(const PresenceActivity& activity, bool& ready) {
        const std::string json = setActivityCommand(getpid(), activity, std::to_string(++nonce_));
        if (!socket_.send(encodeIpcFrame(IpcOpcode::FRAME, json))) lose(ready, PRESENCE_CONNECTION_LOST, "connection lost");
        lastSend_ = now();
    }

    bool maySend() const {
        return socket_.connected() && now() - lastSend_ >= std::chrono::milliseconds(options_.minSendIntervalMs);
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
            return lose(ready, PRESENCE_MALFORMED_REPLY, "malformed message");
        }
        if (frame.opcode == IpcOpcode::CLOSE) {
            auto [code, text] = codeAndMessage(message);
            return lose(ready, code, text);
        }
        if (frame.opcode != IpcOpcode::FRAME) return;
        const std::string evt = message.get("evt").str();
        // A repeated READY is ignored, so onReady is queued once per connection.
        if (evt == "READY" && !ready) {
            ready = true;
            // Only a finished handshake resets the back-off; a peer that accepts and then drops
            // the connection is still retried ever more slowly.
            backoffMs_ = options_.minBackoffMs;
            if (handlers_.onReady) due_.push_back(handlers_.onReady);
        } else if (evt == "ERROR" && handlers_.onError) {
            auto error = codeAndMessage(message.get("data"));
            due_.push_back([this, error] { handlers_.onError(error.first, error.second); });
        }
    }

    // Closes the connection, plans the next attempt and queues one report. The old ready value is
    // kept before it is cleared, because it decides between onDisconnected and onError. The code
    // and text are captured by copy, as the call runs after this method has returned.
    void lose(bool& ready, int code, const std::string& text) {
        socket_.close();
        const bool wasReady = ready;
        ready = false;
        retryLater(now());
        if (wasReady && handlers_.onDisconnected)
            due_.push_back([this, code, text] { handlers_.onDisconnected(code, text); });
        else if (!wasReady && handlers_.onError)
            due_.push_back([this, code, text] { handlers_.onError(code, text); });
    }

    // Uses the current wait, then doubles it for the next failure. With the defaults the waits are
    // 500, 1000, 2000 and so on to 32000, then 60000 ms.
    void retryLater(Clock::time_point now) {
        nextAttempt_ = now + std::chrono::milliseconds(backoffMs_);
        backoffMs_ = std::min(options_.maxBackoffMs, backoffMs_ * 2);
    }

    PresenceOptions options_;
    // Refers to run's own parameter, which outlives the session.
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
    // A thread that has ended but was not joined still counts as running here, so after a handler
    // has called shutdown, another thread must call it too before a new start.
    if (options.clientId.empty() || thread_.joinable()) return false;
    // If this fails the value is -1, and the socket waits then end by their time-outs alone.
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        started_ = true;
        ready_ = false;
        wakeFd_ = wakeFd;
    }
    // Counted before the thread exists, so its decrement can't come first.
    ++liveThreads_;
    thread_ = std::thread([this, wakeFd, options = std::move(options), handlers = std::move(handlers)] {
        run(options, handlers, wakeFd);
        --liveThreads_;
    });
    return true;
}

void PresenceClient::updatePresence(const PresenceActivity& activity) {
    {
        std::lock_guard lock(mutex_);
        // Kept even while nothing is connected, and sent once the handshake is done.
        pending_ = activity;
    }
    wake_.notify_all();
}

void PresenceClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        const uint64_t one = 1;
        // The loop never reads this value back, so the descriptor stays readable and later socket
        // waits end at once too. stop_ is already set by then, so the loop finds it when it wakes.
        if (wakeFd_ >= 0) (void)!::write(wakeFd_, &one, sizeof(one));
    }
    wake_.notify_all();
    // A handler asking for shutdown only stops the loop; the owner joins it later.
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) return;
    std::lock_guard life(lifecycle_);
    if (!thread_.joinable()) return;
    // Joined without holding mutex_, which the thread still locks on its way out; holding it here
    // would deadlock.
    thread_.join();
    std::lock_guard lock(mutex_);
    // Closed only after the join, since until then the thread may be polling it.
    if (wakeFd_ >= 0) ::close(wakeFd_);
    wakeFd_ = -1;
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
    // A moved-from optional still counts as holding a value; without the reset the same activity
    // would be taken again.
    pending_.reset();
    return activity;
}

void PresenceClient::run(PresenceOptions options, PresenceHandlers handlers, int wakeFd) {
    Session session(options, handlers, wakeFd);
    bool ready = false;
    while (!stopping()) {
        session.pump(ready);
        // maySend is asked before the activity is taken, so one that comes too early stays in
        // pending_ and can be replaced. With the default interval, updates 1000 and 3000 ms after
        // a send lead to one send of the second, at about 4000 ms.
        if (ready && session.maySend()) {
            if (auto activity = takePending()) session.send(*activity, ready);
        }
        {
            std::lock_guard lock(mutex_);
            ready_ = ready;
        }
        // Called without the lock and after ready_ is published, so a handler may call back into
        // the client and sees the new state.
        session.runCallbacks();
        if (session.connected()) continue;  // the socket wait paced this turn
        // The back-off is measured on the session's clock; the wait itself is real time.
        const auto wait = std::clamp(session.nextAttempt() - session.now(), Clock::duration::zero(),
                                     Clock::duration(std::chrono::milliseconds(kSliceMs * 2)));
        std::unique_lock lock(mutex_);
        // Only stop_ ends this wait early; a new activity can't be sent before there is a
        // connection. The wait is at most 100 ms, so a longer back-off takes several turns in
        // which pump returns at once.
        wake_.wait_for(lock, wait, [this] { return stop_; });
    }
}

}  // namespace platform
