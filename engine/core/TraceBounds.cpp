#include "engine/core/TraceBounds.h"

namespace vx {

namespace {

// Appends the byte as it shows in a line; `next` is the byte after it (0 at the end).
void appendEscaped(std::string& out, unsigned char c, unsigned char next) {
    static const char hex[] = "0123456789ABCDEF";
    const bool control = (c < 0x20 && c != '\t') || c == 0x7F;
    // U+0080..U+009F: 0xC2 followed by 0x80..0x9F.
    const bool c1Lead = c == 0xC2 && next >= 0x80 && next <= 0x9F;
    if (!control && !c1Lead) {
        out += static_cast<char>(c);
        return;
    }
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
    }
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 0xF];
    if (c1Lead) {
        out += "\\x";
        out += hex[next >> 4];
        out += hex[next & 0xF];
    }
}

}  // namespace

std::string traceLine(std::string_view message, std::size_t leftOutBefore) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.remove_suffix(1);
    std::string out;
    // Where the kept part ends if the line is cut: the bytes read and written at the last
    // character start that fits.
    std::size_t keptIn = 0, keptOut = 0;
    std::size_t i = 0;
    while (i < message.size() && out.size() <= kTraceLineBytes) {
        const auto c = static_cast<unsigned char>(message[i]);
        if ((c & 0xC0) != 0x80 && out.size() <= kTraceKeptBytes) {
            keptIn = i;
            keptOut = out.size();
        }
        const auto next = i + 1 < message.size() ? static_cast<unsigned char>(message[i + 1]) : 0;
        appendEscaped(out, c, next);
        i += c == 0xC2 && next >= 0x80 && next <= 0x9F ? 2 : 1;
    }
    if (out.size() <= kTraceLineBytes && leftOutBefore == 0) return out;
    if (out.size() <= kTraceKeptBytes) {
        keptIn = i;
        keptOut = out.size();
    }
    out.resize(keptOut);
    return out + "... (" + std::to_string(message.size() - keptIn + leftOutBefore) + " bytes left out)";
}

bool LineRate::admit(double nowMs) {
    if (!started_ || nowMs < secondStartMs_ || nowMs - secondStartMs_ >= 1000) {
        started_ = true;
        secondStartMs_ = nowMs;
        inSecond_ = 0;
    }
    if (inSecond_ >= perSecond_ || (total_ >= 0 && written_ >= total_)) {
        ++leftOut_;
        return false;
    }
    ++inSecond_;
    ++written_;
    return true;
}

long long LineRate::takeLeftOut() {
    const long long lines = leftOut_;
    leftOut_ = 0;
    return lines;
}

std::string leftOutLine(long long lines) { return "... " + std::to_string(lines) + " lines left out"; }

}  // namespace vx
