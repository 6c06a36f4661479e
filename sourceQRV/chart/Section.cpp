/*
 * Builds the dynamic record of an empty chart section, in which the step length is the caller's
 * only choice.
 */
#include "sourceQRV/chart/Section.h"

namespace game {

platform::Dynamic Section::create(int32_t lengthInSteps) {
    platform::Dynamic section = platform::Dynamic::record();
    section.set("sectionNotes", platform::Dynamic::array());
    section.set("lengthInSteps", lengthInSteps);
    section.set("typeOfSection", 0);
    section.set("mustHitSection", true);
    return section;
}

}  // namespace game
