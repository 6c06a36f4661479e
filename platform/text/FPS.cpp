#include "platform/text/FPS.h"

#include <string>

#include "platform/display/Event.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {

constexpr double kWindowMs = 1000;
// Frame times are sums of fractional periods: a frame exactly one window old is out.
constexpr double kEdgeMs = 1e-6;

std::string counterText(int fps) { return "FPS: " + std::to_string(fps); }

}  // namespace

FPS::FPS(double x, double y, uint32_t color) {
    setX(x);
    setY(y);
    setSelectable(false);
    setMouseEnabled(false);
    setAutoSize(TextFieldAutoSize::LEFT);
    setDefaultTextFormat(TextFormat("_sans", 12.0, color & 0xFFFFFFu));
    setText(counterText(0));
    enterFrame_ = listen(Event::ENTER_FRAME, [this](Event&) { countFrame(clock().monotonicMs()); });
}

void FPS::setTextColor(uint32_t rgb) {
    TextFormat format;
    format.color = rgb & 0xFFFFFFu;
    setDefaultTextFormat(format);
    setTextFormat(format);
}

void FPS::countFrame(double nowMs) {
    times_.push_back(nowMs);
    while (times_.front() <= nowMs - kWindowMs + kEdgeMs) times_.pop_front();
    const std::size_t count = times_.size();
    // Half up: (a + b) / 2 rounded is (a + b + 1) / 2 in whole numbers.
    const int fps = static_cast<int>((count + previousCount_ + 1) / 2);
    previousCount_ = count;
    if (fps == currentFPS_) return;
    currentFPS_ = fps;
    setText(counterText(fps));
}

}  // namespace platform
