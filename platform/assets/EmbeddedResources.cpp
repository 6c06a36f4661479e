/*
 * Holds named byte blobs in one process-wide map. addTable() parses length-prefixed records and
 * passes each to add(), which copies the bytes, so the source may go afterwards. find() returns a
 * view into the map's own storage, valid until that name is added again or clear() runs.
 */
#include "platform/assets/EmbeddedResources.h"

#include <iostream>
#include <map>
#include <vector>

namespace platform {
namespace {

std::map<std::string, std::vector<std::uint8_t>, std::less<>>& table() {
    static std::map<std::string, std::vector<std::uint8_t>, std::less<>> resources;
    return resources;
}

// Reads a 64-bit little-endian count at `at`; none when the table ends first.
std::optional<std::uint64_t> readCount(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() < 8 || at > bytes.size() - 8) return std::nullopt;
    std::uint64_t v = 0;
    // Highest byte first: 02 01 followed by six zeros gives 0x0102, 258.
    for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[at + std::size_t(i)];
    return v;
}

}  // namespace

void EmbeddedResources::add(const std::string& name, std::span<const std::uint8_t> bytes) {
    table()[name].assign(bytes.begin(), bytes.end());
}

std::size_t EmbeddedResources::addTable(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    std::size_t added = 0;
    while (true) {
        auto nameLength = readCount(bytes, at);
        // A zero name length is the end mark; running out of bytes before it counts as cut short.
        if (nameLength && *nameLength == 0) return added;
        // readCount() succeeded, so at + 8 is within the table and the subtraction cannot wrap;
        // adding a huge length to `at` could.
        if (!nameLength || *nameLength > bytes.size() - at - 8) break;
        at += 8;
        std::string name(reinterpret_cast<const char*>(bytes.data() + at), std::size_t(*nameLength));
        at += std::size_t(*nameLength);
        auto dataLength = readCount(bytes, at);
        if (!dataLength || *dataLength > bytes.size() - at - 8) break;
        at += 8;
        add(name, bytes.subspan(at, std::size_t(*dataLength)));
        at += std::size_t(*dataLength);
        ++added;
    }
    std::cerr << "Embedded resources: the table is cut short after " << added << " resources\n";
    return added;
}

std::optional<std::span<const std::uint8_t>> EmbeddedResources::find(std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return std::span<const std::uint8_t>(it->second);
}

std::size_t EmbeddedResources::size() { return table().size(); }

void EmbeddedResources::clear() { table().clear(); }

}  // namespace platform
