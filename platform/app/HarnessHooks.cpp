/*
 * Holds the process's hooks in a function-local static, built on first use.
 */
#include "platform/app/HarnessHooks.h"

namespace platform {

HarnessHooks& harnessHooks() {
    static HarnessHooks hooks;
    return hooks;
}

void resetHarnessHooks() { harnessHooks() = {}; }

}  // namespace platform
