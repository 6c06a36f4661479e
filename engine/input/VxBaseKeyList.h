#pragma once
#include <cstdint>

namespace vx {

class VxKeyManagerBase;

// The keys of one manager seen in one state. Lives inside its manager.
class VxBaseKeyList {
public:
    VxBaseKeyList(int32_t status, VxKeyManagerBase& keyManager) : status(status), keyManager(keyManager) {}
    VxBaseKeyList(const VxBaseKeyList&) = delete;
    VxBaseKeyList& operator=(const VxBaseKeyList&) = delete;

    const int32_t status;
    VxKeyManagerBase& keyManager;

    bool check(int32_t keyCode) const;
    // At least one key is in this state.
    bool get_ANY() const;
    // No key is in this state.
    bool get_NONE() const;
};

}  // namespace vx
