// A hit's rating pop-up and score, and the accuracy.
#include <cmath>
#include <string>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/text/VxTextBorderStyle.h"
#include "engine/tween/VarTween.h"
#include "engine/tween/VxTween.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/EtternaFunctions.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/Stages.h"
#include "sourceQRV/scoring/HelperFunctions.h"
#include "sourceQRV/scoring/HitRules.h"

namespace game {

using vx::VxG;

namespace {

// Turns a hit into score, health and counters, and into a pop-up of rating picture, timing text
// and combo digits. popUpScore measures how far the hit was from the note's time, lets
// applyHitRule change the totals, then builds sprites that show the new combo and hands them to
// alpha tweens. The tweens' callbacks take the sprites down later; they hold the screen weakly, so
// a pending fade does not keep a closed screen alive. updateAccuracy turns the summed weights into
// percentages.
int roundHalfUp(double value) { return platform::toInt32(std::floor(value + 0.5)); }

// A rating outside these four names gets white.
uint32_t timingColor(const std::string& rating) {
    if (rating == "shit" || rating == "bad") return 0xFFFF0000;
    if (rating == "good") return 0xFF008000;
    if (rating == "sick") return 0xFF00FFFF;
    return 0xFFFFFFFF;
}

// A tween of one sprite's alpha to 0 after `delay` seconds.
std::shared_ptr<vx::VxTween> fadeOut(const std::shared_ptr<vx::VxSprite>& sprite, double delay, vx::TweenOptions options) {
    auto values = platform::Dynamic::record();
    values.set("alpha", 0);
    options.startDelay = delay;
    return vx::VxTween::tween(platform::Dynamic(sprite), values, 0.2, std::move(options));
}

}  // namespace

// Expects daNote->rating to be set already, since the name picks the rule, the picture and the
// text colour. The PlayState must be owned by a shared_ptr, or shared_from_this throws.
void PlayState::popUpScore(const Note::Ptr& daNote) {
    // The distance has no sign, so a hit 40 early and one 40 late weigh the same.
    const double d = std::abs(Conductor::songPosition - daNote->strumTime);
    const double w = EtternaFunctions::wife3(d, Conductor::timeScale);
    if (vocals) vocals->set_volume(1);
    const auto hud = std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(
        std::vector<std::shared_ptr<vx::VxCamera>>{camHUD});

    // The anchor is not added to the screen; the rating takes its x from it. At a width of 1280
    // that is 704, which puts the rating at 579.
    auto anchor = vx::VxSprite::create<vx::VxText>(0, 0, 0, std::to_string(combo), 32);
    anchor->screenCenter();
    anchor->set_x(VxG::width * 0.55);
    anchor->set_y(anchor->y - 350);
    anchor->set_cameras(hud);

    auto rating = vx::VxSprite::create();
    // This weight depends on the exact distance; applyHitRule adds the rule's own weight for the
    // same setting.
    if (GameSave::get("accuracyMod").asFloat() == 1) totalNotesHit += w;
    const std::string& name = daNote->rating;
    // Must run before the digits are built below, because a rule that breaks the combo sets it to
    // 0 and the pop-up shows the result.
    applyHitRule(HitRules::forRating(name));
    // Halves round upwards, for negative values too: 2.5 becomes 3 and -2.5 becomes -2, where
    // std::round would give -3.
    songScoreDef += roundHalfUp(ConvertScore::convertScore(d));

    const bool pixel = stages::pixelStage();
    const std::string prefix = pixel ? "weeb/pixelUI/" : "";
    const std::string suffix = pixel ? "-pixel" : "";
    const bool botplay = GameSave::flag("botplay");

    rating->loadGraphic(Paths::image(prefix + name + suffix));
    rating->screenCenter();
    rating->set_y(rating->y - 50);
    rating->set_x(anchor->x - 125);
    // A position the player has chosen replaces the default one. The timing text and digits are
    // placed from the rating, so they move along with it.
    if (GameSave::flag("changedHit")) {
        rating->set_x(GameSave::get("changedHitX").asFloat());
        rating->set_y(GameSave::get("changedHitY").asFloat());
    }
    rating->acceleration->set_y(550);
    rating->velocity->set_y(rating->velocity->y() - VxG::random->int_(140, 175));
    rating->velocity->set_x(rating->velocity->x() - VxG::random->int_(0, 10));

    // Botplay counts as a perfect 0, which also keeps its hits below the threshold for offset
    // samples.
    const double timing = botplay ? 0 : HelperFunctions::truncateFloat(d, 3);
    // One timing text is kept at a time. timeShown restarts with the new text, so the updates
    // counted for the old one do not make it look finished.
    if (currentTimingShown) remove(currentTimingShown);
    currentTimingShown = vx::VxSprite::create<vx::VxText>(0, 0, 0, "0ms");
    timeShown = 0;
    currentTimingShown->set_color(timingColor(name));
    currentTimingShown->setBorderStyle(vx::VxTextBorderStyle::OUTLINE, 0xFF000000, 1);
    currentTimingShown->set_text(platform::numberText(timing) + "ms");
    currentTimingShown->set_size(20);

    if (timing >= 0.03 && offsetTesting) {
        for (int i = 0; i < 3 && !hits.empty(); ++i) hits.erase(hits.begin());
        for (int i = 0; i < 3 && !hits.empty(); ++i) hits.pop_back();
        hits.push_back(timing);
        double total = 0;
        for (double h : hits) total += h;
        offsetTest = HelperFunctions::truncateFloat(total / hits.size(), 2);
    }
    if (currentTimingShown->alpha != 1) currentTimingShown->set_alpha(1);
    if (!botplay) add(currentTimingShown);

    auto comboLabel = vx::VxSprite::create();
    comboLabel->loadGraphic(Paths::image(prefix + "combo" + suffix));
    comboLabel->screenCenter();
    comboLabel->set_x(rating->x);
    comboLabel->set_y(rating->y + 100);
    comboLabel->acceleration->set_y(600);
    comboLabel->velocity->set_y(comboLabel->velocity->y() - 150);
    currentTimingShown->screenCenter();
    currentTimingShown->set_x(comboLabel->x + 100);
    currentTimingShown->set_y(rating->y + 100);
    currentTimingShown->acceleration->set_y(600);
    currentTimingShown->velocity->set_y(currentTimingShown->velocity->y() - 150);
    // The label's sideways speed must be drawn before the next line, which passes it on so that
    // the timing text drifts along with it.
    comboLabel->velocity->set_x(comboLabel->velocity->x() + VxG::random->int_(1, 10));
    currentTimingShown->velocity->set_x(currentTimingShown->velocity->x() + comboLabel->velocity->x());
    if (!botplay) add(rating);

    for (const auto& sprite : {rating, comboLabel}) {
        if (pixel) {
            sprite->setGraphicSize(platform::toInt32(sprite->get_width() * daPixelZoom * 0.7));
        } else {
            sprite->setGraphicSize(platform::toInt32(sprite->get_width() * 0.7));
            sprite->set_antialiasing(true);
        }
    }
    // The list's type is spelled out because the timing text is a VxText pointer and the others
    // are VxSprite pointers, so it could not be deduced.
    for (const std::shared_ptr<vx::VxSprite>& sprite :
         std::initializer_list<std::shared_ptr<vx::VxSprite>>{currentTimingShown, comboLabel, rating}) {
        // The hitbox is refreshed after the scaling above, since it would otherwise keep the
        // unscaled size.
        sprite->updateHitbox();
        sprite->set_cameras(hud);
    }

    const std::string comboText = std::to_string(combo);
    std::vector<int> digits;
    // Two digits are padded to three: 12 gives 0, 1, 2, while 123 gives 1, 2, 3. A single digit is
    // not padded.
    if (comboText.size() == 2) digits.push_back(0);
    for (char c : comboText)
        if (c >= '0' && c <= '9') digits.push_back(c - '0');
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    for (std::size_t k = 0; k < digits.size(); ++k) {
        auto digit = vx::VxSprite::create();
        digit->loadGraphic(Paths::image(prefix + "num" + std::to_string(digits[k]) + suffix));
        digit->screenCenter();
        // Digits stand 43 pixels apart: for a three-digit combo at -50, -7 and 36 from the
        // rating's x.
        digit->set_x(rating->x + 43.0 * k - 50);
        digit->set_y(rating->y + 100);
        digit->set_cameras(hud);
        if (pixel) {
            digit->setGraphicSize(platform::toInt32(digit->get_width() * daPixelZoom));
        } else {
            digit->set_antialiasing(true);
            digit->setGraphicSize(platform::toInt32(digit->get_width() * 0.5));
        }
        digit->updateHitbox();
        digit->acceleration->set_y(VxG::random->int_(200, 300));
        digit->velocity->set_y(digit->velocity->y() - VxG::random->int_(140, 160));
        digit->velocity->set_x(VxG::random->float_(-5, 5));
        // Combos of 1 to 9 stay off the screen, while 0 is shown, as after a break. Digits that
        // are not added still run their fade, which destroys them.
        if (combo >= 10 || combo == 0) add(digit);
        vx::TweenOptions options;
        // A finished pop-up leaves the screen's list too, so its slot is reused.
        options.onComplete = [weakSelf, digit](vx::VxTween&) {
            if (auto self = weakSelf.lock()) self->remove(digit);
            digit->destroy();
        };
        // Turns milliseconds into seconds and doubles them: a crochet of 500 holds the digits for
        // 1 second, against 0.5 for the rating and the label.
        fadeOut(digit, Conductor::crochet * 0.002, options);
    }

    vx::TweenOptions ratingFade;
    ratingFade.onUpdate = [weakSelf](vx::VxTween&) {
        // The rating's fade drives the timing text as well: 0.02 less alpha on each update. It
        // works on whichever text is current, so after a quick second hit two fades can dim the
        // same one.
        auto self = weakSelf.lock();
        if (!self || !self->currentTimingShown) return;
        self->currentTimingShown->set_alpha(self->currentTimingShown->alpha - 0.02);
        self->timeShown += 1;
    };
    fadeOut(rating, Conductor::crochet * 0.001, ratingFade);

    vx::TweenOptions comboFade;
    comboFade.onComplete = [weakSelf, anchor, comboLabel, rating](vx::VxTween&) {
        anchor->destroy();
        comboLabel->destroy();
        auto self = weakSelf.lock();
        // The timing text goes only after at least 20 fade updates. A text renewed by a later hit
        // normally has fewer and is left to that hit's own fade.
        if (self && self->currentTimingShown && self->timeShown >= 20) {
            self->remove(self->currentTimingShown);
            self->currentTimingShown = nullptr;
        }
        // The rating is destroyed here, not in its own fade, which has no completion callback;
        // both fades share the same delay and length.
        if (self) self->remove(rating);
        rating->destroy();
    };
    fadeOut(comboLabel, Conductor::crochet * 0.001, comboFade);
    curSection += 1;
}

// Applies a rule's effects to the running totals. The miss count, the combo break and the rating
// counter are separate fields, so one rule can change several of them.
void PlayState::applyHitRule(const HitRule& rule) {
    songScore += rule.score;
    health = HitRules::healthAfter(health, rule);
    if (rule.breaksCombo) combo = 0;
    if (rule.countsMiss) misses += 1;
    if (!rule.keepsPerfect) ss = false;
    switch (rule.counter) {
        case HitCounter::SICK:
            sicks += 1;
            break;
        case HitCounter::GOOD:
            goods += 1;
            break;
        case HitCounter::BAD:
            bads += 1;
            break;
        case HitCounter::SHIT:
            shits += 1;
            break;
        case HitCounter::NONE:
            break;
    }
    const double accuracyMode = GameSave::get("accuracyMod").asFloat();
    // The setting chooses which weight feeds the accuracy; a value other than 0 or 1 adds nothing
    // here.
    if (accuracyMode == 0) totalNotesHit += rule.fixedWeight;
    if (accuracyMode == 1) totalNotesHit += rule.complexWeight;
}

void PlayState::updateAccuracy() {
    // Counted before the divisions, so the first note divides by 1 and not by 0.
    totalPlayed += 1;
    // Weights can sum below zero, so the result is held at 0: 7.5 over 10 notes gives 75, and -1
    // over 4 gives 0. There is no upper limit.
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
    accuracyDefault = std::max(0.0, totalNotesHitDefault / totalPlayed * 100);
}

}  // namespace game
