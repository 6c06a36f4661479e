#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Where message boxes go: a blocking system box, a text stream, or a test recorder.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
};

// "title: text" on `fallback`, and a modal system box too when a display is available
// (a box that fails to reach the screen loses nothing); a quit signal closes the box, and
// once the game is quitting none opens.
class SystemMessageSink : public MessageSink {
public:
    explicit SystemMessageSink(std::ostream& fallback);
    void show(const std::string& title, const std::string& text) override;

private:
    std::ostream& fallback_;
};

// Always writes "title: text" to a stream (headless runs).
class StreamMessageSink : public MessageSink {
public:
    explicit StreamMessageSink(std::ostream& out) : out_(out) {}
    void show(const std::string& title, const std::string& text) override;

private:
    std::ostream& out_;
};

class RecordingMessageSink : public MessageSink {
public:
    struct Shown {
        std::string title;
        std::string text;
    };
    void show(const std::string& title, const std::string& text) override { shown.push_back({title, text}); }
    std::vector<Shown> shown;
};

// Whether a real display can show a window: a display server is named and SDL is
// not told to use a display-less video driver.
bool displayAvailable();

// The process-wide sink (a SystemMessageSink on stderr until replaced; null restores it).
MessageSink& messageSink();
void setMessageSink(std::shared_ptr<MessageSink> sink);

// The fatal-error box.
constexpr const char* kFatalTitle = "Error";
void showFatalError(const std::string& text);
// A box with a title of the caller's (script alerts).
void showAlert(const std::string& title, const std::string& text);

}  // namespace platform
