#pragma once
#include "engine/core/VxKey.h"
#include "engine/input/VxBaseKeyList.h"

namespace vx {

// The keyboard's keys in one state, one getter per key name: `VxG::keys->justPressed.get_ENTER()`.
class VxKeyList : public VxBaseKeyList {
public:
    using VxBaseKeyList::VxBaseKeyList;

#define VX_KEY_GETTER(name, code) \
    bool get_##name() const { return check(VxKey::name); }
    VX_KEY_TABLE(VX_KEY_GETTER)
#undef VX_KEY_GETTER
};

}  // namespace vx
