/*
 * Deletes the selected objects, either on the Delete key or at once when the tool is activated,
 * after which it gives up being the active tool. Both paths go through doDeletion, which empties
 * the selection afterwards.
 */
#include "engine/debug/interaction/tools/Eraser.h"

#include "engine/core/VxG.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/game/VxState.h"
#include "engine/sprite/VxSprite.h"

namespace vx::debug {

namespace {
constexpr int kShift = 16;
constexpr int kDelete = 46;

}  // namespace

Tool* Eraser::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Eraser";
    return this;
}

void Eraser::update() {
    if (_brain->keyJustPressed(kDelete)) doDeletion(_brain->keyPressed(kShift));
}

void Eraser::activate() {
    doDeletion(_brain->keyPressed(kShift));
    _brain->setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove) {
    if (!_brain->selectedItems) return;
    findAndDelete(*_brain->selectedItems, remove);
    _brain->clearSelection();
}

void Eraser::findAndDelete(VxGroup& items, bool remove) {
    if (!items.members) return;
    // Walks a copy, so a change to the selection during the loop can't upset it.
    const VxGroup::List snapshot = *items.members;
    for (const auto& member : snapshot) {
        // Groups in the selection are left alone.
        if (!member || member->vxType == VxType::GROUP) continue;
        member->kill();
        if (remove)
            if (auto state = VxG::get_state()) removeFromMemory(member, *state);
    }
}

void Eraser::removeFromMemory(const std::shared_ptr<VxBasic>& item, VxGroupBase& parentGroup) {
    std::vector<std::shared_ptr<VxBasic>> snapshot;
    // The slots are copied because removeMember below changes the group being walked.
    for (int32_t i = 0; i < parentGroup.slotCount(); ++i) snapshot.push_back(parentGroup.slotAt(i));
    for (const auto& member : snapshot) {
        if (!member) continue;
        // The search goes on after a match, so an item held by several groups leaves them all.
        if (auto group = VxGroupBase::resolveGroup(member)) removeFromMemory(item, *group);
        if (member == item) parentGroup.removeMember(item, true);
    }
}

}  // namespace vx::debug
