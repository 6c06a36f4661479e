/*
 * Loads a PNG that a script asks for by name, with checks ordered so that each one limits the work
 * of the next: the characters of the name, the resolved path, the file's type and size, the
 * dimensions in the header, and only then the full decode. Refusals are thrown as ScriptError with
 * the name in the message.
 */
#include "sourceQRV/modchart/ScriptImage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/bitmap/Png.h"
#include "sourceQRV/modchart/LuaBridge.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// "/" reaches subfolders; other separators, drive letters and NUL are refused.
void checkName(const std::string& name) {
    if (name.empty() || name.find_first_of("\\:") != std::string::npos || name.find('\0') != std::string::npos)
        throw ScriptError("refused sprite name \"" + name + "\"");
}

// Each shifted byte is widened first, since a byte of 0x80 or more shifted by 24 would overflow an
// int. The caller guarantees four bytes from `at`; 00 00 04 00 gives 1024.
uint32_t bigEndian(const std::vector<uint8_t>& bytes, std::size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
}

// The size from the PNG header, checked before any pixel is decoded.
void checkHeader(const std::vector<uint8_t>& bytes, const std::string& shown) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Width and height end at byte 24, so this length also covers the reads at 16 and 20 below.
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin()))
        throw ScriptError("sprite image \"" + shown + "\" is not a PNG");
    const uint32_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
    if (width == 0 || height == 0 || width > kScriptImageMaxSide || height > kScriptImageMaxSide)
        throw ScriptError("sprite image \"" + shown + "\" is too large (" + std::to_string(width) + "x" +
                          std::to_string(height) + ")");
}

}  // namespace

std::shared_ptr<platform::BitmapData> loadScriptImage(const fs::path& folder, const std::string& name) {
    checkName(name);
    std::error_code ec;
    // Both paths have links and ".." resolved before they are compared. The weak form accepts a
    // path that does not exist, so a missing image still reaches its own message below.
    const fs::path root = fs::weakly_canonical(folder, ec);
    const fs::path file = fs::weakly_canonical(folder / (name + ".png"), ec);
    const std::string shown = platform::Assets::fileName(folder / (name + ".png"));
    const auto rel = file.lexically_relative(root);
    // "sub/a" stays inside and passes, while "../a" starts with ".." and is refused. A name
    // starting with "/" replaces the folder when joined, so it is judged here too.
    if (ec || rel.empty() || *rel.begin() == ".." || rel.is_absolute())
        throw ScriptError("refused sprite name \"" + name + "\": it leaves the song folder");
    if (!fs::is_regular_file(file, ec)) throw ScriptError("no sprite image \"" + shown + "\"");
    if (fs::file_size(file, ec) > kScriptImageMaxBytes || ec)
        throw ScriptError("sprite image \"" + shown + "\" is too large");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    checkHeader(bytes, shown);
    try {
        return platform::decodePng(bytes);
    } catch (const std::exception& e) {
        throw ScriptError("sprite image \"" + shown + "\" is unreadable: " + e.what());
    }
}

}  // namespace game
