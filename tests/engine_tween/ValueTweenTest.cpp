/*
 * Checks what tweens write to their targets: fields of objects and records, plain numbers, colours
 * and angles. A field tween resolves the parents of dotted paths when it is made but reads start
 * values only at the first step that writes, and many cases here turn on that gap. Tests change
 * the target between creation and step(), then compare the result with start + (end - start) *
 * scale. Errors are caught as text with errorOf(), which gives an empty string when nothing was
 * thrown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "engine/tween/AngleTween.h"
#include "engine/tween/ColorTween.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VarTween.h"

using namespace vx;
using platform::Dynamic;
using vxtest::Target;
using vxtest::errorOf;
using vxtest::TweenTest;
using vxtest::values;

namespace {

using ValueTween = TweenTest;

TEST_F(ValueTween, StartValueIsReadAtTheFirstStepAndTheEndIsExact) {
    auto sprite = std::make_shared<Target>();
    auto t = VxTween::tween(sprite, values({{"alpha", 0}}), 1);
    sprite->alpha = 0.5;  // changed after the tween was made
    step(0.5);
    // Half way from 0.5 to 0 is 0.25. A start value read at creation would have been 1 and given
    // 0.5 here.
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.25);
    step(0.5);
    EXPECT_EQ(sprite->alpha, 0);
}

TEST_F(ValueTween, FieldsThatAreNotFiniteAreNumbersToTweenFromAndTo) {
    const double nan = std::nan(""), inf = INFINITY;
    struct Case {
        double start, end;
        bool nanAtEnd;  // else the end value itself
    };
    // The results follow floating-point rules for start + (end - start) * scale. From inf to 10
    // the range is -inf, and inf + -inf is NaN; from 0 to inf the sum is simply inf, which equals
    // the end.
    const Case cases[] = {{nan, 10, true}, {inf, 10, true}, {-inf, 0, true}, {0, nan, true}, {0, inf, false},
                          {5, -inf, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        auto sprite = std::make_shared<Target>();
        sprite->alpha = c.start;
        auto t = VxTween::tween(sprite, values({{"alpha", c.end}}), 1);
        EXPECT_EQ(errorOf([&] { step(0.5); }), "");
        // Together the two steps make 1.1 seconds, past the one-second duration, so the end value
        // has been written by now.
        EXPECT_EQ(errorOf([&] { step(0.6); }), "");
        EXPECT_TRUE(t->finished || manager->_tweens.empty()) << "the tween ran to its end";
        if (c.nanAtEnd)
            EXPECT_TRUE(std::isnan(sprite->alpha)) << sprite->alpha;
        else
            EXPECT_EQ(sprite->alpha, c.end);
        manager->clear();
    }
}

TEST_F(ValueTween, NamedAndDottedFields) {
    auto sprite = std::make_shared<Target>();
    auto t = VxTween::tween(sprite, values({{"x", 100}, {"scale.x", 3}}), 1);
    step(1);
    EXPECT_EQ(sprite->x, 100);
    EXPECT_EQ(sprite->scale->x, 3);

    // No step follows, so the matching below works on a tween that has not read its start values
    // yet.
    auto t2 = VxTween::tween(sprite, values({{"x", 0}, {"scale.x", 0}}), 1);
    Dynamic scale(sprite->scale);
    struct Case {
        Dynamic object;
        std::optional<std::string_view> field;
        bool expected;
    };
    // The scale object matches "x" because "scale.x" was resolved to that object and its last
    // name. A missing field name asks whether the tween touches the object at all.
    const Case cases[] = {
        {Dynamic(sprite), "x", true},  {scale, "x", true},      {Dynamic(sprite), std::nullopt, true},
        {Dynamic(sprite), "y", false}, {scale, "y", false},     {Dynamic(std::make_shared<Target>()), "x", false},
        {Dynamic(1), "x", false},      {Dynamic::record(), std::nullopt, false},
    };
    for (const auto& c : cases) EXPECT_EQ(t2->isTweenOf(c.object, c.field), c.expected) << c.field.value_or("null");
}

TEST_F(ValueTween, RecordsAreTweenedLikeObjects) {
    auto record = values({{"volume", 0}, {"inner", values({{"pan", -1}})}});
    VxTween::tween(record, values({{"volume", 1}, {"inner.pan", 1}}), 1);
    step(0.5);
    EXPECT_DOUBLE_EQ(record.get("volume").asFloat(), 0.5);
    EXPECT_DOUBLE_EQ(record.get("inner").get("pan").asFloat(), 0);
}

TEST_F(ValueTween, ErrorTexts) {
    auto sprite = std::make_shared<Target>();
    struct Case {
        Dynamic values;
        std::string atCreation;
        std::string atFirstStep;
    };
    const Case cases[] = {
        {Dynamic(5), "Unsupported properties container - use an object containing key/value pairs.", ""},
        {Dynamic(), "Unsupported properties container - use an object containing key/value pairs.", ""},
        {values({{"nothing.x", 1}}), "The object does not have the property \"nothing\" in \"nothing.x\"", ""},
        {values({{"scale.x.y", 1}}), "The object does not have the property \"x\" in \"scale.x.y\"", ""},
        {values({{"missing", 1}}), "", "The object does not have the property \"missing\""},
        {values({{"nothing", 1}}), "", "The object does not have the property \"nothing\""},
        {values({{"label", 1}}), "", "The property \"label\" is not numeric."},
    };
    for (const auto& c : cases) {
        std::size_t before = manager->_tweens.size();
        EXPECT_EQ(errorOf([&] { VxTween::tween(sprite, c.values, 1); }), c.atCreation);
        // A bad container or a broken parent path throws while the tween is being made, before it
        // reaches the list. The last name of a path is looked up only at the first step, so
        // "nothing" fails later than "nothing.x".
        if (!c.atCreation.empty()) {
            EXPECT_EQ(manager->_tweens.size(), before);  // not added
            continue;
        }
        EXPECT_EQ(errorOf([&] { step(0.1); }), c.atFirstStep);
        manager->clear();
    }
}

TEST_F(ValueTween, StartValuesReadBeforeAFailingFieldAreKept) {
    // "b" is missing at the first read: the error leaves "a" read, and the next step
    // neither reads "a" again nor throws; "b" never got a start value.
    auto record = values({{"a", 2}});
    // The order of the fields matters: "a" has to be read successfully before "b" throws.
    VxTween::tween(record, values({{"a", 10}, {"b", 10}}), 1);
    EXPECT_EQ(errorOf([&] { step(0.25); }), "The object does not have the property \"b\"");
    record.set("b", 0);
    EXPECT_EQ(errorOf([&] { step(0.25); }), "");
    EXPECT_DOUBLE_EQ(record.get("a").asFloat(), 2 + 8 * 0.25);  // the failed step added no time
    // The 0 set above has been overwritten, because the missing start value carries through the
    // sum as NaN.
    EXPECT_TRUE(std::isnan(record.get("b").asFloat()));
}

TEST_F(ValueTween, NothingIsWrittenDuringTheStartDelay) {
    auto sprite = std::make_shared<Target>();
    auto options = logging("a");
    options.startDelay = 0.5;
    VxTween::tween(sprite, values({{"alpha", 0}}), 1, options);
    step(0.3);
    // The total is 0.6 seconds, 0.1 past the delay. The start and update callbacks run on this
    // step, yet alpha keeps its old value.
    step(0.3);  // starts the run, writes nothing yet
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update"}));
    EXPECT_EQ(sprite->alpha, 1);
    sprite->alpha = 0.8;  // the start value is read at the next step
    step(0.3);
    // After 0.9 seconds the run is at 0.9 - 0.5 = 0.4, so alpha is 0.8 - 0.32 = 0.48.
    EXPECT_NEAR(sprite->alpha, 0.8 - 0.8 * 0.4, 1e-12);
}

TEST_F(ValueTween, RepeatingRunsGoBetweenTheSameEnds) {
    auto sprite = std::make_shared<Target>();
    TweenOptions looping;
    looping.type = VxTweenType::LOOPING;
    VxTween::tween(sprite, values({{"x", 10}}), 1, looping);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        step(0.5);
        xs.push_back(sprite->x);
    }
    // The second round begins from the stored start of 0. Reading the field again would start it
    // at 10 and leave x there.
    EXPECT_EQ(xs, (std::vector<double>{5, 10, 5, 10}));

    manager->clear();
    sprite->x = 0;
    TweenOptions backward;
    backward.type = VxTweenType::BACKWARD;
    VxTween::tween(sprite, values({{"x", 10}}), 1, backward);
    // A backward run goes from the end value to the start value: a quarter of the way from 10 to 0
    // is 7.5.
    step(0.25);
    EXPECT_EQ(sprite->x, 7.5);
    step(0.75);
    EXPECT_EQ(sprite->x, 0);
}

TEST_F(ValueTween, EmptyRecordRunsItsTimingOnly) {
    auto sprite = std::make_shared<Target>();
    VxTween::tween(sprite, Dynamic::record(), 1, logging("a"));
    step(1);
    // The step that finishes a run logs no update, only the start and the completion.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.complete"}));
}

TEST_F(ValueTween, CancelInsideACallbackWritesNothingMore) {
    auto sprite = std::make_shared<Target>();
    TweenOptions options;
    options.onUpdate = [](VxTween& t) { t.cancel(); };
    VxTween::tween(sprite, values({{"x", 10}}), 1, options);
    step(0.5);
    // The update callback runs before the fields are written, so cancelling there keeps even this
    // step's value of 5 from reaching x.
    EXPECT_EQ(sprite->x, 0);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(ValueTween, NumTweenCallsItsFunctionEveryStepDelayIncluded) {
    std::vector<double> seen;
    TweenOptions options;
    options.startDelay = 1;
    VxTween::num(2, 4, 1, options, [&](double v) { seen.push_back(v); });
    step(0.5, 2);
    step(0.5);
    // Two steps pass within the delay and each hands over the start value 2. The third is 0.5 into
    // the run, half way from 2 to 4.
    EXPECT_EQ(seen, (std::vector<double>{2, 2, 3}));
}

TEST_F(ValueTween, ColorTweenBlendsEachChannelAndColoursTheSprite) {
    auto sprite = std::make_shared<Target>();
    auto t = VxTween::color(sprite, 1, VxColor(0xFF000000u), VxColor(0x00FFFFFFu));
    step(0.5);
    // Half of 255 is 127.5, which is cut to 127 (0x7F) whether the channel rises or falls.
    EXPECT_EQ(t->color.argb(), 0x7F7F7F7Fu);
    EXPECT_EQ(static_cast<uint32_t>(sprite->color), 0x7F7F7F7Fu);
    EXPECT_DOUBLE_EQ(sprite->alpha, 127 / 255.0);
    EXPECT_TRUE(t->isTweenOf(Dynamic(sprite), "color"));
    // The tween changes alpha as well, but it answers only to the name "color".
    EXPECT_FALSE(t->isTweenOf(Dynamic(sprite), "alpha"));

    // Overshooting curves are clamped per channel.
    TweenOptions options;
    options.ease = VxEase::backIn;
    // With no sprite the blended colour is only kept in the tween itself.
    auto c = VxTween::color(nullptr, 1, VxColor(0xFF00FF00u), VxColor(0xFFFF00FFu), options);
    step(0.1);  // scale -0.0143: red and blue below 0, green above 255
    EXPECT_EQ(c->color.argb(), 0xFF00FF00u);
}

TEST_F(ValueTween, AngleTweenWrapsTheSpritesAngleOnly) {
    auto sprite = std::make_shared<Target>();
    auto t = VxTween::angle(sprite, 350, 370, 1);
    step(0.75);
    // 350 + 20 * 0.75 = 365 stays unwrapped in the tween, so its own value runs on past a full
    // turn, while the sprite gets 5.
    EXPECT_DOUBLE_EQ(t->angle, 365);
    EXPECT_DOUBLE_EQ(sprite->angle, 5);
    VxTween::angle(sprite, -90, 0, 1);
    EXPECT_EQ(sprite->angle, -90);  // at once, before a step
    EXPECT_TRUE(t->isTweenOf(Dynamic(sprite), "angle"));
    EXPECT_FALSE(t->isTweenOf(Dynamic(sprite), "x"));
}

}  // namespace
