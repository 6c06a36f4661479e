#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/IVxGroupHolder.h"
#include "engine/core/VxBasic.h"

namespace vx {

// What code that does not know a group's member type sees of it: its slots.
class VxGroupBase : public VxBasic {
public:
    // Slots in use, empty ones included.
    virtual int32_t slotCount() const = 0;
    // The member in a slot; null for an empty slot or an index out of range.
    virtual std::shared_ptr<VxBasic> slotAt(int32_t index) const = 0;
    // The most slots the group fills (0: unlimited); the setter cuts what lies beyond.
    virtual int32_t get_maxSize() const = 0;
    virtual int32_t set_maxSize(int32_t size) = 0;
    // Takes the object out as the typed `remove` does, whatever the member type; false when
    // it is not a member.
    virtual bool removeMember(const std::shared_ptr<VxBasic>& object, bool splice) = 0;

    // The group itself for a group, the member group of a sprite group; null for any
    // other object (and for null).
    static std::shared_ptr<VxGroupBase> resolveGroup(const std::shared_ptr<VxBasic>& object) {
        if (!object) return nullptr;
        if (object->vxType == VxType::GROUP) return std::dynamic_pointer_cast<VxGroupBase>(object);
        if (object->vxType == VxType::SPRITEGROUP)
            if (auto holder = dynamic_cast<const IVxGroupHolder*>(object.get())) return holder->memberGroup();
        return nullptr;
    }

    // True when `object` is this group or holds it at any depth (nested groups and sprite
    // groups included): as a member it would make update and draw recurse without end.
    bool isOrIsHeldBy(const std::shared_ptr<VxBasic>& object) const {
        std::vector<std::shared_ptr<VxGroupBase>> pending;
        std::unordered_set<const VxGroupBase*> seen;
        if (object.get() == this) return true;
        if (auto group = resolveGroup(object)) pending.push_back(group);
        while (!pending.empty()) {
            auto group = pending.back();
            pending.pop_back();
            if (group.get() == this) return true;
            if (!seen.insert(group.get()).second) continue;
            for (int32_t i = 0; i < group->slotCount(); ++i)
                if (auto inner = resolveGroup(group->slotAt(i))) pending.push_back(inner);
        }
        return false;
    }
};

}  // namespace vx
