/*
 * Combines the raw checks of a binding with its combo and forbidden codes. The public questions
 * ask the virtual check for the input first and the code lists only if it succeeds; the base
 * checks all answer false, so a subclass supplies the device.
 */
#include "engine/ui/cursor/VxBaseMultiInput.h"

#include <algorithm>
#include <typeinfo>

namespace vx {

namespace {
// Both absent, or both present with every code of `mine` among `theirs`.
bool coveredBy(const VxBaseMultiInput::Codes& mine, const VxBaseMultiInput::Codes& theirs) {
    // A missing list and an empty one are different here, so they do not cover each other.
    if (mine.has_value() != theirs.has_value()) return false;
    if (!mine) return true;
    // With mine {1} and theirs {1, 2} the answer is true; swapped, it is false.
    return std::ranges::all_of(*mine, [&](int code) { return std::ranges::find(*theirs, code) != theirs->end(); });
}
}  // namespace

VxBaseMultiInput::VxBaseMultiInput(int input, Codes combos, Codes forbiddens)
    : input(input), combos(std::move(combos)), forbiddens(std::move(forbiddens)) {}

void VxBaseMultiInput::destroy() {
    combos.reset();
    forbiddens.reset();
}

bool VxBaseMultiInput::justPressed() const { return checkJustPressed() && passCombosAndForbiddens(); }

bool VxBaseMultiInput::pressed() const { return checkPressed() && passCombosAndForbiddens(); }

bool VxBaseMultiInput::justReleased() const { return checkJustReleased() && (!forbiddens || checkForbiddens(false)); }

// A list that is absent sets no condition. The flags are the held state each list is expected to
// have.
bool VxBaseMultiInput::passCombosAndForbiddens(bool combosPressed, bool forbiddensPressed) const {
    return (!combos || checkCombos(combosPressed)) && (!forbiddens || checkForbiddens(forbiddensPressed));
}

bool VxBaseMultiInput::equals(const VxBaseMultiInput* other) const {
    if (!other || typeid(*other) != typeid(*this) || other->input != input) return false;
    return coveredBy(combos, other->combos) && coveredBy(forbiddens, other->forbiddens);
}

}  // namespace vx
