#pragma once
#include <string>
#include <vector>

namespace game {

// One story week: its songs in play order, the three menu characters (left, centre,
// right) and its display name.
struct StoryWeek {
    std::vector<std::string> songs;
    std::vector<std::string> characters;
    std::string name;
};

// The built-in weeks, week 0 (the tutorial) first.
const std::vector<StoryWeek>& storyWeeks();

}  // namespace game
