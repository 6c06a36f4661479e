#pragma once
#include <string>
#include <string_view>

namespace platform::net {

// The outcome of a request: the status and body of the answer, or an error text.
struct HttpResponse {
    int status = 0;        // 0 when no answer was read
    std::string body;
    std::string error;     // empty when an answer was read, whatever its status
    bool ok() const { return error.empty(); }
};

enum class ParseState { Incomplete, Done, Bad };

struct ParsedResponse {
    ParseState state = ParseState::Incomplete;
    HttpResponse response;  // status and body when Done, error when Bad
};

// Reads one HTTP/1.x response from the bytes received so far. The body is delimited
// by chunked encoding, by Content-Length, or by the end of the connection (`atEnd`).
// Incomplete while more bytes are needed; Bad for malformed or cut-short answers.
ParsedResponse parseResponse(std::string_view data, bool atEnd);

}  // namespace platform::net
