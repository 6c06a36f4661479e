/*
 * Parses an HTTP/1.x response piece by piece. Feeding appends to a buffer and runs steps until a
 * stage lacks bytes or the result is settled; the head decides which body form follows, and a
 * chunked body cycles through size, data and line end. The consumed position and the search
 * position are both offsets into that buffer, so they must be shifted together when its consumed
 * front is dropped. Once the result is Done or Bad, later calls return it unchanged.
 */
#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

namespace platform::net {
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// Sizes are compared first because std::equal with three iterators would otherwise read past a
// shorter b. The casts matter since tolower is undefined for negative char values.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Accepts the text only when all of it is the number: from_chars stops at the first foreign
// character, so "12a" leaves ptr short of the end and is refused. Values too large for T fail
// through ec.
template <class T>
std::optional<T> number(std::string_view s, int base) {
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

struct Head {
    int status = 0;
    bool chunked = false;
    // Unset when there is no Content-Length, which differs from 0: a length of 0 means an empty
    // body, an unset one may mean reading until the connection closes.
    std::optional<std::uint64_t> length;
};

// Expects the head without its closing blank line, so the last header line has no line end and the
// search returning npos ends the loop. `why` is set only on failure.
std::optional<Head> readHead(std::string_view head, std::string& why) {
    Head out;
    std::size_t lineEnd = head.find("\r\n");
    std::string_view statusLine = head.substr(0, lineEnd);
    // In "HTTP/1.1 200 OK" the space sits at index 8, the code at 9 to 11 and the next space at
    // 12. A line ending right after the code, 12 characters long, is accepted too.
    if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ' ||
        (statusLine.size() > 12 && statusLine[12] != ' ')) {
        why = "bad status line";
        return std::nullopt;
    }
    auto status = number<int>(statusLine.substr(9, 3), 10);
    if (!status || *status < 100) {
        why = "bad status code";
        return std::nullopt;
    }
    out.status = *status;
    while (lineEnd != std::string_view::npos) {
        std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            why = "bad header line";
            return std::nullopt;
        }
        std::string_view name = line.substr(0, colon);
        std::string_view value = trimmed(line.substr(colon + 1));
        if (equalsNoCase(name, "Transfer-Encoding")) {
            // Looks at the end of the value, so "gzip, chunked" counts and "chunked, gzip" does
            // not. A repeated header replaces the earlier verdict.
            out.chunked = value.size() >= 7 && equalsNoCase(value.substr(value.size() - 7), "chunked");
        } else if (equalsNoCase(name, "Content-Length")) {
            auto length = number<std::uint64_t>(value, 10);
            // Repeats are accepted if they agree; two different lengths would leave the end of the
            // body undecided.
            if (!length || (out.length && *out.length != *length)) {
                why = "bad Content-Length";
                return std::nullopt;
            }
            out.length = length;
        }
    }
    return out;
}

// Longer chunk-size lines (with their extensions) are refused.
constexpr std::size_t kMaxChunkLine = 4096;

}  // namespace

ParseState ResponseReader::feed(std::string_view bytes) {
    if (result_.state != ParseState::Incomplete) return result_.state;
    buf_.append(bytes);
    while (result_.state == ParseState::Incomplete && step()) {
    }
    // Consumed bytes are dropped once per feed, not once per piece.
    buf_.erase(0, at_);
    // The scan position can lag behind at_, as the UntilClose stage moves only at_; the min keeps
    // this unsigned subtraction from wrapping. It must run before at_ is reset.
    scanned_ -= std::min(scanned_, at_);
    at_ = 0;
    return result_.state;
}

// A close is a proper end only for a body without a stated length. In the other stages something
// promised is still missing, and an empty answer fails as an unfinished head.
ParseState ResponseReader::finish() {
    if (result_.state != ParseState::Incomplete) return result_.state;
    switch (stage_) {
        case Stage::UntilClose: done(); break;
        case Stage::Head: bad("the connection closed before the headers ended"); break;
        case Stage::Body: bad("cut short before Content-Length bytes"); break;
        default: bad("cut short inside a chunk"); break;
    }
    return result_.state;
}

