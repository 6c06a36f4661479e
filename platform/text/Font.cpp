/*
 * Registers font files and finds a face for a family name and style. One process-wide registry
 * holds the fonts by path, the faces by family, the refused files and a cache of earlier answers.
 * A lookup tries the cache, then registered faces, then the alias table, then the device sans.
 * Opening an alias file registers it, so a lookup can itself clear the cache and raise the
 * generation.
 */
#include "platform/text/Font.h"

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeviceSans = "_sans";

// Index of a style variant: regular, bold, italic, bold-italic.
int variantIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

struct Alias {
    const char* family;
    const char* path;  // relative to the asset root unless absolute
    std::array<const char*, 3> variants;  // bold, italic, bold-italic files beside it; null: stem + b/i/z
};

const std::array<Alias, 5> kAliases{{
    {"VCR OSD Mono", "assets/fonts/vcr.ttf", {}},
    {"Pixel Arial 11 Bold", "assets/fonts/pixel.otf", {}},
    {"Nokia Cellphone FC Small", "vx/fonts/nokiafc22.ttf", {}},
    {"Monsterrat", "vx/fonts/monsterrat.ttf", {}},
    {kDeviceSans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     {"DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
}};

struct Registry {
    fs::path assetRoot;
    std::map<std::string, std::shared_ptr<Font>> byPath;
    std::map<std::string, std::vector<std::shared_ptr<FontFace>>> byFamily;
    std::set<std::string> refusedPaths;
    std::set<std::string> warnedFamilies;
    std::map<std::pair<std::string, int>, ResolvedFace> resolved;
    unsigned generation = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string pathKey(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    // Purely lexical: "a/../f.ttf" and "f.ttf" share a key, but a symbolic link and its target do
    // not.
    return (ec ? p : abs).lexically_normal().string();
}

fs::path variantPath(const Alias& alias, int variant) {
    // An absolute alias path replaces the asset root here, as operator/ does for absolute
    // right-hand sides.
    fs::path base = registry().assetRoot / alias.path;
    if (variant == 0) return base;
    // The list has no slot for the regular style, hence the minus one.
    if (alias.variants[variant - 1]) return base.parent_path() / alias.variants[variant - 1];
    static constexpr std::array<const char*, 4> kSuffix{"", "b", "i", "z"};
    // For "vcr.ttf", variant 2 (italic) gives "vcri.ttf" in the same folder.
    return base.parent_path() / (base.stem().string() + kSuffix[variant] + base.extension().string());
}

// Opens a file quietly when it exists; traces only real failures.
std::shared_ptr<Font> openIfPresent(const fs::path& path) {
    std::error_code ec;
    // Tested first because registerFont would trace a missing file and add its path to the refused
    // ones.
    if (!fs::is_regular_file(path, ec)) return nullptr;
    return Font::registerFont(path);
}

// Best registered face of a family: the exact style, else the regular face, else any.
ResolvedFace pickRegistered(const std::string& family, bool bold, bool italic) {
    auto it = registry().byFamily.find(family);
    if (it == registry().byFamily.end() || it->second.empty()) return {};
    const auto& faces = it->second;
    std::shared_ptr<FontFace> best;
    for (const auto& f : faces)
        if (f->bold() == bold && f->italic() == italic) return {f, {}};
    for (const auto& f : faces)
        if (!f->bold() && !f->italic()) best = f;
    if (!best) best = faces.front();
    // Only a style the face lacks is faked. If a family has regular and bold faces, a bold-italic
    // request gets the regular one with both styles faked; a bold face serving a plain request is
    // used as it is.
    return {best, {bold && !best->bold(), italic && !best->italic()}};
}

ResolvedFace resolveAlias(const Alias& alias, bool bold, bool italic) {
    if (auto font = openIfPresent(variantPath(alias, variantIndex(bold, italic))))
        return {font->face(), {}};
    if (auto font = openIfPresent(variantPath(alias, 0)))
        return {font->face(), {bold && !font->bold(), italic && !font->italic()}};
    return {};
}

const Alias* findAlias(const std::string& family) {
    for (const auto& a : kAliases)
        if (family == a.family) return &a;
    return nullptr;
}

}  // namespace

namespace {

// Registers once per key: the font made by `open`, or null (traced once) when it fails.
template <typename Open>
std::shared_ptr<Font> registerOnce(const std::string& key, Open&& open) {
    Registry& r = registry();
    if (auto it = r.byPath.find(key); it != r.byPath.end()) return it->second;
    // A file that failed once is not tried again until reset.
    if (r.refusedPaths.count(key)) return nullptr;
    std::string error;
    std::shared_ptr<FontFace> face = open(error);
    if (!face) {
        std::fprintf(stderr, "Font: %s\n", error.c_str());
        r.refusedPaths.insert(key);
        return nullptr;
    }
    auto font = std::make_shared<Font>(face);
    r.byPath.emplace(key, font);
    r.byFamily[face->family()].push_back(face);
    // Cached answers may be fallbacks that the new face now beats.
    r.resolved.clear();
    ++r.generation;
    return font;
}

}  // namespace

std::shared_ptr<Font> Font::registerFont(const fs::path& path) {
    std::string key = pathKey(path);
    return registerOnce(key, [&key](std::string& error) { return FontFace::open(key, error); });
}

std::shared_ptr<Font> Font::registerFontData(std::vector<uint8_t> bytes, const std::string& name) {
    // The prefix sets these names apart from file paths. A second call with a registered name
    // returns the first font and ignores the new bytes.
    return registerOnce("memory:" + name, [&](std::string& error) {
        return FontFace::openData(std::move(bytes), name, error);
    });
}

ResolvedFace FontLibrary::resolve(const std::string& family, bool bold, bool italic) {
    Registry& r = registry();
    auto key = std::make_pair(family, variantIndex(bold, italic));
    if (auto it = r.resolved.find(key); it != r.resolved.end()) return it->second;
    ResolvedFace f = resolveUncached(family, bold, italic);
    // Stored after the lookup, which may have emptied the cache by registering a file.
    r.resolved[key] = f;
    return f;
}

ResolvedFace FontLibrary::resolveUncached(const std::string& family, bool bold, bool italic) {
    if (ResolvedFace f = pickRegistered(family, bold, italic); f.face) return f;
    const Alias* alias = findAlias(family);
    if (alias) {
        if (ResolvedFace f = resolveAlias(*alias, bold, italic); f.face) return f;
    }
    if (family != kDeviceSans) {
        if (registry().warnedFamilies.insert(family).second)
            std::fprintf(stderr, "Font \"%s\" not found, using %s\n", family.c_str(), kDeviceSans);
        // Recurses once at most, since "_sans" does not enter this branch. The outer call caches
        // the answer under the unknown family, until a registration clears it.
        return resolve(kDeviceSans, bold, italic);
    }
    return {};
}

void FontLibrary::setAssetRoot(const fs::path& root) {
    registry().assetRoot = root;
    // Cached faces may come from alias files under the old root. Fonts already registered stay
    // registered.
    registry().resolved.clear();
    ++registry().generation;
}

void FontLibrary::reset() {
    Registry& r = registry();
    // Carried across the wipe: after 7 comes 8 and not 0, so a number remembered from before the
    // reset does not match by chance.
    unsigned generation = r.generation + 1;
    r = Registry{};
    r.generation = generation;
}

unsigned FontLibrary::generation() { return registry().generation; }

}  // namespace platform
