/*
 * Turns short names into asset paths and moves XML and JSON between text and trees. Asset loads go
 * through assetText, and file reads and writes go through filePath; both trace a refused path and
 * give nothing back, so callers get an empty or false result. Parsed XML passes through
 * firstElementOf, which hands out the first element and not the document; malformed XML still
 * throws.
 */
#include "engine/ui/util/UAssetPaths.h"

#include "engine/core/Trace.h"
#include "engine/ui/util/UStrings.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/AssetId.h"
#include "platform/assets/Assets.h"
#include "platform/files/Files.h"
#include "platform/files/PathGuard.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Regex.h"

namespace vx::U {
namespace {

constexpr std::string_view kXmlHeader = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

bool isRaw(std::string_view id) { return id.starts_with("raw:") || id.starts_with("RAW:"); }

// The asset's text, or none when the id is refused or names no text.
std::optional<std::string> assetText(const std::string& path) {
    // The location check runs before the existence check, so that a refused path leaves a trace
    // line while an asset that is merely missing returns none silently.
    if (!platform::locateAsset(path)) {
        trace("U: refused asset path outside the asset tree: " + path);
        return std::nullopt;
    }
    if (!platform::Assets::exists(path, platform::AssetType::TEXT)) return std::nullopt;
    return platform::Assets::getText(path, kMaxFileBytes);
}

std::optional<std::filesystem::path> filePath(std::string_view path) {
    auto file = platform::files::resolveInside(platform::Assets::baseFolder(), path);
    if (!file) trace("U: refused file path outside the asset tree: " + std::string(path));
    return file;
}

// Elements and documents pass; anything else throws "Invalid nodeType <kind>".
const platform::XmlNode& checkAccess(const platform::XmlNode& node) {
    if (!node.isElement() && !node.isDocument()) throw platform::XmlError("Invalid nodeType " + node.kindName());
    return node;
}

platform::XmlNode firstElementOf(std::string_view text, bool accessCheck) {
    platform::XmlNode first = platform::XmlNode::parse(text).firstElement();
    if (first && accessCheck) checkAccess(first);
    return first;
}

}  // namespace

// An id of raw:data/menu loads data/menu.xml, where a plain menu loads assets/xml/menu.xml. Both
// raw prefixes are four characters long, so one cut serves either.
platform::XmlNode xml(std::string_view id, std::string_view extension, bool accessCheck, std::string_view folder) {
    if (isRaw(id)) {
        id.remove_prefix(4);
        folder = "";
    }
    auto text = assetText(std::string(folder) + std::string(id) + "." + std::string(extension));
    return text ? firstElementOf(*text, accessCheck) : platform::XmlNode();
}

platform::XmlNode getXML(std::string_view id, std::string_view folder) {
    return folder.empty() ? xml(id) : xml(std::string(folder) + "/" + std::string(id));
}

platform::Dynamic json(std::string_view id, std::string_view extension, std::string_view folder) {
    auto text = assetText(std::string(folder) + std::string(id) + "." + std::string(extension));
    if (!text || text->empty()) return {};
    return platform::parseJson(*text);
}

// The default stands in for a missing or null field, but a null object gives null even when a
// default is passed.
platform::Dynamic field(const platform::Dynamic& object, std::string_view name, const platform::Dynamic& def) {
    if (object.isNull()) return {};
    if (!object.hasMembers() || !object.has(name)) return def;
    platform::Dynamic value = object.get(name);
    return value.isNull() ? def : value;
}

// Folders are joined up to the first empty one; later ones are ignored. Only the id is
// lower-cased, but dashes change in the folders too: My-Button in ui-kit gives
// assets/gfx/ui_kit/my_button.png.
std::string gfx(std::string_view id, std::string_view folder1, std::string_view folder2, std::string_view folder3,
                std::string_view folder4, bool /*flag*/) {
    std::string prefix;
    for (std::string_view folder : {folder1, folder2, folder3, folder4}) {
        if (folder.empty()) break;
        prefix += std::string(folder) + "/";
    }
    std::string full = prefix + toLowerAscii(id);
    if (!full.starts_with("raw:")) full = ustr::replaceAll(full, "-", "_");
    return get_gfx(full);
}

std::string get_gfx(std::string_view text) {
    std::string s(text);
    std::string ext = ustr::contains(s, ".jpg") ? ".jpg" : ".png";
    if (s.size() > 4 && ustr::contains(s, ext)) s.resize(s.size() - 4);
    std::string result;
    if (isRaw(s))
        result = s.substr(4) + ext;
    else if (s.starts_with("assets/gfx/"))
        result = s + ext;
    else
        result = "assets/gfx/" + s + ext;
    // Stitch descriptors are text files, so the image extension just added is taken off again:
    // ui.stitch.txt becomes assets/gfx/ui.stitch.txt.png, then assets/gfx/ui.stitch.txt.
    std::string stitched = ".stitch.txt" + ext;
    if (auto at = result.find(stitched); at != std::string::npos) result.replace(at, stitched.size(), ".stitch.txt");
    return result;
}

std::string sfx(std::string_view id) {
    if (id.starts_with("RAW:")) return std::string(id.substr(4)) + ".ogg";
    return "assets/sfx/" + std::string(id) + ".ogg";
}

std::string slash() { return "/"; }

std::string endline() { return "\n"; }

std::string fixSlash(std::string_view path) { return ustr::replaceAll(path, "/", slash()); }

platform::XmlNode readXml(std::string_view path) {
    auto file = filePath(path);
    // A missing file returns empty without a trace line; past this check, a file that cannot be
    // read is reported.
    if (!file || !platform::files::isFile(*file)) return {};
    std::string error;
    auto text = platform::files::readText(*file, &error, platform::files::Links::follow, kMaxFileBytes);
    if (!text) trace("U: " + error);
    return text ? firstElementOf(*text, false) : platform::XmlNode();
}

platform::XmlNode readAccess(std::string_view path) {
    platform::XmlNode first = readXml(path);
    return first ? checkAccess(first) : first;
}

// Wrapping puts a data element around the output, so readXml on such a file returns that wrapper,
// with the saved element as its child.
bool writeXml(const platform::XmlNode& element, std::string_view path, bool wrap, bool header) {
    auto file = filePath(path);
    if (!file) return false;
    std::string text;
    if (header) text += kXmlHeader;
    if (wrap) text += "<data>\n";
    text += element.toString();
    if (wrap) text += "</data>";
    std::string error;
    if (platform::files::writeText(*file, text, &error)) return true;
    trace("U.writeXml: " + error);
    return false;
}

// Printing and parsing again gives a deep copy in a document of its own, sharing no nodes with the
// source.
platform::XmlNode copyXml(const platform::XmlNode& element) {
    return platform::XmlNode::parse(element.toString()).firstElement();
}

platform::XmlNode copyAccess(const platform::XmlNode& element) {
    platform::XmlNode copy = copyXml(element);
    return copy ? checkAccess(copy) : copy;
}

platform::XmlNode unparentXML(const platform::XmlNode& element) {
    if (auto parent = element.parent()) parent.removeChild(element);
    return element;
}

// Splits the printed XML at the gaps between tags and tracks the depth from how each piece starts
// and ends. For an element a holding an empty b, the opening a is at depth 0, b gets one tab at
// depth 1, and the closing a steps back to 0.
std::string formatXml(const platform::XmlNode& element) {
    static const platform::Regex kBetweenTags(">[^`<]*<", platform::Regex::Global);
    std::string marked = kBetweenTags.replace(element.toString(), ">___SPLITHERE___<");
    std::string out;
    int depth = 0;
    for (const auto& piece : ustr::split(marked, "___SPLITHERE___")) {
        out.append(std::size_t(depth > 0 ? depth : 0), '\t');
        if (piece.starts_with("</")) {
            if (!out.empty() && out.back() == '\t') out.pop_back();
            --depth;
        } else if (piece.size() >= 2 && piece.back() == '>' && piece[piece.size() - 2] != '/' &&
                   piece[piece.size() - 2] != '-') {
            // Only an opening tag goes deeper: a slash before the last bracket marks a self-closed
            // element, and a dash marks a comment.
            ++depth;
        }
        out += piece + "\n";
    }
    return out;
}

}  // namespace vx::U
