#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetcheck {

// Frame names of an atlas description; no value (with `error` set) when it does not parse.
std::optional<std::vector<std::string>> sparrowFrameNames(std::string_view xml, std::string* error);
std::optional<std::vector<std::string>> packerFrameNames(std::string_view text, std::string* error);
std::optional<std::vector<std::string>> texturePackerFrameNames(std::string_view json, std::string* error);

// Checks one atlas item of the list ("prefix", "prefix *N", "prefix =a-b,c", "*N") against
// the frame names; empty when satisfied, else what is missing.
std::string checkAtlasItem(const std::vector<std::string>& names, std::string_view item);

}  // namespace assetcheck
