/*
 * Draws a band of text at the bottom edge of the game and takes it down after a set time. tell()
 * trims a message, queues it and calls show(), which rebuilds text and band from the whole queue
 * and restarts the time. From then on a frame listener calls hideWhenDue() until the time is up.
 * While holdBack() is in force, messages only queue.
 */
#include "sourceQRV/main/Notice.h"

#include <algorithm>

#include "platform/display/Event.h"
#include "platform/text/TextFormat.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

constexpr double kMargin = 8;
constexpr double kTextSize = 16;
constexpr uint32_t kBandColor = 0x000000;
constexpr uint32_t kTextColor = 0xFFFFFF;

}  // namespace

Notice::Notice(double width, double bottom) : width_(width), bottom_(bottom) {
    setVisible(false);
    setMouseEnabled(false);
    field_ = std::make_shared<platform::TextField>();
    field_->setSelectable(false);
    field_->setMouseEnabled(false);
    field_->setMultiline(true);
    field_->setWordWrap(true);
    field_->setWidth(width - 2 * kMargin);
    field_->setAutoSize(platform::TextFieldAutoSize::LEFT);
    field_->setDefaultTextFormat(platform::TextFormat("_sans", kTextSize, kTextColor));
    field_->setX(kMargin);
    addChild(field_);
}

void Notice::saveFailed(const std::string& reason) {
    if (saveTold_) return;
    saveTold_ = true;
    tell("Your settings and scores could not be saved" + (reason.empty() ? "" : " (" + reason + ")") +
         ". The game goes on and keeps them until a save works.");
}

void Notice::tell(const std::string& message) {
    // A message of 310 characters ends up as its first 300 plus the three dots.
    std::string line = message.substr(0, kMaxMessageChars);
    if (line.size() < message.size()) line += "...";
    // show() joins the messages with line breaks, so a break inside one would look like a new
    // message.
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Compared in its trimmed form. A duplicate adds no entry, yet show() below still restarts the
    // time for the whole band.
    if (std::find(messages_.begin(), messages_.end(), line) == messages_.end()) {
        messages_.push_back(std::move(line));
        if (messages_.size() > kMaxMessages) messages_.pop_front();
    }
    if (!held_) show();
}

void Notice::holdBack(bool held) {
    if (held == held_) return;
    held_ = held;
    if (held) {
        setVisible(false);
        // Without the listener hideWhenDue() cannot run, so the queue does not expire while held.
        enterFrame_.reset();
    } else if (!messages_.empty()) {
        show();
    }
}

void Notice::show() {
    text_.clear();
    for (const std::string& message : messages_) text_ += (text_.empty() ? "" : "\n") + message;
    field_->setText(text_);
    // Read after setText(), as the field sizes itself to the wrapped text: a field 40 high gives a
    // band of 56.
    const double height = field_->height() + 2 * kMargin;
    field_->setY(kMargin);
    graphics().clear();
    graphics().beginFill(kBandColor);
    graphics().drawRect(0, 0, width_, height);
    graphics().endFill();
    setY(bottom_ - height);
    setVisible(true);
    shownAtMs_ = platform::clock().monotonicMs();
    enterFrame_ = listen(platform::Event::ENTER_FRAME,
                         [this](platform::Event&) { hideWhenDue(platform::clock().monotonicMs()); });
}

void Notice::hideWhenDue(double nowMs) {
    if (nowMs - shownAtMs_ < kShownMs) return;
    setVisible(false);
    messages_.clear();
    enterFrame_.reset();
}

}  // namespace game
