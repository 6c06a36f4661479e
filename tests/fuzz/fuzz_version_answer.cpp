// The version check's answer, read as it arrives: cut into pieces chosen by the first
// byte, it must read exactly as the whole answer does.
#include <cstdlib>
#include <string_view>

#include "platform/net/HttpResponse.h"

using platform::net::ParseState;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = std::size_t(data[0]) + 1;
    const bool atEnd = data[0] & 1;
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);

    platform::net::ResponseReader reader;
    for (std::size_t at = 0; at < answer.size(); at += piece) reader.feed(answer.substr(at, piece));
    if (atEnd) reader.finish();
    const auto whole = platform::net::parseResponse(answer, atEnd);
    if (reader.state() != whole.state || reader.response().status != whole.response.status ||
        reader.response().body != whole.response.body || reader.response().error != whole.response.error)
        std::abort();
    return 0;
}
