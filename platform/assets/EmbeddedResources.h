#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Data carried inside the executable, looked up by resource name. Names are a kind
// prefix plus a flattened path (embeddedResourceName in AssetId.h), for example
// "__ASSET__:file___ASSET__assets_fonts_fonts_go_here_txt".
class EmbeddedResources {
public:
    static constexpr std::string_view kImagePrefix = "__ASSET__:image___ASSET__";  // engine image, by asset path
    static constexpr std::string_view kBitmapPrefix = "__ASSET__:bitmap_";         // bitmap class, by class path
    static constexpr std::string_view kFileAssetPrefix = "__ASSET__:file___ASSET__";  // file asset, by asset path
    static constexpr std::string_view kFilePrefix = "__ASSET__:file_";             // data-file class, by class path
    static constexpr std::string_view kSoundPrefix = "__ASSET__:sound_";           // sound class, by class path
    static constexpr std::string_view kFontPrefix = "LIME_font___ASSET__";         // font, by asset path

    // Adds or replaces one resource (the bytes are copied).
    static void add(const std::string& name, std::span<const std::uint8_t> bytes);

    // Adds every record of a table: a 64-bit little-endian name length, the name,
    // a 64-bit little-endian data length, the data; a record with an empty name ends
    // the table. A record running past the end stops the reading with a message on
    // stderr. Returns the number of resources added.
    static std::size_t addTable(std::span<const std::uint8_t> table);

    // The bytes of a resource; valid until the resource is replaced or the registry cleared.
    static std::optional<std::span<const std::uint8_t>> find(std::string_view name);

    static std::size_t size();
    static void clear();
};

}  // namespace platform
