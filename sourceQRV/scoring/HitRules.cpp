/*
 * Holds what each judgement does to score, health, accuracy, combo and counters as constant
 * tables. Callers look a rule up by rating or event and apply its fields themselves; only the
 * health sum is done here. The returned references point at constants that live as long as the
 * program.
 */
#include "sourceQRV/scoring/HitRules.h"

namespace game {

namespace {

constexpr HitRule kSick{.score = 350, .health = 0.1, .fixedWeight = 1, .counter = HitCounter::SICK};
constexpr HitRule kGood{
    .score = 200, .health = 0.04, .fixedWeight = 0.75, .keepsPerfect = false, .counter = HitCounter::GOOD};
constexpr HitRule kBad{
    .score = 0, .health = -0.06, .fixedWeight = 0.5, .keepsPerfect = false, .counter = HitCounter::BAD};
constexpr HitRule kShit{.score = -300,
                        .health = -0.2,
                        .fixedWeight = 0.25,
                        .breaksCombo = true,
                        .countsMiss = true,
                        .keepsPerfect = false,
                        .counter = HitCounter::SHIT};
constexpr HitRule kNone{};
constexpr HitRule kMiss{.score = -10, .health = -0.04, .complexWeight = -1, .breaksCombo = true, .countsMiss = true};
// Comes on top of kMiss, so a note let past costs 0.04 + 0.075 = 0.115 health in all.
constexpr HitRule kLetPast{.health = -0.075};

}  // namespace

const HitRule& HitRules::forRating(std::string_view rating) {
    if (rating == "sick") return kSick;
    if (rating == "good") return kGood;
    if (rating == "bad") return kBad;
    if (rating == "shit") return kShit;
    return kNone;
}

const HitRule& HitRules::miss() { return kMiss; }

const HitRule& HitRules::letPast() { return kLetPast; }

double HitRules::healthAfter(double health, const HitRule& rule) {
    // The sum is not clamped: 1.95 plus a sick's 0.1 gives 2.05, and further gains then leave it
    // there.
    if (rule.health > 0 && health >= kMaxHealth) return health;
    return health + rule.health;
}

}  // namespace game
