/*
 * Shows one message about a failed save on a band at the bottom edge of the game. saveFailed()
 * sets the text, sizes the band to it and starts a frame listener, which calls hideWhenDue() until
 * kShownMs have passed.
 */
#include "sourceQRV/main/SaveNotice.h"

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

SaveNotice::SaveNotice(double width, double bottom) : width_(width), bottom_(bottom) {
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

void SaveNotice::saveFailed(const std::string& reason) {
    // shownAtMs_ starts at -1 and is not reset when the band hides, so shown() stays true and this
    // test also stops calls that come after hiding.
    if (shown()) return;
    text_ = "Your settings and scores could not be saved" + (reason.empty() ? "" : " (" + reason + ")") +
            ". The game goes on and keeps them until a save works.";
    field_->setText(text_);
    // The height is known only once the text is set and wrapped. The band then grows upwards,
    // since its y is bottom_ less this height.
    const double height = field_->height() + 2 * kMargin;
    field_->setY(kMargin);
    graphics().clear();
    graphics().beginFill(kBandColor);
    graphics().drawRect(0, 0, width_, height);
    graphics().endFill();
    setY(bottom_ - height);
    setVisible(true);
    shownAtMs_ = platform::clock().monotonicMs();
    enterFrame_ = listen(platform::Event::ENTER_FRAME, [this](platform::Event&) {
        hideWhenDue(platform::clock().monotonicMs());
    });
}

void SaveNotice::hideWhenDue(double nowMs) {
    if (nowMs - shownAtMs_ < kShownMs) return;
    setVisible(false);
    // Dropping the token ends the per-frame check, which has nothing left to do.
    enterFrame_.reset();
}

}  // namespace game
