#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where an asset id points:
//   "assets/<rel>"                  the default library, file "assets/<rel>"
//   "<lib>:assets/<lib>/<rel>"      library <lib>, file "assets/<lib>/<rel>"
//   "vx/<rel>"                      the built-in assets, file "vx/<rel>" or an embedded resource
struct AssetLocation {
    std::string library;  // "default", a library name, or "" for built-in ids
    std::string file;     // "/"-separated, relative to the asset base folder, without "." parts
    std::string overlay;  // relative to a mod folder ("<rel>" or "<lib>/<rel>"); "" for built-in ids
};

// No value for ids of another form and for ids that would leave the asset tree
// (absolute paths, "..", backslashes, drive letters, NUL). Case is kept.
std::optional<AssetLocation> locateAsset(std::string_view id);

// The name of an embedded resource: prefix + path with every character that is not
// an ASCII letter or digit replaced by "_".
std::string embeddedResourceName(std::string_view prefix, std::string_view path);

}  // namespace platform
