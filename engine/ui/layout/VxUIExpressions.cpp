// Layout value expressions: numbers, percentages, points, stretches and widget references.
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/VxG.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UXmlReaders.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/NumberText.h"

namespace vx {
namespace {

// Turns the text of layout attributes into numbers. _getDataSize and _getAnchorPos try the forms
// of text in turn; those that name a widget go through _getStretch, which splits off one
// arithmetic step with _getOperation, reads an edge or size through getAssetProperty and applies
// the step. Percentages are taken of the "screen" asset when there is one, and "pt" values are
// multiplied by _pointX or _pointY, so these must be set before widgets are measured. A value of
// -1 marks a reference that could not be resolved.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The cast matters: isalnum has undefined behaviour for a negative char, which a byte of UTF-8
// text can be.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A word, a full stop and a word anywhere in the text.
bool hasReference(const std::string& text) {
    // Digits count as word characters, so "12.5" matches just as "logo.right" does; _getDataSize
    // therefore tests for a plain number first.
    for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1))
        if (dot > 0 && dot + 1 < text.size() && isWordChar(text[dot - 1]) && isWordChar(text[dot + 1])) return true;
    return false;
}

bool isWidthTarget(const std::string& t) { return t == "w" || t == "width"; }
bool isHeightTarget(const std::string& t) { return t == "h" || t == "height"; }

std::string removeAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// The number before a "pt" that ends the text; none otherwise.
std::optional<double> pointNumber(const std::string& text) {
    const size_t at = text.find("pt");
    if (at == std::string::npos || at + 2 != text.size()) return std::nullopt;
    const std::string number = text.substr(0, at);
    if (!U::isStrNum(number)) return std::nullopt;
    return platform::parseFloat(number);
}

// A property of a widget's rectangle; `centerName` is what "center" reads, if anything.
double rectProperty(const VxSprite& w, const std::string& property, const std::string& centerAxis) {
    const double x = w.x, y = w.y, width = w.get_width(), height = w.get_height();
    if (property == "left" || property == "x") return x;
    if (property == "right") return x + width;
    // "center" needs an axis to choose between x and y and gives 0 without one, while "centerx"
    // and "centery" answer only when there is no axis. For x 10 and width 40, "center" on the x
    // axis is 30.
    if (property == "center") return centerAxis == "x" ? x + width * 0.5 : centerAxis == "y" ? y + height * 0.5 : 0;
    if (property == "centerx") return centerAxis.empty() ? x + width * 0.5 : 0;
    if (property == "centery") return centerAxis.empty() ? y + height * 0.5 : 0;
    if (property == "width") return width;
    if (property == "halfwidth") return width * 0.5;
    if (property == "top" || property == "up" || property == "y") return y;
    if (property == "bottom" || property == "down") return y + height;
    if (property == "height") return height;
    if (property == "halfheight") return height * 0.5;
    return 0;
}

}  // namespace

