/*
 * Shows the update notice over a background that changes colour and a logo that tilts and pulses.
 * create() builds the sprites, starts the first tweens and sets three repeating timers that keep
 * the motion going, while update() opens the changelog or leaves for the main menu. The notice
 * text is composed once in create(), so needVer and currChanges must be set before then.
 */
#include "sourceQRV/menus/OutdatedSubState.h"

#include <utility>

#include "engine/core/VxG.h"
#include "engine/math/VxColor.h"
#include "engine/timer/VxTimer.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "platform/runtime/Factory.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/MainMenuState.h"

namespace game {

using vx::VxG;

namespace {

constexpr double kSwing = 2;  // seconds per colour step and per logo swing
constexpr double kPulse = 0.8;

void repeatEvery(double seconds, std::function<void()> step) {
    auto timer = std::make_shared<vx::VxTimer>();
    // The loop count of 0 makes the timer repeat without end.
    timer->start(seconds, [step = std::move(step)](vx::VxTimer&) { step(); }, 0);
}

vx::TweenOptions eased() {
    vx::TweenOptions options;
    options.ease = vx::VxEase::quartInOut;
    return options;
}

}  // namespace

OutdatedSubState::OutdatedSubState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

void OutdatedSubState::reset() {
    leftState = false;
    needVer = "IDFK LOL";
    currChanges = "dk";
}

void OutdatedSubState::registerClass() {
    // The static initialiser runs on the first call only, so calling this again does not register
    // the class twice.
    static const bool once = [] {
        platform::Factory::add("OutdatedSubState", [] { return std::make_shared<OutdatedSubState>(); });
        return true;
    }();
    (void)once;
}

std::string OutdatedSubState::noticeText() {
    return "Your Vexo Engine is outdated!\nYou are on " + MainMenuState::vexoEngineVer +
           "\nwhile the most recent version is " + needVer + "." + "\n\nWhat's new:\n\n" + currChanges +
           "\n& more changes and bugfixes in the full changelog" +
           "\n\nPress Space to view the full changelog and update\nor ESCAPE to ignore this";
}

std::string OutdatedSubState::changelogUrl() {
    const auto configured = GameSave::get("changelogUrl");
    const std::string prefix =
        configured.isString() && !configured.asString().empty() ? configured.asString() : defaultChangelogUrl;
    // The version is appended with nothing in between, so a configured prefix must bring its own
    // separator: "notes/" and "1.5" give "notes/1.5".
    return prefix + needVer;
}

void OutdatedSubState::create() {
    MusicBeatState::create();

    bg = vx::VxSprite::create();
    bg->loadGraphic(Paths::image("week54prototype", "shared"));
    bg->scale->set(bg->scale->x() * 1.55, bg->scale->y() * 1.55);
    bg->screenCenter();
    add(bg);

    logo = vx::VxSprite::create(VxG::width, 0);
    logo->loadGraphic(Paths::image("VexoEngineLogo"));
    logo->scale->set(0.3, 0.3);
    // Moves the logo in from the right edge by its unscaled frame height: a width of 1280 and a
    // height of 400 put x at 880.
    logo->set_x(logo->x - logo->frameHeight);
    logo->set_y(logo->y - 180);
    logo->set_alpha(0.8);
    add(logo);

    txt = vx::VxSprite::create<vx::VxText>(0, 0, VxG::width, noticeText(), 32);
    txt->setFormat("VCR OSD Mono", 32, 0xFFC8C8C8, "center");
    txt->setBorderStyle(vx::VxTextBorderStyle::OUTLINE, 0xFF000000, 3);
    txt->screenCenter();
    add(txt);

    // The timers first fire after a full interval, so the first colour change and tilt are started
    // by hand.
    tweenBackground();
    vx::VxTween::angle(logo, logo->angle, -10, kSwing, eased());

    repeatEvery(kSwing, [this] {
        tweenBackground();
        // Advances after the tween has taken its colour and returns to 0 past the last one: with 5
        // colours, 4 is followed by 0.
        colorRotation = colorRotation + 1 < int32_t(bgColors.size()) ? colorRotation + 1 : 0;
    });
    repeatEvery(kSwing, [this] { swingLogo(); });
    repeatEvery(kPulse, [this] { pulseLogo(); });
}

void OutdatedSubState::tweenBackground() {
    const auto target = vx::VxColor::fromString(bgColors[std::size_t(colorRotation)]);
    // Starts from the colour shown now. A string that cannot be parsed makes the target equal to
    // the start, so that step shows no change.
    vx::VxTween::color(bg, kSwing, vx::VxColor(bg->color), target.value_or(vx::VxColor(bg->color)));
}

void OutdatedSubState::swingLogo() {
    // The first tilt ends at -10, after which the targets alternate between 10 and -10. The test
    // is an exact comparison, so an angle other than -10 sends the logo to -10.
    vx::VxTween::angle(logo, logo->angle, logo->angle == -10 ? 10 : -10, kSwing, eased());
}

void OutdatedSubState::pulseLogo() {
    auto values = platform::Dynamic::record();
    // Relies on create() setting alpha to exactly 0.8: the first pulse goes up to 1.0, the next
    // back to 0.8. Any other value also leads to 0.8.
    values.set("alpha", platform::Dynamic(logo->alpha == 0.8 ? 1.0 : 0.8));
    vx::VxTween::tween(logo, values, kPulse, eased());
}

void OutdatedSubState::update(double elapsed) {
    if (auto controls = this->controls()) {
        // Opening the changelog does not leave the notice; only BACK does.
        if (controls->get_ACCEPT()) VxG::openURL(changelogUrl(), "_blank");
        if (controls->get_BACK()) {
            leftState = true;
            VxG::switchState(std::make_shared<MainMenuState>());
        }
    }
    MusicBeatState::update(elapsed);
}

}  // namespace game
