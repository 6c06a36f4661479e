#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::net {
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

ParsedResponse bad(const std::string& why) { return {ParseState::Bad, {0, {}, "malformed answer: " + why}}; }
ParsedResponse incomplete() { return {}; }
ParsedResponse done(int status, std::string body) { return {ParseState::Done, {status, std::move(body), {}}}; }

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
    std::optional<std::uint64_t> length;
};

std::optional<Head> readHead(std::string_view head, std::string& why) {
    Head out;
    std::size_t lineEnd = head.find("\r\n");
    std::string_view statusLine = head.substr(0, lineEnd);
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
            out.chunked = value.size() >= 7 && equalsNoCase(value.substr(value.size() - 7), "chunked");
        } else if (equalsNoCase(name, "Content-Length")) {
            auto length = number<std::uint64_t>(value, 10);
            if (!length || (out.length && *out.length != *length)) {
                why = "bad Content-Length";
                return std::nullopt;
            }
            out.length = length;
        }
    }
    return out;
}

// The body is put together only once the last chunk has arrived.
ParsedResponse readChunked(int status, std::string_view data, bool atEnd) {
    std::vector<std::string_view> chunks;
    std::size_t at = 0;
    while (true) {
        std::size_t lineEnd = data.find("\r\n", at);
        if (lineEnd == std::string_view::npos) break;
        std::string_view sizeText = trimmed(data.substr(at, lineEnd - at));
        sizeText = trimmed(sizeText.substr(0, sizeText.find(';')));
        auto size = sizeText.size() <= 16 ? number<std::uint64_t>(sizeText, 16) : std::nullopt;
        if (!size) return bad("bad chunk size");
        if (*size == 0) {
            std::string body;
            for (auto chunk : chunks) body += chunk;
            return done(status, std::move(body));
        }
        std::size_t begin = lineEnd + 2;
        if (data.size() - begin < *size || data.size() - begin - *size < 2) break;
        if (data.substr(begin + *size, 2) != "\r\n") return bad("chunk without its line end");
        chunks.push_back(data.substr(begin, *size));
        at = begin + *size + 2;
    }
    return atEnd ? bad("cut short inside a chunk") : incomplete();
}

}  // namespace

ParsedResponse parseResponse(std::string_view data, bool atEnd) {
    while (true) {
        std::size_t headEnd = data.find("\r\n\r\n");
        if (headEnd == std::string_view::npos) {
            if (data.size() > kMaxHeaderBytes) return bad("headers too long");
            return atEnd ? bad("the connection closed before the headers ended") : incomplete();
        }
        std::string why;
        auto head = readHead(data.substr(0, headEnd), why);
        if (!head) return bad(why);
        data.remove_prefix(headEnd + 4);
        if (head->status < 200) continue;  // an interim answer; the real one follows
        if (head->status == 204 || head->status == 304) return done(head->status, {});
        if (head->chunked) return readChunked(head->status, data, atEnd);
        if (head->length) {
            if (data.size() >= *head->length) return done(head->status, std::string(data.substr(0, *head->length)));
            return atEnd ? bad("cut short before Content-Length bytes") : incomplete();
        }
        return atEnd ? done(head->status, std::string(data)) : incomplete();
    }
}

}  // namespace platform::net
