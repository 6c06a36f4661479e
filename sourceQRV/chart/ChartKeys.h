#pragma once
#include <string>

#include "platform/runtime/Dynamic.h"

namespace game {

inline constexpr std::size_t kMaxNamedChartKeys = 10;

// The keys of a chart document that the game does not read ("sectionNote" for "sectionNotes"),
// as one text naming each with its place: `"sectionNote" (section 0)`. Empty when every key is
// known. At most kMaxNamedChartKeys distinct keys are named, then how many more there are.
std::string unknownChartKeys(const platform::Dynamic& document);

}  // namespace game
