#pragma once
#include <cstdint>

#include "platform/runtime/Dynamic.h"

namespace game {

// A new chart section with its construction defaults.
class Section {
public:
    static constexpr int32_t COPYCAT = 0;

    // {sectionNotes: [], lengthInSteps, typeOfSection: 0, mustHitSection: true}
    static platform::Dynamic create(int32_t lengthInSteps = 16);
};

}  // namespace game
