// JSON text: parsed, written, and read back. A float written without a point ("-0", "1")
// reads back as an integer, as designed, so the text settles from the second write on.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    platform::Dynamic value;
    try {
        value = platform::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::JsonError&) {
        return 0;
    }
    std::string first = platform::writeJson(value);
    std::string second = platform::writeJson(platform::parseJson(first));
    if (platform::writeJson(platform::parseJson(second)) != second) std::abort();
    (void)platform::writeJsonPretty(value);
    return 0;
}
