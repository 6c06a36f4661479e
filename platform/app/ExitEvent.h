#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Raised when the application is about to end; a listener may cancel it.
class ExitEvent {
public:
    explicit ExitEvent(int code) : code_(code) {}
    int code() const { return code_; }
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    int code_;
    bool cancelled_ = false;
};

// Listeners of the exit event, each under a key: adding under a key that is already
// registered replaces that listener in its place, so repeated set-up adds nothing.
class ExitListeners {
public:
    using Listener = std::function<void(ExitEvent&)>;

    void add(const std::string& key, Listener listener);
    bool remove(const std::string& key);
    bool has(const std::string& key) const;
    std::size_t size() const { return listeners_.size(); }

    // Runs every listener in registration order (all of them, even after a cancel).
    // Returns false when one cancelled.
    bool raise(int code);

private:
    std::vector<std::pair<std::string, Listener>> listeners_;
};

}  // namespace platform
