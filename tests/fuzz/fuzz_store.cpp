// Store files (".sol" text): decoded, encoded, and decoded again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/SolCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string error;
    auto decoded = platform::sol::decode(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!decoded) return 0;
    auto encoded = platform::sol::encode(*decoded, &error);
    if (!encoded) return 0;  // nested too deeply to write: refused, not lost
    if (!platform::sol::decode(*encoded, &error)) std::abort();
    return 0;
}
