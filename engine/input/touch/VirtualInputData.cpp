/*
 * Copies the embedded resource into memory, or traces a message and leaves the bytes empty if it
 * is not found.
 */
#include "engine/input/touch/VirtualInputData.h"

#include "engine/core/Trace.h"
#include "platform/assets/EmbeddedResources.h"

namespace vx {

VirtualInputData::VirtualInputData(int) {
    if (auto found = platform::EmbeddedResources::find(RESOURCE))
        bytes.assign(found->begin(), found->end());
    else
        trace("Missing embedded file " + std::string(RESOURCE));
}

}  // namespace vx
