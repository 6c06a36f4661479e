// Edits of a TrueType file's tables: the family names ("name"), the em ("head") and the
// line's ascent and descent ("hhea"). Checksums are left as they were: FreeType, the only
// reader, does not check them.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files/Files.h"
#include "tools/assetgen/common/FontFiles.h"

namespace assetgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::size_t u16(const Bytes& b, std::size_t at) { return std::size_t(b.at(at) << 8 | b.at(at + 1)); }
std::size_t u32(const Bytes& b, std::size_t at) { return u16(b, at) << 16 | u16(b, at + 2); }
void put16(Bytes& b, std::size_t at, int v) {
    b.at(at) = std::uint8_t(v >> 8 & 0xFF);
    b.at(at + 1) = std::uint8_t(v & 0xFF);
}
void put32(Bytes& b, std::size_t at, std::size_t v) {
    put16(b, at, int(v >> 16));
    put16(b, at + 2, int(v & 0xFFFF));
}
void append16(Bytes& b, std::size_t v) {
    b.push_back(std::uint8_t(v >> 8 & 0xFF));
    b.push_back(std::uint8_t(v & 0xFF));
}

// The table directory's record of `tag`.
std::size_t tableRecord(const Bytes& font, const char* tag, const std::string& name) {
    for (std::size_t i = 0, n = u16(font, 4); i < n; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (record + 16 > font.size()) break;
        if (std::equal(tag, tag + 4, font.begin() + long(record))) return record;
    }
    throw std::runtime_error(name + " has no \"" + tag + "\" table");
}
std::size_t tableAt(const Bytes& font, const char* tag, const std::string& name) {
    return u32(font, tableRecord(font, tag, name) + 8);
}

struct NameRecord {
    std::size_t platform, encoding, language, id;
    Bytes text;
    auto key() const { return std::tie(platform, encoding, language, id); }
};

// `family` in the encoding of a record's platform: UTF-16BE on Unicode and Windows, bytes on Macintosh.
Bytes encoded(const std::string& family, std::size_t platform) {
    Bytes out;
    for (char c : family) {
        if (platform != 1) out.push_back(0);
        out.push_back(std::uint8_t(c));
    }
    return out;
}

// The names table with the family (1, 16), full name (4) and PostScript name (6) of every
// platform's records set from `family`; the typographic subfamily (17) goes with 16.
Bytes renamed(Bytes font, const std::string& family, const std::string& name) {
    const std::size_t record = tableRecord(font, "name", name);
    const std::size_t at = u32(font, record + 8);
    const std::size_t strings = at + u16(font, at + 4);
    std::vector<NameRecord> records;
    std::string postscript = family;
    postscript.erase(std::remove(postscript.begin(), postscript.end(), ' '), postscript.end());
    for (std::size_t i = 0, n = u16(font, at + 2); i < n; ++i) {
        const std::size_t r = at + 6 + 12 * i;
        NameRecord rec{u16(font, r), u16(font, r + 2), u16(font, r + 4), u16(font, r + 6), {}};
        if (rec.id == 16 || rec.id == 17) continue;
        if (rec.id == 1 || rec.id == 4) rec.text = encoded(family, rec.platform);
        else if (rec.id == 6) rec.text = encoded(postscript, rec.platform);
        else {
            const std::size_t from = strings + u16(font, r + 10), length = u16(font, r + 8);
            if (from + length > font.size()) throw std::runtime_error(name + ": a name lies past the file's end");
            rec.text.assign(font.begin() + long(from), font.begin() + long(from + length));
        }
        records.push_back(std::move(rec));
    }
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.key() < b.key(); });

    Bytes table;
    append16(table, 0);
    append16(table, records.size());
    append16(table, 6 + 12 * records.size());
    Bytes text;
    for (const auto& rec : records) {
        for (std::size_t v : {rec.platform, rec.encoding, rec.language, rec.id, rec.text.size(), text.size()})
            append16(table, v);
        text.insert(text.end(), rec.text.begin(), rec.text.end());
    }
    table.insert(table.end(), text.begin(), text.end());
    // The new table goes at the end, on a 4-byte boundary; the old one stays unreferenced.
    font.resize((font.size() + 3) / 4 * 4, 0);
    put32(font, record + 8, font.size());
    put32(font, record + 12, table.size());
    font.insert(font.end(), table.begin(), table.end());
    font.resize((font.size() + 3) / 4 * 4, 0);
    return font;
}

}  // namespace

std::vector<std::uint8_t> madeFont(const FontFile& font) {
    const std::string source = std::string(kSystemFontFolder) + font.source;
    std::string error;
    auto data = platform::files::readBytes(source, &error);
    if (!data) throw std::runtime_error("cannot read " + source + ": " + error);
    Bytes bytes = std::move(*data);
    if (font.unitsPerEm) put16(bytes, tableAt(bytes, "head", source) + 18, font.unitsPerEm);
    if (font.ascender) put16(bytes, tableAt(bytes, "hhea", source) + 4, font.ascender);
    if (font.descender) put16(bytes, tableAt(bytes, "hhea", source) + 6, font.descender);
    if (font.family) bytes = renamed(std::move(bytes), font.family, source);
    return bytes;
}

}  // namespace assetgen
