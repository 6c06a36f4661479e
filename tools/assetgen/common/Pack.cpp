/*
 * Writes generated files below one root folder and keeps a record of them. Text and pictures are
 * both turned into bytes and pass through the same method, so the path check and the comparison
 * with the existing file apply to each.
 */
#include "tools/assetgen/common/Pack.h"

#include <stdexcept>
#include <utility>

#include "platform/bitmap/Png.h"
#include "platform/files/Files.h"

namespace assetgen {

namespace fs = std::filesystem;

Pack::Pack(fs::path root) : root_(std::move(root)) {}

void Pack::bytes(const std::string& rel, std::span<const std::uint8_t> data) {
    // Any ".." is refused, even inside a name such as "a..b.png". The empty test comes first
    // because front() needs a character.
    if (rel.empty() || rel.find("..") != std::string::npos || rel.front() == '/')
        throw std::runtime_error("asset path outside the pack: " + rel);
    const fs::path target = root_ / rel;
    written_.push_back(rel);
    if (auto old = platform::files::readBytes(target); old && std::equal(old->begin(), old->end(), data.begin(), data.end()))
        return;
    std::string error;
    if (!platform::files::makeFolders(target.parent_path(), &error) ||
        !platform::files::writeBytes(target, data, &error))
        throw std::runtime_error("cannot write " + target.string() + ": " + error);
    // Reached only after a successful write of new or different content.
    ++changed_;
}

void Pack::text(const std::string& rel, std::string_view content) {
    bytes(rel, {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
}

void Pack::png(const std::string& rel, const platform::BitmapData& image) { bytes(rel, platform::encodePng(image)); }

}  // namespace assetgen
