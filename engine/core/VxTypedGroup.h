/*
 * Keeps members in a shared list of slots where a removal can leave a gap for a later add, so the
 * other members hold their place in the update and draw order. Methods that change membership keep
 * the list, `length` and the member index in step, and dispatch a signal only if someone has asked
 * for it. update and draw walk by plain pointer and count themselves as running walks; until the
 * last one ends, members taken out are held back from being freed. recycle works on the same
 * slots, reusing members or making new ones.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/VxClassRef.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGroupBase.h"
#include "engine/core/VxMemberIndex.h"
#include "engine/core/VxTypedGroupIterator.h"
#include "engine/signal/VxSignal.h"

namespace vx {

// Ordered container of VxBasic objects with reusable empty slots, an optional maximum
// size (which turns recycle into a ring) and lazily made member signals.
template <class T>
class VxTypedGroup : public VxGroupBase {
public:
    using Member = std::shared_ptr<T>;
    using List = std::vector<Member>;
    using Signal = VxSignal1<Member>;
    using Factory = std::function<Member()>;
    using Fn = std::function<void(const Member&)>;
    // Comparison (order, a, b): negative puts a first.
    using Compare = std::function<int(int, const Member&, const Member&)>;

    explicit VxTypedGroup(int32_t maxSize = 0) : members(std::make_shared<List>()) {
        set_maxSize(maxSize);
        // resolveGroup tests this type before it casts, so nested groups are found only while it
        // is set.
        vxType = VxType::GROUP;
    }
    std::string className() const override { return "VxTypedGroup"; }

    // Member slots, null entries for empty slots; null once the group is destroyed.
    std::shared_ptr<List> members;
    int32_t maxSize = 0;
    // Slots in use, empty ones included.
    int32_t length = 0;

    int32_t slotCount() const override { return length; }
    std::shared_ptr<VxBasic> slotAt(int32_t index) const override {
        return members && index >= 0 && index < static_cast<int32_t>(members->size()) ? (*members)[index] : nullptr;
    }

    Signal& get_memberAdded() { return lazySignal(_memberAdded); }
    Signal& get_memberRemoved() { return lazySignal(_memberRemoved); }

    int32_t get_maxSize() const override { return maxSize; }
    // A negative size counts by its magnitude. Cutting a group of 5 slots to 3 announces and
    // destroys the members in slots 3 and 4, then drops those slots; 0 lifts the limit and cuts
    // nothing.
    int32_t set_maxSize(int32_t size) override {
        maxSize = absInt(size);
        // The marker must stay a valid slot of a full group, since recycle reads that slot
        // unchecked.
        if (_marker >= maxSize) _marker = 0;
        if (maxSize == 0 || !members || maxSize >= length) return maxSize;
        // Listeners and destroy may change the list, so its size is tested at each slot and the
        // slots are cut only after all have run.
        for (int32_t i = maxSize; i < length && i < static_cast<int32_t>(members->size()); ++i) {
            Member m = (*members)[i];
            if (!m) continue;
            if (_memberRemoved) _memberRemoved->dispatch(m);
            m->destroy();
        }
        if (static_cast<int32_t>(members->size()) > maxSize) {
            // The index and the parked list need the pointers, which resize drops.
            for (auto it = members->begin() + maxSize; it != members->end(); ++it) {
                _index.removed(it->get());
                park(*it);
            }
            members->resize(maxSize);
        }
        length = static_cast<int32_t>(members->size());
        return maxSize;
    }

    // Fills the first empty slot, and appends only when there is none. The object also comes back
    // when it was already in, was refused or found the group full, so the result does not tell
    // whether it was added.
    Member add(const Member& object) {
        if (!object || !members) return nullptr;
        if (contains(object) || refusesItself(object)) return object;
        int32_t slot = getFirstNull();
        if (slot >= 0) {
            (*members)[slot] = object;
        } else {
            if (maxSize > 0 && length >= maxSize) return object;
            members->push_back(object);
            ++length;
        }
        _index.added(object.get());
        if (_memberAdded) _memberAdded->dispatch(object);
        return object;
    }

    // An empty slot at the position is filled in place; otherwise later members shift right. With
    // length 3, position 9 is clamped to 3 and appends, and -1 becomes 0. Unlike add it does not
    // look for gaps elsewhere: at a maximum of 3, the slots A, empty, C accept an object at 1 but
    // not at 0.
    Member insert(int32_t position, const Member& object) {
        if (!object || !members) return nullptr;
        if (contains(object) || refusesItself(object)) return object;
        if (position >= 0 && position < length && !(*members)[position]) {
            (*members)[position] = object;
        } else {
            if (maxSize > 0 && length >= maxSize) return object;
            position = std::clamp(position, 0, length);
            // Empty slots can only move right here, so the index's bound for the first one still
            // holds.
            members->insert(members->begin() + position, object);
            ++length;
        }
        _index.added(object.get());
        if (_memberAdded) _memberAdded->dispatch(object);
        return object;
    }

    // A full limited group rotates through its slots, whether or not the member there still
    // exists. A limited group with room makes a new object without looking for a reusable one. An
    // unlimited group first looks for a member that does not exist, and makes one only if none
    // fits.
    Member recycle(const VxClassRef<T>& objectClass = {}, const Factory& objectFactory = {}, bool force = false,
                   bool revive = true) {
        if (!members) return nullptr;
        if (maxSize > 0 && length >= maxSize) {
            // A full group hands its slots out in rotation; an empty slot gives null.
            Member m = (*members)[_marker];
            // With a maximum of 3 the marker runs 0, 1, 2, 0.
            if (++_marker >= maxSize) _marker = 0;
            if (m && revive) m->revive();
            return m;
        }
        if (maxSize == 0) {
            if (Member m = getFirstAvailable(objectClass, force)) {
                if (revive) m->revive();
                return m;
            }
        }
        return recycleCreateObject(objectClass, objectFactory);
    }

    // The factory wins over the class; with neither, nothing is made and the result is null.
    Member recycleCreateObject(const VxClassRef<T>& objectClass = {}, const Factory& objectFactory = {}) {
        Member object;
        if (objectFactory)
            object = objectFactory();
        else if (objectClass && objectClass.make)
            object = objectClass.make();
        if (object) add(object);
        return object;
    }

    // Removing B from A, B, C leaves A, empty, C with length 3, or with splice A, C with length 2.
    // Without splice the other members keep their indices, which a running walk relies on to meet
    // each of them once.
    Member remove(const Member& object, bool splice = false) {
        // The index answers for non-members without a scan of the list.
        if (!members || !object || !_index.contains(object.get())) return nullptr;
        int32_t index = indexOf(object);
        if (index < 0) return nullptr;
        park((*members)[index]);
        if (splice) {
            members->erase(members->begin() + index);
            --length;
        } else {
            (*members)[index] = nullptr;
        }
        _index.removed(object.get());
        // Needed after a splice too: with slot 3 the first empty one, cutting slot 1 moves the gap
        // to slot 2, below the old bound.
        _index.mayBeNullAt(index);
        if (_memberRemoved) _memberRemoved->dispatch(object);
        return object;
    }

    bool removeMember(const std::shared_ptr<VxBasic>& object, bool splice) override {
        // An object of another type casts to null, which remove answers with null, giving false.
        return remove(std::dynamic_pointer_cast<T>(object), splice) != nullptr;
    }

    // The new object takes over the old one's slot, so the order is kept. A null new object
    // empties the slot.
    Member replace(const Member& oldObject, const Member& newObject) {
        int32_t index = members && oldObject && _index.contains(oldObject.get()) ? indexOf(oldObject) : -1;
        if (index < 0 || refusesItself(newObject)) return nullptr;
        park((*members)[index]);
        (*members)[index] = newObject;
        _index.removed(oldObject.get());
        _index.added(newObject.get());
        if (!newObject) _index.mayBeNullAt(index);
        if (_memberRemoved) _memberRemoved->dispatch(oldObject);
        if (_memberAdded) _memberAdded->dispatch(newObject);
        return newObject;
    }

    // Lets the members go without killing or destroying them. `length` and the index are reset
    // first, so listeners already find the group empty when they query it.
    void clear() {
        length = 0;
        _index.clear();
        if (!members) return;
        if (_memberRemoved) {
            // The dispatch runs over a copy because a listener may change the list.
            List snapshot = *members;
            for (auto& m : snapshot)
                if (m) _memberRemoved->dispatch(m);
        }
        for (auto& m : *members) park(m);
        members->clear();
    }

    // Starts at the index's bound and raises it to what the scan proved. Once a scan finds no gap,
    // the bound equals the walked length, so a run of adds does not search the full slots again.
    int32_t getFirstNull() const {
        for (int32_t i = _index.firstNullBound(); i < walkLength(); ++i) {
            if ((*members)[i]) continue;
            _index.fullBefore(i);
            return i;
        }
        _index.fullBefore(walkLength());
        return -1;
    }
    Member getFirstExisting() const {
        return findFirst([](const Member& m) { return m->exists; });
    }
    Member getFirstAlive() const {
        return findFirst([](const Member& m) { return m->exists && m->alive; });
    }
    Member getFirstDead() const {
        return findFirst([](const Member& m) { return !m->alive; });
    }
    // Without force an instance of a derived class will do; with force the class must match
    // exactly, and force without a class finds nothing.
    Member getFirstAvailable(const VxClassRef<T>& objectClass = {}, bool force = false) const {
        return findFirst([&](const Member& m) {
            if (m->exists) return false;
            if (force && !objectClass) return false;
            if (objectClass && !objectClass.isInstance(*m)) return false;
            return !force || objectClass.isExactly(*m);
        });
    }
    int32_t countLiving() const {
        return countOrMinusOne([](const Member& m) { return m->exists && m->alive; });
    }
    int32_t countDead() const {
        return countOrMinusOne([](const Member& m) { return !m->alive; });
    }

    // A member drawn uniformly from slots startIndex..endIndex (inclusive; 0 means the
    // last slot); null for an empty slot.
    Member getRandom(int32_t startIndex = 0, int32_t endIndex = 0) const {
        if (!members) return nullptr;
        if (startIndex < 0) startIndex = 0;
        if (endIndex <= 0) endIndex = length;
        return VxG::random->getObject(*members, nullptr, startIndex, endIndex).value_or(nullptr);
    }

    void forEach(const Fn& function, bool recurse = false) {
        walk(*this, function, recurse, [](const VxBasic&) { return true; });
    }
    void forEachAlive(const Fn& function, bool recurse = false) {
        walk(*this, function, recurse, [](const VxBasic& m) { return m.exists && m.alive; });
    }
    void forEachDead(const Fn& function, bool recurse = false) {
        walk(*this, function, recurse, [](const VxBasic& m) { return !m.alive; });
    }
    void forEachExists(const Fn& function, bool recurse = false) {
        walk(*this, function, recurse, [](const VxBasic& m) { return m.exists; });
    }
    // Recurses into every member group; calls the function on instances of the class.
    void forEachOfType(const VxClassRef<T>& objectClass, const Fn& function, bool recurse = false) {
        walkGroup(*this, recurse, [&](const std::shared_ptr<VxBasic>& b) {
            // An empty class reference matches nothing.
            if (auto m = std::dynamic_pointer_cast<T>(b); m && objectClass && objectClass.isInstance(*m)) function(m);
        });
    }

    VxTypedGroupIterator<T> iterator(typename VxTypedGroupIterator<T>::Filter filter = {}) const {
        return VxTypedGroupIterator<T>(members, std::move(filter));
    }

    void update(double elapsed) override {
        Walk walk(*this);
        // Both conditions are read again at each slot: a member's update may destroy the group,
        // which nulls `members`, or append a member, which is then updated in the same pass.
        for (int32_t i = 0; members && i < walkLength(); ++i) {
            prefetchAhead(i);
            T* m = (*members)[i].get();
            if (m && m->exists && m->active) m->update(elapsed);
        }
    }

    void draw() override {
        // The default cameras are static, shared by all basics: a group with cameras of its own
        // lends them to its members while they draw. Restore puts the outer ones back on every way
        // out, so nested groups do not leak theirs to siblings.
        VxCameraList oldDefaults = _defaultCameras;
        if (_cameras) _defaultCameras = _cameras;
        struct Restore {
            VxCameraList saved;
            ~Restore() { _defaultCameras = std::move(saved); }
        } restore{oldDefaults};
        Walk walk(*this);
        for (int32_t i = 0; members && i < walkLength(); ++i) {
            prefetchAhead(i);
            T* m = (*members)[i].get();
            if (m && m->exists && m->visible) m->draw();
        }
    }

    void kill() override {
        for (int32_t i = 0; members && i < walkLength(); ++i) {
            // No Walk is started here to park members, so this copy keeps the member alive if its
            // kill takes it out of the group.
            Member m = (*members)[i];
            if (m && m->exists) m->kill();
        }
        VxBasic::kill();
    }

    // Brings back each member that does not exist, including those killed on their own before the
    // group was.
    void revive() override {
        for (int32_t i = 0; members && i < walkLength(); ++i) {
            Member m = (*members)[i];
            if (m && !m->exists) m->revive();
        }
        VxBasic::revive();
    }

    void destroy() override {
        VxBasic::destroy();
        // The signals go first, so destroying the members announces no removals.
        if (_memberAdded) _memberAdded->destroy();
        if (_memberRemoved) _memberRemoved->destroy();
        if (!members) return;
        // The list is detached before members are destroyed, so one that calls back into add or
        // remove finds a group without a list and gets null. `length` keeps its value; loops
        // depend on walkLength giving 0 here.
        auto list = std::move(members);
        members = nullptr;
        _index.clear();
        for (auto& m : *list)
            if (m) m->destroy();
        // When a member's own update destroys the group, the walk still has that member's code on
        // the stack, so the whole list is held until it ends.
        if (walks_ > 0) parked_.insert(parked_.end(), list->begin(), list->end());
    }

    // Stable sort of the slots by function(order, a, b); empty slots are compared too.
    void sort(const Compare& function, int order = -1) {
        if (!members || !function) return;
        // Sorting can bring a gap to any slot, so the bound drops to 0. The function must cope
        // with null members.
        _index.mayBeNullAt(0);
        std::stable_sort(members->begin(), members->end(),
                         [&](const Member& a, const Member& b) { return function(order, a, b) < 0; });
    }

    // Calls callback(member, x, y, inScreenSpace, camera) for each member until one says true.
    template <class Callback>
    static bool overlaps(const Callback& callback, const std::shared_ptr<VxGroupBase>& group, double x, double y,
                         bool inScreenSpace, const std::shared_ptr<VxCamera>& camera) {
        if (!group) return false;
        // The count is taken once, so slots added by the callback are not visited; slots lost
        // meanwhile read as null. Inner groups are not entered: the callback receives the group
        // itself.
        int32_t n = group->slotCount();
        for (int32_t i = 0; i < n; ++i)
            if (auto m = group->slotAt(i); m && callback(m, x, y, inScreenSpace, camera)) return true;
        return false;
    }

private:
    // Update and draw walk the members by plain pointer: a slot emptied during a walk (a
    // member removing itself, say) keeps its member in parked_ until the walk ends.
    struct Walk {
        VxTypedGroup& group;
        explicit Walk(VxTypedGroup& g) : group(g) { ++group.walks_; }
        ~Walk() {
            // Two nested walks count 2, 1, 0, and only 0 frees the parked members. The swap
            // empties parked_ before their destructors run, so those may touch the group.
            if (--group.walks_ == 0 && !group.parked_.empty()) List().swap(group.parked_);
        }
    };
    // Asks the cache for the first kilobyte of the member a dozen slots on: a sprite's fields
    // and the points the arena keeps right after them, ready when the walk gets there.
    void prefetchAhead(int32_t i) const {
        constexpr int32_t ahead = 12;
        constexpr std::size_t bytes = 1024, line = 64;
        // At slot 0 this asks for slot 12; the last 12 slots have nothing that far ahead.
        if (i + ahead >= static_cast<int32_t>(members->size())) return;
        const char* p = reinterpret_cast<const char*>((*members)[i + ahead].get());
        if (!p) return;
        // 1024 bytes in lines of 64 make 16 requests. A prefetch does not fault on a bad address,
        // so a smaller member needs no size check.
        for (std::size_t b = 0; b < bytes; b += line) __builtin_prefetch(p + b);
    }
    // Outside a walk nothing is kept, so a removed member can be freed at once.
    void park(const Member& member) {
        if (walks_ > 0 && member) parked_.push_back(member);
    }

    // A group that would hold itself is refused, with a trace line.
    bool refusesItself(const Member& object) const {
        // The search goes down from the object: if A already holds B, adding A to B would close a
        // loop.
        if (!isOrIsHeldBy(object)) return false;
        trace("VxTypedGroup: a group cannot be its own member, directly or through nested groups");
        return true;
    }

    // INT32_MIN has no positive counterpart in 32 bits and std::abs on it is undefined, so it maps
    // to the largest value.
    static int32_t absInt(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

    // Loops run to `length`, bounded by the list in case a member changed it from outside.
    int32_t walkLength() const {
        // A `length` of 5 over a list of 3 gives 3; a destroyed group gives 0.
        return members ? std::min<int32_t>(length, static_cast<int32_t>(members->size())) : 0;
    }

    // The index says whether an object is in; the list, where.
    bool contains(const Member& object) const { return _index.contains(object.get()) && indexOf(object) >= 0; }

    // Callers must have checked that `members` is not null.
    int32_t indexOf(const Member& object) const {
        auto it = std::find(members->begin(), members->end(), object);
        return it == members->end() ? -1 : static_cast<int32_t>(it - members->begin());
    }

    template <class Pred>
    Member findFirst(Pred pred) const {
        // Empty slots are passed over before the test, so predicates may dereference the member.
        for (int32_t i = 0; i < walkLength(); ++i)
            if (const Member& m = (*members)[i]; m && pred(m)) return m;
        return nullptr;
    }

    // Gives -1 when there is no member at all and 0 when there are some but none passes: two empty
    // slots count -1, an empty slot and one failing member count 0.
    template <class Pred>
    int32_t countOrMinusOne(Pred pred) const {
        int32_t count = -1;
        for (int32_t i = 0; i < walkLength(); ++i) {
            const Member& m = (*members)[i];
            if (!m) continue;
            if (count < 0) count = 0;
            if (pred(m)) ++count;
        }
        return count;
    }

    // Members of `group` that pass the test, inner groups' members first when recursing.
    template <class Pass>
    static void walk(VxGroupBase& group, const Fn& function, bool recurse, const Pass& pass) {
        // Slots are read through VxGroupBase because an inner group may hold another member type.
        for (int32_t i = 0; i < group.slotCount(); ++i) {
            auto basic = group.slotAt(i);
            // The test comes before the recursion, so an inner group that fails it hides its
            // contents: forEachDead does not look inside a living group.
            if (!basic || !pass(*basic)) continue;
            if (recurse)
                if (auto inner = resolveGroup(basic)) walk(*inner, function, true, pass);
            if (auto m = std::dynamic_pointer_cast<T>(basic)) function(m);
        }
    }

    template <class Visit>
    static void walkGroup(VxGroupBase& group, bool recurse, const Visit& visit) {
        for (int32_t i = 0; i < group.slotCount(); ++i) {
            auto basic = group.slotAt(i);
            if (!basic) continue;
            if (recurse)
                if (auto inner = resolveGroup(basic)) walkGroup(*inner, true, visit);
            visit(basic);
        }
    }

    // The signal exists only after someone has asked for it; the changing methods test the pointer
    // and skip the dispatch otherwise.
    static Signal& lazySignal(std::shared_ptr<Signal>& field) {
        if (!field) field = std::make_shared<Signal>();
        return *field;
    }

    std::shared_ptr<Signal> _memberAdded;
    std::shared_ptr<Signal> _memberRemoved;
    // The slot a full limited group hands out next.
    int32_t _marker = 0;
    // Update and draw walks now running, nested ones included.
    int32_t walks_ = 0;
    List parked_;
    // Mutable because getFirstNull, a const method, records how far it found the slots full.
    mutable VxMemberIndex _index;
};

using VxGroup = VxTypedGroup<VxBasic>;

}  // namespace vx