int32_t VxUI::wholePart(double value) {
    if (std::isnan(value)) return 0;  // its conversion to an integer has no value
    // Casting a double outside the int32_t range is undefined, so large values and the infinities
    // are clamped first. What remains is cut towards zero: -2.7 becomes -2.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A "screen" asset takes precedence over the game size, so a resized screen region changes what
// percentages, "right" and "bottom" mean in the whole layout.
int32_t VxUI::screenWidth() const {
    if (hasAsset("screen")) return wholePart(getAsset("screen")->get_width());
    return VxG::width;
}

double VxUI::screenHeight() const {
    if (hasAsset("screen")) return wholePart(getAsset("screen")->get_height());
    return VxG::height;
}

// Unlike screenWidth and screenHeight, these two ignore the "screen" asset and give the full game
// size.
int32_t VxUI::thisWidth() { return VxG::width; }
int32_t VxUI::thisHeight() { return VxG::height; }

double VxUI::getAssetProperty(int index, const std::string& target, const std::string& str) const {
    std::string id = str, property;
    if (const size_t dot = str.find('.'); dot != std::string::npos) {
        id = str.substr(0, dot);
        // The property ends at a second full stop, so "logo.right.x" is read as the property
        // "right" of "logo".
        const size_t next = str.find('.', dot + 1);
        property = str.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
    }
    const Widget widget = getAsset(id);
    // Widgets come first, so a widget named "right" hides the screen edge of that name. After the
    // edge names a literal number is accepted, and -1 reports that nothing matched.
    if (!widget) {
        if (id == "bottom" || id == "down") return screenHeight();
        if (id == "right") return screenWidth();
        if (id == "left" || id == "top" || id == "up") return 0;
        if (U::isStrNum(id)) return platform::parseFloat(id);
        return -1;
    }
    const bool onWidth = isWidthTarget(target), onHeight = isHeightTarget(target);
    // A bare widget name in a width or height gives an edge: index 0 the far one, index 1 the near
    // one. This lets "stretch:a,b" span the space between two widgets: with a at x 10 and 40 wide,
    // and b at x 200, the ends are 50 and 200.
    if ((onWidth || onHeight) && property.empty()) {
        const double pos = onWidth ? widget->x : widget->y;
        const double size = onWidth ? widget->get_width() : widget->get_height();
        return index == 0 ? pos + size : index == 1 ? pos : 0;
    }
    return rectProperty(*widget, property, onWidth ? "x" : onHeight ? "y" : "");
}

std::optional<VxUIOperation> VxUI::_getOperation(const std::string& str) const {
    static const char* const operators[] = {"+", "-", "*", "/", "^"};
    size_t best = std::string::npos;
    std::string op;
    for (const char* candidate : operators) {
        const size_t at = str.find(candidate);
        // npos is the largest size_t, so an operator that is absent never wins. The leftmost
        // operator in the text does, whatever its place in the list.
        if (at < best) {
            best = at;
            op = candidate;
        }
    }
    // An operator with nothing after it is no operation; the caller then looks up the whole text
    // as it stands.
    if (best == std::string::npos || best + 1 == str.size()) return std::nullopt;
    VxUIOperation result{str.substr(0, best), op, 0, false};
    const std::string right = str.substr(best + 1);
    std::string operandText = right;
    // The "pt" is only noted here. _getStretch does the scaling, since it knows which axis is
    // being measured.
    if (const size_t pt = right.find("pt"); pt != std::string::npos && pt + 2 == right.size()) {
        operandText = removeAll(right, "pt");
        result.isPoint = true;
    }
    result.operand = platform::parseFloat(operandText);
    // An operand that is not a number is looked up as a reference. The empty target means a
    // property such as "logo.width" is needed, because a bare widget name gives 0.
    if (std::isnan(result.operand)) result.operand = getAssetProperty(1, "", right);
    // Zero is also what an unknown property yields, so it is accepted as an operand only when
    // written exactly as "0".
    if (result.operand == 0 && right != "0") return std::nullopt;
    return result;
}

double VxUI::_doOperation(double value, const std::string& op, double operand) {
    if (op == "*") return value * operand;
    if (op == "+") return value + operand;
    if (op == "-") return value - operand;
    if (op == "/") return value / operand;
    if (op == "^") return std::pow(value, operand);
    return value;
}

double VxUI::_getStretch(int index, const std::string& target, std::string str) const {
    const auto operation = _getOperation(str);
    double operand = 0;
    if (operation) {
        str = operation->left;
        operand = operation->operand;
        // Targets other than a width use the vertical point size. With _pointY at 12,
        // "logo.bottom+2pt" adds 24 to the bottom edge of "logo".
        if (operation->isPoint) operand *= isWidthTarget(target) ? _pointX : _pointY;
    }
    const double value = getAssetProperty(index, target, str);
    // The marker is returned before the operation is applied; otherwise "missing.right+10" would
    // become 9 and pass for a real value.
    if (value == -1) return -1;
    return operation ? _doOperation(value, operation->op, operand) : value;
}

double VxUI::_getDataSize(const std::string& target, const std::string& str, double def) const {
    if (U::isStrNum(str)) return platform::parseFloat(str);
    // NaN means the text is no percentage. The target decides what a percentage is of: 0.5 gives
    // 400 for a width on an 800 wide screen, but stays 0.5 for a scale.
    if (const double p = U::perc_to_float(str); !std::isnan(p)) {
        if (isWidthTarget(target)) return p * screenWidth();
        if (isHeightTarget(target)) return p * screenHeight();
        if (target == "scale" || target == "scale_x" || target == "scale_y") return p;
        return def;
    }
    if (str.rfind("stretch:", 0) == 0) {
        const std::string rest = removeAll(str, "stretch:");
        const size_t comma = rest.find(',');
        // With no comma, substr takes the whole rest; the default is then returned, as a stretch
        // needs two ends.
        const double s0 = _getStretch(0, target, rest.substr(0, comma));
        if (comma == std::string::npos) return def;
        const size_t next = rest.find(',', comma + 1);
        const double s1 =
            _getStretch(1, target, rest.substr(comma + 1, next == std::string::npos ? next : next - comma - 1));
        // One unresolved end is enough to fall back to the default. Otherwise the size is the
        // distance between the ends, such as 200 - 50 = 150, and it is negative when they are in
        // reverse order.
        if (s0 == -1 || s1 == -1) return def;
        return s1 - s0;
    }
    if (str.rfind("asset:", 0) == 0) return _getStretch(1, target, removeAll(str, "asset:"));
    if (hasReference(str)) return _getStretch(1, target, str);
    if (const auto n = pointNumber(str)) {
        if (isHeightTarget(target)) return *n * _pointY;
        if (isWidthTarget(target)) return *n * _pointX;
    }
    return def;
}

// Text that matches none of the forms gives 0, the same as the left or top edge, so a caller
// cannot tell a misspelt anchor from "left".
double VxUI::_getAnchorPos(const Widget& /*thing*/, const std::string& axis, const std::string& str) const {
    if (str.empty() || str == "left" || str == "top" || str == "up") return 0;
    if (str == "bottom" || str == "down") return screenHeight();
    if (str == "right") return screenWidth();
    if (str == "center") return axis == "x" ? screenWidth() * 0.5 : axis == "y" ? screenHeight() * 0.5 : 0;
    if (const double p = U::perc_to_float(str); !std::isnan(p))
        return axis == "x" ? p * screenWidth() : axis == "y" ? p * screenHeight() : 0;
    // The axis is turned into a size target so that "logo.center" reads the centre along the axis
    // being placed.
    if (hasReference(str)) return _getStretch(1, axis == "x" ? "w" : axis == "y" ? "h" : "", str);
    return 0;
}

// The default applies when the node has no "round" attribute; a word that is not listed here means
// no rounding.
Rounding VxUI::getRound(const Xml& data, const std::string& def) {
    const std::string s = U::xml_str(data, "round", true, def);
    if (s == "-1" || s == "down" || s == "floor") return Rounding::Floor;
    if (s == "1" || s == "ceil" || s == "ceiling" || s == "up") return Rounding::Ceil;
    if (s == "0" || s == "round" || s == "true") return Rounding::Round;
    return Rounding::None;
}

double VxUI::doRound(double value, Rounding round) {
    switch (round) {
        case Rounding::Floor:
            return wholePart(std::floor(value));
        case Rounding::Ceil:
            return wholePart(std::ceil(value));
        case Rounding::Round:
            // Halves go up, towards positive infinity: 2.5 becomes 3 and -2.5 becomes -2.
            return wholePart(std::floor(value + 0.5));
        case Rounding::None:
            break;
    }
    return value;
}

double VxUI::_loadWidth(const Xml& data, double def, const std::string& str, const std::string& roundDefault) const {
    // The default is written out as text so that a missing attribute takes the same path as a
    // given one, rounding included.
    const std::string text = U::xml_str(data, str, true, platform::numberText(def));
    return doRound(_getDataSize("w", text, def), getRound(data, roundDefault));
}

double VxUI::_loadHeight(const Xml& data, double def, const std::string& str, const std::string& roundDefault) const {
    const std::string text = U::xml_str(data, str, true, platform::numberText(def));
    return doRound(_getDataSize("h", text, def), getRound(data, roundDefault));
}

double VxUI::_loadPointSize(const Xml& data) {
    const Xml node = firstNamed(data, "point_size");
    double px = _loadWidth(node, -1, "x"), py = _loadHeight(node, -1, "y");
    // The -1 defaults mark missing attributes. When neither x nor y reaches 1, the single "value"
    // attribute serves for both, measured as a height, so a percentage there is of the screen
    // height.
    if (px < 1 && py < 1) px = py = _loadHeight(node, -1, "value");
    // Sizes that are zero or negative leave the earlier point size in force.
    if (px > 0) _pointX = px;
    if (py > 0) _pointY = py;
    return py;
}

std::optional<SizeLimits> VxUI::calcMaxMinSize(const Xml& data, std::optional<double> width,
                                               std::optional<double> height) const {
    double minW = 0, minH = 0, maxW = kInfinity, maxH = kInfinity;
    auto readSize = [this](const Xml& node, double def) {
        const Rounding round = getRound(node, "");
        return std::pair{doRound(_getDataSize("w", U::xml_str(node, "width"), def), round),
                         doRound(_getDataSize("h", U::xml_str(node, "height"), def), round)};
    };
    // Only one kind of node is used: exact_size hides min_size, which hides max_size. Among
    // several of a kind, the last exact size, the largest minimum and the smallest maximum count.
    if (const auto exact = data.elementsNamed("exact_size"); !exact.empty()) {
        for (const Xml& node : exact) {
            const auto [w, h] = readSize(node, 0);
            minW = maxW = w;
            minH = maxH = h;
        }
    } else if (const auto mins = data.elementsNamed("min_size"); !mins.empty()) {
        for (const Xml& node : mins) {
            const auto [w, h] = readSize(node, 0);
            minW = std::max(minW, w);
            minH = std::max(minH, h);
        }
    } else if (const auto maxes = data.elementsNamed("max_size"); !maxes.empty()) {
        for (const Xml& node : maxes) {
            const auto [w, h] = readSize(node, kInfinity);
            maxW = std::min(maxW, w);
            maxH = std::min(maxH, h);
        }
    } else {
        return std::nullopt;
    }
    // A given width narrows the range from both sides. It can leave the minimum above the maximum:
    // a width of 100 with a minimum of 150 gives 150 and 100.
    if (width) {
        minW = std::max(minW, *width);
        maxW = std::min(maxW, *width);
    }
    if (height) {
        minH = std::max(minH, *height);
        maxH = std::min(maxH, *height);
    }
    // A maximum of zero or less stands for no limit. An exact_size whose height comes out as 0
    // therefore leaves the height free instead of flattening the widget.
    if (maxW <= 0) maxW = kInfinity;
    if (maxH <= 0) maxH = kInfinity;
    return SizeLimits{minW, minH, maxW, maxH};
}

}  // namespace vx
