#include "sourceQRV/menus/StoryWeeks.h"

#include <cctype>

namespace game {

namespace {

// Lower case, separators dropped, so display names and file names compare equal.
std::string normalised(const std::string& name) {
    std::string key;
    for (const unsigned char c : name)
        if (c != ' ' && c != '-' && c != '_') key += char(std::tolower(c));
    return key;
}

// File names of songs whose display name differs by more than case and separators.
const std::vector<std::pair<std::string, std::string>>& aliases() {
    static const std::vector<std::pair<std::string, std::string>> table = {{"philly", "phillynice"}};
    return table;
}

}  // namespace

const std::vector<StoryWeek>& storyWeeks() {
    static const std::vector<StoryWeek> weeks = {
        {{"Tutorial"}, {"", "bf", "gf"}, ""},
        {{"Bopeebo", "Zudur", "Dad Battle"}, {"dad", "bf", "gf"}, "Daddy Dearest"},
        {{"Spookeez", "South", "Monster"}, {"spooky", "bf", "gf"}, "Spooky Month"},
        {{"Pico", "Philly Nice", "Blammed"}, {"pico", "bf", "gf"}, "PICO"},
        {{"Satin Panties", "High", "Milf"}, {"mom", "bf", "gf"}, "MOMMY MUST MURDER"},
        {{"Cocoa", "Eggnog", "Winter Horrorland"}, {"parents-christmas", "bf", "gf"}, "RED SNOW"},
        {{"Senpai", "Roses", "Thorns"}, {"senpai", "bf", "gf"}, "Hating Simulator ft. Lira Moss"},
        {{"Civil Diss", "NocKnock", "Miranda Wrongs"}, {"drell-content", "bf", "gf"}, "Go Checkout QUORVANE COPS"},
    };
    return weeks;
}

int storyWeekOfSong(const std::string& song) {
    std::string key = normalised(song);
    for (const auto& [alias, name] : aliases())
        if (key == alias) key = name;
    const auto& weeks = storyWeeks();
    for (std::size_t week = 0; week < weeks.size(); ++week)
        for (const auto& name : weeks[week].songs)
            if (normalised(name) == key) return int(week);
    return 0;
}

}  // namespace game
