#pragma once
#include <cstdint>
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

// Reads one HTTP/1.x response as its bytes arrive, looking at each byte a bounded
// number of times however the answer is cut. The body is delimited by chunked
// encoding, by Content-Length, or by the end of the connection. Interim answers
// (1xx) are skipped; their heads count toward the limit on head bytes.
class ResponseReader {
public:
    // Takes the next received bytes. Incomplete while more are needed; Bad for a
    // malformed answer. Bytes after a Done answer are ignored.
    ParseState feed(std::string_view bytes);
    // The connection closed: Done, or Bad for an answer cut short.
    ParseState finish();
    ParseState state() const { return result_.state; }
    // Status and body when Done, error when Bad.
    const HttpResponse& response() const { return result_.response; }

private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, UntilClose };

    // Consumes what it can of buf_ from at_; false when more bytes are needed.
    bool step();
    // Where `marker` starts in buf_ after at_, looking only at bytes not scanned before; npos when absent.
    std::size_t findFromLastScan(std::string_view marker);
    bool readHeadPart();
    bool readChunkSize();
    void takeBody(std::uint64_t& left);
    void bad(const std::string& why);
    void done();

    Stage stage_ = Stage::Head;
    std::string buf_;           // received bytes not yet consumed, from at_
    std::size_t at_ = 0;
    std::size_t scanned_ = 0;   // where the search for the next line end resumes
    std::size_t headBytes_ = 0; // bytes of every head read so far
    int status_ = 0;
    std::uint64_t left_ = 0;    // body or chunk bytes still to come
    std::string body_;
    ParsedResponse result_;
};

// The whole response in one go: `atEnd` when the connection has closed after `data`.
ParsedResponse parseResponse(std::string_view data, bool atEnd);

}  // namespace platform::net
