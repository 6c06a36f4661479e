/*
 * Turns asset ids into file locations and asset paths into resource names. locateAsset() tells the
 * form of an id by its colon or its leading folder, has cleanRelative() check and normalise the
 * rest, and puts the location's strings together from the result.
 */
#include "platform/assets/AssetId.h"

#include "platform/files/PathGuard.h"

namespace platform {
namespace {

constexpr std::string_view kTree = "assets/";
constexpr std::string_view kBuiltIn = "vx/";

// The relative path with "." and empty parts dropped; none when it is not safe.
std::optional<std::string> cleanRelative(std::string_view rel) {
    auto p = files::resolveInside({}, rel);
    if (!p) return std::nullopt;
    return p->generic_string();
}

}  // namespace

std::optional<AssetLocation> locateAsset(std::string_view id) {
    std::size_t colon = id.find(':');
    if (colon != std::string_view::npos) {
        std::string lib(id.substr(0, colon));
        std::string prefix = std::string(kTree) + lib + "/";
        std::string_view rest = id.substr(colon + 1);
        // The folder after the colon has to repeat the library: "week1:assets/week1/a.png" goes
        // on, "week1:assets/week2/a.png" gives no location.
        if (!files::isBareName(lib) || !rest.starts_with(prefix)) return std::nullopt;
        auto rel = cleanRelative(rest.substr(prefix.size()));
        if (!rel) return std::nullopt;
        return AssetLocation{lib, prefix + *rel, lib + "/" + *rel};
    }
    if (id.starts_with(kTree)) {
        auto rel = cleanRelative(id.substr(kTree.size()));
        if (!rel) return std::nullopt;
        return AssetLocation{"default", std::string(kTree) + *rel, *rel};
    }
    if (id.starts_with(kBuiltIn)) {
        auto rel = cleanRelative(id.substr(kBuiltIn.size()));
        if (!rel) return std::nullopt;
        return AssetLocation{"", std::string(kBuiltIn) + *rel, ""};
    }
    return std::nullopt;
}

std::string embeddedResourceName(std::string_view prefix, std::string_view path) {
    std::string out(prefix);
    out.reserve(prefix.size() + path.size());
    // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores; different paths can
    // share a name, as "a-b" and "a.b" do.
    for (char c : path) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out += alnum ? c : '_';
    }
    return out;
}

}  // namespace platform
