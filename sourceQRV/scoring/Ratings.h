#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The hit counters of the song being played that the rank and score line read.
struct HitCounts {
    int32_t misses = 0;
    int32_t shits = 0;
    int32_t bads = 0;
    int32_t goods = 0;
};

class Ratings {
public:
    // "sick", "good", "bad", "shit" or "miss" for a timing difference in ms; the windows
    // scale with customSafeZone / 166 when given, else with the beat clock's time scale.
    // Always "good" with the setting "botplay" on.
    static std::string CalculateRating(double noteDiff, std::optional<double> customSafeZone = std::nullopt);
    // Combo label and letter rank, e.g. "(SDCB) AA."; "N/A" at accuracy 0, "BotPlay" in botplay.
    static std::string GenerateLetterRank(double accuracy, const HitCounts& counts);
    // The heads-up score line.
    static std::string CalculateRanking(int32_t score, int32_t scoreDefault, int32_t nps, int32_t maxNps,
                                        double accuracy, const HitCounts& counts);
};

class ConvertScore {
public:
    // Points of a timing difference rated with the default windows, whatever the safe frames.
    static int32_t convertScore(double noteDiff);
};

}  // namespace game
