/*
 * Keeps one process-wide count of decoded bytes, raised by each charge and lowered when its token
 * goes.
 */
#include "platform/runtime/DecodeBudget.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<std::uint64_t>& charged() {
    static std::atomic<std::uint64_t> bytes{0};
    return bytes;
}

}  // namespace

std::uint64_t DecodeBudget::held() { return charged().load(); }

std::uint64_t DecodeBudget::left() {
    const std::uint64_t now = held();
    // Past the limit the unsigned subtraction would wrap to a huge value.
    return now >= kMaxBytes ? 0 : kMaxBytes - now;
}

std::shared_ptr<const void> DecodeBudget::charge(std::uint64_t bytes) {
    charged() += bytes;
    // shared_ptr runs its deleter even for a null pointer, once the last copy goes.
    return std::shared_ptr<const void>(nullptr, [bytes](const void*) { charged() -= bytes; });
}

}  // namespace platform
