/*
 * Compares a chart's members with two tables of known names and words the strangers as one text.
 * The walk goes from the top level to the song and then through its sections, and names appear in
 * the order found.
 */
#include "sourceQRV/chart/ChartKeys.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>

namespace game {

namespace {

// Mirrors the members ChartSong reads; one added there must be added here, or charts using it are
// reported.
constexpr std::array<std::string_view, 11> kSongKeys = {"song",    "bpm",     "speed",     "needsVoices",
                                                        "player1", "player2", "gfVersion", "noteStyle",
                                                        "stage",   "notes",   "validScore"};
// The same pairing holds with ChartSection.
constexpr std::array<std::string_view, 7> kSectionKeys = {"lengthInSteps", "mustHitSection", "bpm",         "changeBPM",
                                                          "altAnim",       "typeOfSection",  "sectionNotes"};

template <std::size_t N>
bool known(const std::array<std::string_view, N>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

struct Found {
    std::vector<std::string> named;
    std::set<std::string> seen;
    std::size_t more = 0;

    void add(const std::string& key, const std::string& where) {
        // Repeats are judged by key alone, so a key found in sections 0 and 5 is listed once, with
        // section 0.
        if (!seen.insert(key).second) return;
        if (named.size() < kMaxNamedChartKeys)
            named.push_back("\"" + key + "\"" + (where.empty() ? "" : " (" + where + ")"));
        else
            ++more;
    }
};

template <std::size_t N>
void check(const platform::Dynamic& record, const std::array<std::string_view, N>& keys, const std::string& where,
           Found& found) {
    // A value without members is passed over silently.
    const auto members = record.membersRef();
    if (!members) return;
    for (const auto& [key, value] : members->entries())
        if (!known(keys, key)) found.add(key, where);
}

}  // namespace

std::string unknownChartKeys(const platform::Dynamic& document) {
    Found found;
    if (const auto top = document.membersRef())
        for (const auto& [key, value] : top->entries())
            if (key != "song") found.add(key, "beside \"song\"");
    const platform::Dynamic song = document.get("song");
    check(song, kSongKeys, "", found);
    const platform::Dynamic sections = song.get("notes");
    for (std::size_t i = 0; i < sections.size(); ++i)
        check(sections.at(i), kSectionKeys, "section " + std::to_string(i), found);
    std::string text;
    for (const std::string& name : found.named) text += (text.empty() ? "" : ", ") + name;
    // Twelve distinct strangers give ten names and "and 2 more".
    if (found.more) text += " and " + std::to_string(found.more) + " more";
    return text;
}

}  // namespace game
