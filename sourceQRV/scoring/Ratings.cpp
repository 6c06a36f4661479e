/*
 * Turns timing differences into ratings, and accuracy and hit counters into the score line's text.
 * CalculateRanking builds the line and takes its last part from GenerateLetterRank, while
 * convertScore goes from a rating to its points in HitRules. The botplay setting is read on every
 * call, so switching it takes effect at once.
 */
#include "sourceQRV/scoring/Ratings.h"

#include <cmath>
#include <utility>

#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/scoring/HelperFunctions.h"
#include "sourceQRV/scoring/HitRules.h"

namespace game {

namespace {

// Tests run from strictest to loosest, so the order matters; 1 to 9 misses give "(SDCB)", 10 or
// more "(Clear)".
std::string comboLabel(const HitCounts& c) {
    if (c.misses == 0 && c.bads == 0 && c.shits == 0 && c.goods == 0) return "(MFC)";
    if (c.misses == 0 && c.bads == 0 && c.shits == 0) return "(GFC)";
    if (c.misses == 0) return "(FC)";
    if (c.misses < 10) return "(SDCB)";
    return "(Clear)";
}

std::string rankText(double accuracy) {
    static const std::pair<double, const char*> ranks[] = {
        {99.9935, " AAAAA"}, {99.98, " AAAA:"}, {99.97, " AAAA."}, {99.955, " AAAA"}, {99.9, " AAA:"},
        {99.8, " AAA."},     {99.7, " AAA"},    {99, " AA:"},      {96.5, " AA."},    {93, " AA"},
        {90, " A:"},         {85, " A."},       {80, " A"},        {70, " B"},        {60, " C"},
    };
    // The first threshold reached wins, so the table must stay in descending order: 96.7 fails 99
    // and gets " AA." at 96.5.
    for (const auto& [least, text] : ranks)
        if (accuracy >= least) return text;
    return " D";
}

}  // namespace

std::string Ratings::CalculateRating(double noteDiff, std::optional<double> customSafeZone) {
    double ts = customSafeZone ? *customSafeZone / 166 : Conductor::timeScale;
    if (GameSave::flag("botplay")) return "good";
    // Early and late presses count alike, and a window includes its edge: at scale 1, -90 is
    // "good" and 90.5 is "bad".
    double d = std::fabs(noteDiff);
    if (d <= 45 * ts) return "sick";
    if (d <= 90 * ts) return "good";
    if (d <= 135 * ts) return "bad";
    if (d <= 166 * ts) return "shit";
    return "miss";
}

std::string Ratings::GenerateLetterRank(double accuracy, const HitCounts& counts) {
    if (accuracy == 0) return "N/A";
    if (GameSave::flag("botplay")) return "BotPlay";
    return comboLabel(counts) + rankText(accuracy);
}

std::string Ratings::CalculateRanking(int32_t score, int32_t scoreDefault, int32_t nps, int32_t maxNps,
                                      double accuracy, const HitCounts& counts) {
    bool botplay = GameSave::flag("botplay");
    std::string line;
    if (GameSave::flag("npsDisplay")) {
        line = "NPS: " + platform::numberText(nps) + " (Max " + platform::numberText(maxNps) + ")";
        if (!botplay) line += " | ";
    }
    // In botplay the line ends here: the NPS part, or empty text when that display is off.
    if (botplay) return line;
    line += "Score:" + platform::numberText(score);
    // With safe frames other than 10, the default score follows in brackets.
    if (Conductor::safeFrames != 10) line += " (" + platform::numberText(scoreDefault) + ")";
    line += " | Combo Breaks:" + platform::numberText(counts.misses) +
            " | Accuracy:" + platform::numberText(HelperFunctions::truncateFloat(accuracy, 2)) + " %" + " | " +
            GenerateLetterRank(accuracy, counts);
    return line;
}

int32_t ConvertScore::convertScore(double noteDiff) {
    // 166 / 166 makes the scale 1, so 60 ms is "good" and gives 200 points.
    return HitRules::forRating(Ratings::CalculateRating(noteDiff, 166)).score;
}

}  // namespace game
