#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// Which hit counter a judgement adds one to.
enum class HitCounter { NONE, SICK, GOOD, BAD, SHIT };

// What one judgement does to the song's tallies.
struct HitRule {
    int32_t score = 0;         // added to the song's score
    double health = 0;         // added to the health; a gain only while it is below kMaxHealth
    double fixedWeight = 0;    // notes hit, in the fixed accuracy mode
    double complexWeight = 0;  // notes hit, in the timing-based accuracy mode (besides its own weight)
    bool breaksCombo = false;  // the combo starts again from 0
    bool countsMiss = false;   // a combo break on the score line
    bool keepsPerfect = true;  // leaves the perfect-run flag as it is
    HitCounter counter = HitCounter::NONE;
};

// The rules of a hit, a miss and a note let past, in one table.
class HitRules {
public:
    static constexpr double kMaxHealth = 2;

    // A press rated "sick", "good", "bad" or "shit"; any other rating ("miss") changes nothing.
    static const HitRule& forRating(std::string_view rating);
    // A press that found no note to hit, or a note missed.
    static const HitRule& miss();
    // What a note scrolled past the receptors costs on top of its miss.
    static const HitRule& letPast();

    // The health after `rule`: a gain applies only while the health is below kMaxHealth.
    static double healthAfter(double health, const HitRule& rule);
};

}  // namespace game
