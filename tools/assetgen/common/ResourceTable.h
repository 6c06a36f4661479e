#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace assetgen {

// Builds the engine's embedded-resource table: per record a 64-bit little-endian
// name length, the name, a 64-bit little-endian data length, the data; an empty
// name ends the table (the format platform::EmbeddedResources::addTable reads).
class ResourceTable {
public:
    void add(const std::string& name, std::span<const std::uint8_t> data);
    // The table with its end record.
    std::vector<std::uint8_t> bytes() const;

private:
    std::vector<std::uint8_t> records_;
};

}  // namespace assetgen
