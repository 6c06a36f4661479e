#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/VxPoint.h"
#include "platform/geom/BlendMode.h"
#include "platform/runtime/Xml.h"

// Typed readers of layout attributes and the small text tests of conditional nodes.
// An absent attribute gives the default; a present but empty one is parsed as it stands.
namespace vx::U {

using Xml = platform::XmlNode;
using OptText = std::optional<std::string_view>;

std::string xml_str(const Xml& element, std::string_view att, bool lowerCase = false,
                    std::optional<std::string> def = std::nullopt);
// "name", else "id", lower-cased; empty when neither is there.
std::string xml_name(const Xml& element);
bool xml_bool(const Xml& element, std::string_view att, bool def = false);
int32_t xml_i(const Xml& element, std::string_view att, int32_t def = 0);
double xml_f(const Xml& element, std::string_view att, double def = 0);
// Throws "U.parseHex() unable to parse hex String <text>" for a value that is not a colour,
// even when a default is given. The flag changes nothing.
std::optional<uint32_t> xml_color(const Xml& element, std::string_view att, bool flag = false,
                                  std::optional<uint32_t> def = std::nullopt);
std::optional<std::vector<std::string>> xml_strArray(const Xml& element, std::string_view att, bool lowerCase = true,
                                                     std::optional<std::vector<std::string>> def = std::nullopt);
std::optional<std::vector<int32_t>> xml_iArray(const Xml& element, std::string_view att);
std::optional<std::vector<double>> xml_fArray(const Xml& element, std::string_view att);
// The flag changes nothing.
std::optional<std::vector<uint32_t>> xml_colorArray(const Xml& element, std::string_view att, bool flag = false);
VxPoint::Ptr xml_pt(const Xml& element, std::string_view att, VxPoint::Ptr def = nullptr);
// The image asset id of the value; empty for an absent or empty attribute. The flag changes nothing.
std::string xml_gfx(const Xml& element, std::string_view att, bool flag = true);
platform::BlendMode xml_blend(const Xml& element, std::string_view att);

bool boolify(std::string_view text);
// Unknown names give NORMAL; SHADER has no name.
platform::BlendMode blendModeFromString(std::string_view text);
// "(10, 20)", "10x20", "10,20" -> a new unpooled point; null for anything else.
VxPoint::Ptr pointify(OptText text);
// "50%" -> 0.5; NaN without a trailing "%" or with any sign or other character.
double perc_to_float(std::string_view text);
bool isStrNum(OptText text);
bool isStrInt(OptText text);
bool isStrFloat(OptText text);
// Compares two texts read as "bool", "float", "int" or "string"; unknown types and operators give false.
bool compareStringVars(OptText a, OptText b, std::string_view type, std::string_view op = "==");
bool test_int(int32_t a, std::string_view op, int32_t b);
bool test_float(double a, std::string_view op, int32_t b);
// The build flags of this build: cpp, desktop, lime_next, next, sys and linux.
bool checkBrindledef(OptText flag);

}  // namespace vx::U
