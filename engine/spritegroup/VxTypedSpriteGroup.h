/*
 * Adds the typed member group to a sprite group and offers its operations on the sprite group
 * itself. The same object is held twice, as group for typed calls and as _members for the base
 * class, so both see the same slots. add, insert and remove adjust the sprite's placement before
 * the member group takes over; the other member calls are plain forwarding. After destroy those
 * calls do nothing or return a fallback such as null, 0 or -1.
 */
#pragma once
#include <memory>

#include "engine/core/VxTypedGroup.h"
#include "engine/spritegroup/VxSpriteGroupBase.h"

namespace vx {

// A sprite group whose members are T (VxSprite or a subclass).
// Made with VxSprite::create<VxTypedSpriteGroup<T>>(x, y, maxSize).
template <class T = VxSprite>
class VxTypedSpriteGroup : public VxSpriteGroupBase {
public:
    using Member = std::shared_ptr<T>;
    using Group = VxTypedGroup<T>;

    // The base constructor runs with _members still null, and the group is attached afterwards. T
    // must derive from VxSprite, since the base class casts each slot to VxSprite without a check.
    explicit VxTypedSpriteGroup(double x = 0, double y = 0, int32_t maxSize = 0) : VxSpriteGroupBase(x, y) {
        group = std::make_shared<Group>(maxSize);
        _members = group;
    }

    // The members; null after destroy.
    std::shared_ptr<Group> group;

    // Members are given in group-relative coordinates.
    Member add(const Member& sprite) {
        // With a null sprite or after destroy, the sprite is left unchanged. Otherwise the
        // caller's own sprite is modified: its coordinates are absolute from here on.
        if (!sprite || !group) return nullptr;
        preAdd(*sprite);
        return group->add(sprite);
    }
    Member insert(int32_t position, const Member& sprite) {
        if (!sprite || !group) return nullptr;
        // Same placement as in add; position is a slot index and has nothing to do with
        // coordinates.
        preAdd(*sprite);
        return group->insert(position, sprite);
    }
    Member remove(const Member& sprite, bool splice = false) {
        if (!sprite || !group) return nullptr;
        // Turns the coordinates back into group-relative ones, so a removed sprite can be added to
        // another group at the same relative place.
        preRemove(*sprite);
        return group->remove(sprite, splice);
    }

    // Handed to the member group unchanged (no placement relative to the group).
    Member recycle(const VxClassRef<T>& objectClass = {}, const typename Group::Factory& factory = {},
                   bool force = false, bool revive = true) {
        return group ? group->recycle(objectClass, factory, force, revive) : nullptr;
    }
    Member replace(const Member& oldObject, const Member& newObject) {
        // Neither preRemove nor preAdd runs here: the old member keeps its absolute coordinates,
        // and the new one has to arrive already placed.
        return group ? group->replace(oldObject, newObject) : nullptr;
    }
    void sort(const typename Group::Compare& function, int order = -1) {
        if (group) group->sort(function, order);
    }
    void forEach(const typename Group::Fn& function, bool recurse = false) {
        if (group) group->forEach(function, recurse);
    }
    void forEachAlive(const typename Group::Fn& function, bool recurse = false) {
        if (group) group->forEachAlive(function, recurse);
    }
    void forEachDead(const typename Group::Fn& function, bool recurse = false) {
        if (group) group->forEachDead(function, recurse);
    }
    void forEachExists(const typename Group::Fn& function, bool recurse = false) {
        if (group) group->forEachExists(function, recurse);
    }
    void forEachOfType(const VxClassRef<T>& objectClass, const typename Group::Fn& function, bool recurse = false) {
        if (group) group->forEachOfType(objectClass, function, recurse);
    }
    Member getFirstAvailable(const VxClassRef<T>& objectClass = {}, bool force = false) const {
        return group ? group->getFirstAvailable(objectClass, force) : nullptr;
    }
    int32_t getFirstNull() const { return group ? group->getFirstNull() : -1; }
    Member getFirstExisting() const { return group ? group->getFirstExisting() : nullptr; }
    Member getFirstAlive() const { return group ? group->getFirstAlive() : nullptr; }
    Member getFirstDead() const { return group ? group->getFirstDead() : nullptr; }
    Member getRandom(int32_t startIndex = 0, int32_t endIndex = 0) const {
        return group ? group->getRandom(startIndex, endIndex) : nullptr;
    }
    // After destroy both counts give -1 rather than 0, so code that adds up several groups has to
    // check for it.
    int32_t countLiving() const { return group ? group->countLiving() : -1; }
    int32_t countDead() const { return group ? group->countDead() : -1; }
    void clear() {
        if (group) group->clear();
    }
    // Over nothing once destroyed.
    VxTypedGroupIterator<T> iterator(typename VxTypedGroupIterator<T>::Filter filter = {}) const {
        return group ? group->iterator(std::move(filter)) : VxTypedGroupIterator<T>(nullptr, std::move(filter));
    }
    int32_t get_length() const { return group ? group->length : 0; }
    int32_t get_maxSize() const { return group ? group->maxSize : 0; }
    // After destroy the requested size is returned but stored nowhere.
    int32_t set_maxSize(int32_t size) { return group ? group->set_maxSize(size) : size; }
    // This is the group's own list, not a copy; a sprite written straight into it misses the
    // placement done by preAdd.
    std::shared_ptr<typename Group::List> get_members() const { return group ? group->members : nullptr; }

    // A new group at the same place and size limit with a clone of every member.
    VxSprite::Ptr clone() const override {
        // Each member's clone goes through add, so the new group's position is added to the one
        // the clone came with: with the group at x 100, a clone at x 0 ends at 100. Null slots and
        // clones that are not a T are left out.
        auto copy = VxSprite::create<VxTypedSpriteGroup<T>>(x, y, get_maxSize());
        if (auto list = get_members())
            for (const auto& m : *list)
                if (auto c = m ? std::dynamic_pointer_cast<T>(m->clone()) : nullptr) copy->add(c);
        return copy;
    }

    void destroy() override {
        // The base class destroys the members through _members; clearing group then lets go of the
        // object and switches the forwarding calls to their fallbacks.
        VxSpriteGroupBase::destroy();
        group = nullptr;
    }
};

using VxSpriteGroup = VxTypedSpriteGroup<VxSprite>;

}  // namespace vx
