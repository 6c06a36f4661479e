#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetcheck {

// One line of the required-asset list: "<kind> | <path> | <detail> ...".
struct Requirement {
    int line = 0;
    std::string kind;
    std::string path;
    std::vector<std::string> details;
};

// Parses the list text; malformed lines (no path) are reported in `problems`.
std::vector<Requirement> parseRequiredList(std::string_view text, std::vector<std::string>* problems);

// The file a listed path names under `root`: "level:<lib>/<rel>" looks in
// assets/<lib>/, assets/shared/ and assets/ in turn; other paths are taken as written.
// No value when a level path is found nowhere.
std::optional<std::filesystem::path> resolveListedPath(const std::filesystem::path& root, const std::string& path);

// "WxH" as two positive integers.
std::optional<std::pair<int, int>> parseSize(std::string_view text);

}  // namespace assetcheck
