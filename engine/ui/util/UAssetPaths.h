#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Xml.h"

// Asset ids of short names, and loading, copying, printing and saving of XML documents.
// Every id and path built here stays inside the asset tree: one that would leave it
// (through "raw:", "..", an absolute path) loads nothing, with a trace line.
namespace vx::U {

// Bytes of a layout, data or XML file read here; a larger one is refused with a trace line
// naming it and the limit, and loads as missing.
inline constexpr std::uint64_t kMaxFileBytes = 4u << 20;

// First element of the text asset <folder><id>.<extension> ("raw:"/"RAW:" ids drop the folder);
// empty when it is missing, refused or holds no element. Malformed XML throws platform::XmlError.
platform::XmlNode xml(std::string_view id, std::string_view extension = "xml", bool accessCheck = true,
                      std::string_view folder = "assets/xml/");
platform::XmlNode getXML(std::string_view id, std::string_view folder = "");
// The parsed JSON of <folder><id>.<extension>; null when missing, refused or empty.
platform::Dynamic json(std::string_view id, std::string_view extension = "json",
                       std::string_view folder = "assets/json/");
// Null for a null object; the field's value, or `def` when it is absent or null.
platform::Dynamic field(const platform::Dynamic& object, std::string_view name, const platform::Dynamic& def);
// Image asset id: lower-cased, folders in front, "-" to "_" (not in "raw:" ids). The flag
// changes nothing.
std::string gfx(std::string_view id, std::string_view folder1 = "", std::string_view folder2 = "",
                std::string_view folder3 = "", std::string_view folder4 = "", bool flag = true);
std::string get_gfx(std::string_view text);
std::string sfx(std::string_view id);
// This build's path separator and line end.
std::string slash();
std::string endline();
std::string fixSlash(std::string_view path);
// Files are paths relative to the asset base folder; other paths are refused.
platform::XmlNode readXml(std::string_view path);
platform::XmlNode readAccess(std::string_view path);
// Replaces the file through a temporary file in the same folder; false, with a trace line,
// when the path is refused or the file cannot be written (the old file is then untouched).
bool writeXml(const platform::XmlNode& element, std::string_view path, bool wrap = true, bool header = true);
platform::XmlNode copyXml(const platform::XmlNode& element);
platform::XmlNode copyAccess(const platform::XmlNode& element);
platform::XmlNode unparentXML(const platform::XmlNode& element);
// One tag per line, indented by tabs; text between tags is dropped.
std::string formatXml(const platform::XmlNode& element);

}  // namespace vx::U
