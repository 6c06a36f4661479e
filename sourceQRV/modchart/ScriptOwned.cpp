/*
 * Marks the object failed before reporting it, so guardedRun skips its later updates and draws.
 */
#include "sourceQRV/modchart/ScriptOwned.h"

namespace game {

void ScriptOwnership::failed(const char* doing, const std::string& what) {
    failed_ = true;
    if (onFailure) onFailure(description + " failed while " + doing + ": " + what);
}

}  // namespace game
