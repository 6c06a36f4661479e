/*
 * Pins the table of hit rules and the health arithmetic built on it. A rule is looked up by rating
 * text, or taken from miss() or letPast() for events without a rating, and healthAfter then
 * applies its health change to the current value.
 */
#include <gtest/gtest.h>

#include <string>

#include "sourceQRV/scoring/HitRules.h"

using namespace game;

TEST(HitRules, EachJudgementChangesTheTalliesByItsRule) {
    struct Case {
        std::string name;
        const HitRule& rule;
        int32_t score;
        double health, fixedWeight, complexWeight;
        bool breaksCombo, countsMiss, keepsPerfect;
        HitCounter counter;
    };
    // "miss" as a rating is not the same as HitRules::miss(): the first changes nothing, the
    // second costs 10 points and 0.04 health and breaks the combo. Ratings are matched by exact
    // letter case, so "Sick" falls to the neutral rule. Only "good", "bad" and "shit" end a
    // perfect run; a missed press leaves that flag alone but counts as a miss.
    const Case cases[] = {
        {"sick", HitRules::forRating("sick"), 350, 0.1, 1, 0, false, false, true, HitCounter::SICK},
        {"good", HitRules::forRating("good"), 200, 0.04, 0.75, 0, false, false, false, HitCounter::GOOD},
        {"bad", HitRules::forRating("bad"), 0, -0.06, 0.5, 0, false, false, false, HitCounter::BAD},
        {"shit", HitRules::forRating("shit"), -300, -0.2, 0.25, 0, true, true, false, HitCounter::SHIT},
        {"a press rated miss", HitRules::forRating("miss"), 0, 0, 0, 0, false, false, true, HitCounter::NONE},
        {"an unknown rating", HitRules::forRating("Sick"), 0, 0, 0, 0, false, false, true, HitCounter::NONE},
        {"a missed press", HitRules::miss(), -10, -0.04, 0, -1, true, true, true, HitCounter::NONE},
        {"a note let past", HitRules::letPast(), 0, -0.075, 0, 0, false, false, true, HitCounter::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule.score, c.score);
        EXPECT_DOUBLE_EQ(c.rule.health, c.health);
        EXPECT_DOUBLE_EQ(c.rule.fixedWeight, c.fixedWeight);
        EXPECT_DOUBLE_EQ(c.rule.complexWeight, c.complexWeight);
        EXPECT_EQ(c.rule.breaksCombo, c.breaksCombo);
        EXPECT_EQ(c.rule.countsMiss, c.countsMiss);
        EXPECT_EQ(c.rule.keepsPerfect, c.keepsPerfect);
        EXPECT_EQ(c.rule.counter, c.counter);
    }
}

TEST(HitRules, GainsStopAtTheMaximumHealthButLossesAlwaysCount) {
    const HitRule& sick = HitRules::forRating("sick");
    const HitRule& shit = HitRules::forRating("shit");
    EXPECT_DOUBLE_EQ(HitRules::healthAfter(1, sick), 1.1);
    EXPECT_DOUBLE_EQ(HitRules::healthAfter(1.95, sick), 2.05);  // below the maximum: the whole gain
    // At 2 the gain is dropped altogether. The check looks at the health before the hit, which is
    // why 1.95 may end at 2.05.
    EXPECT_DOUBLE_EQ(HitRules::healthAfter(2, sick), 2);
    EXPECT_DOUBLE_EQ(HitRules::healthAfter(2.5, HitRules::forRating("good")), 2.5);
    // Losses apply above the maximum too: 2.5 - 0.2 = 2.3.
    EXPECT_DOUBLE_EQ(HitRules::healthAfter(2.5, shit), 2.3);
    // There is no floor at zero, so the result is about -0.1 and the caller sees a negative
    // health.
    EXPECT_DOUBLE_EQ(HitRules::healthAfter(0.1, shit), 0.1 - 0.2);
}
