/*
 * Checks path text and resolved paths against a root folder. isBareName and resolveInside look at
 * the text alone, while staysInside asks the file system where links really lead, so it belongs
 * after them.
 */
#include "platform/files/PathGuard.h"

namespace platform::files {
namespace {

bool hasForbiddenCharacter(std::string_view s) {
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    return s.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos;
}

}  // namespace

bool isBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           !hasForbiddenCharacter(name);
}

std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root, std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || hasForbiddenCharacter(relative)) return std::nullopt;
    std::filesystem::path out = root;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        if (part == "..") return std::nullopt;
        // Empty and "." parts add nothing: "a//./b" gives root/a/b, while "." alone leaves out
        // equal to root and is refused below.
        if (!part.empty() && part != ".") out /= std::string(part);
        start = end + 1;
    }
    if (out == root) return std::nullopt;
    return out;
}

bool staysInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    std::filesystem::path rel = real.lexically_relative(realRoot);
    // Compares whole path components: for root /data/songs, /data/songs2 becomes "../songs2" and
    // fails. The root itself gives "." and passes.
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace platform::files