// True means the stage advanced and another step may succeed on the bytes at hand, or even on
// none: a Content-Length of 0 is completed by the Body step without further input.
bool ResponseReader::step() {
    switch (stage_) {
        case Stage::Head: return readHeadPart();
        case Stage::Body:
            takeBody(left_);
            if (left_ == 0) done();
            return false;
        case Stage::ChunkSize: return readChunkSize();
        case Stage::ChunkData:
            takeBody(left_);
            if (left_ > 0) return false;
            stage_ = Stage::ChunkEnd;
            return true;
        case Stage::ChunkEnd:
            // The two bytes may arrive in separate feeds, so a lone "\r" waits rather than
            // failing.
            if (buf_.size() - at_ < 2) return false;
            if (buf_.compare(at_, 2, "\r\n") != 0) {
                bad("chunk without its line end");
                return false;
            }
            at_ += 2;
            scanned_ = at_;
            stage_ = Stage::ChunkSize;
            return true;
        case Stage::UntilClose:
            body_.append(buf_, at_);
            at_ = buf_.size();
            return false;
    }
    return false;
}

// Example: 10 bytes ending in "\r\n" were scanned without finding "\r\n\r\n". The next search
// starts at 10 - 3 = 7 and finds the marker at 8 once the rest arrives. Only a miss moves
// scanned_; after a hit the caller sets it.
std::size_t ResponseReader::findFromLastScan(std::string_view marker) {
    const std::size_t back = marker.size() - 1;  // a marker may straddle the last scan's end
    const std::size_t end = buf_.find(marker, std::max(at_, scanned_ >= back ? scanned_ - back : 0));
    if (end == std::string::npos) scanned_ = buf_.size();
    return end;
}

bool ResponseReader::readHeadPart() {
    const std::size_t end = findFromLastScan("\r\n\r\n");
    if (end == std::string::npos) {
        // Counts the unfinished head as well, so the buffer cannot grow without limit while the
        // blank line is awaited.
        if (headBytes_ + (buf_.size() - at_) > kMaxHeaderBytes) bad("headers too long");
        return false;
    }
    headBytes_ += end + 4 - at_;
    if (headBytes_ > kMaxHeaderBytes) {
        bad("headers too long");
        return false;
    }
    std::string why;
    auto head = readHead(std::string_view(buf_).substr(at_, end - at_), why);
    at_ = scanned_ = end + 4;
    if (!head) {
        bad(why);
        return false;
    }
    status_ = head->status;
    // The stage stays Head, so the next step looks for another status line.
    if (status_ < 200) return true;  // an interim answer; the real one follows
    // These statuses carry no body, whatever the headers announce. After them, chunked encoding
    // takes precedence over a length.
    if (status_ == 204 || status_ == 304) {
        done();
    } else if (head->chunked) {
        stage_ = Stage::ChunkSize;
    } else if (head->length) {
        stage_ = Stage::Body;
        left_ = *head->length;
    } else {
        stage_ = Stage::UntilClose;
    }
    return true;
}

bool ResponseReader::readChunkSize() {
    const std::size_t end = findFromLastScan("\r\n");
    if (end == std::string::npos) {
        if (buf_.size() - at_ > kMaxChunkLine) bad("bad chunk size");
        return false;
    }
    std::string_view sizeText = trimmed(std::string_view(buf_).substr(at_, end - at_));
    sizeText = trimmed(sizeText.substr(0, sizeText.find(';')));
    // Sixteen hex digits are the most that fit 64 bits. A line "1a;name=x" is cut to "1a" and
    // gives 26 bytes.
    auto size = sizeText.size() <= 16 ? number<std::uint64_t>(sizeText, 16) : std::nullopt;
    if (!size) {
        bad("bad chunk size");
        return false;
    }
    at_ = scanned_ = end + 2;
    // The zero-size chunk ends the answer at once; trailer lines after it are not read.
    if (*size == 0) {
        done();
        return false;
    }
    left_ = *size;
    stage_ = Stage::ChunkData;
    return true;
}

void ResponseReader::takeBody(std::uint64_t& left) {
    // The minimum is taken in 64 bits and cannot exceed the buffered bytes, so the narrowing to
    // size_t loses nothing even for a huge length.
    const std::size_t n = std::size_t(std::min<std::uint64_t>(left, buf_.size() - at_));
    body_.append(buf_, at_, n);
    at_ += n;
    scanned_ = at_;
    left -= n;
}

void ResponseReader::bad(const std::string& why) {
    result_ = {ParseState::Bad, {0, {}, "malformed answer: " + why}};
}

// Moves the body out of the reader, which works because the settled result stops further steps.
void ResponseReader::done() { result_ = {ParseState::Done, {status_, std::move(body_), {}}}; }

ParsedResponse parseResponse(std::string_view data, bool atEnd) {
    ResponseReader reader;
    reader.feed(data);
    if (atEnd) reader.finish();
    return {reader.state(), reader.response()};
}

}  // namespace platform::net
