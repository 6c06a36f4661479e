/*
 * Holds the built-in story weeks as one table, built on the first call and shared by reference
 * afterwards.
 */
#include "sourceQRV/menus/StoryWeeks.h"

namespace game {

const std::vector<StoryWeek>& storyWeeks() {
    // A week's position is its number, also used for scores and unlock flags, so reordering
    // changes their meaning. Each entry needs a song and three characters.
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

}  // namespace game
