/*
 * Describes a font by name, file, text format and border, builds it from XML, a text field or a
 * text, and applies it to either kind of text. Bold and italic are kept twice, as flags in the
 * format and as a letter ending the file name (b, i, or z for both). setFontStyle() sets the flags
 * and has fixFontName() bring the file into line. The size that counts is the one in the format;
 * _size only mirrors it.
 */
#include "engine/ui/util/FontDef.h"

#include "engine/text/VxText.h"
#include "engine/text/VxTextAlign.h"
#include "engine/ui/util/FontFixer.h"
#include "engine/ui/util/UStrings.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/util/VxUILayoutText.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/IntMath.h"
#include "platform/text/TextField.h"

namespace vx {
namespace {

using platform::TextFormatAlign;

bool fontExists(const std::string& id) { return platform::Assets::exists(id, platform::AssetType::FONT); }

// Any other value, or none, means left, so a font read from XML always carries an alignment.
TextFormatAlign alignOfAttribute(const std::string& value) {
    if (value == "center") return TextFormatAlign::CENTER;
    if (value == "justify") return TextFormatAlign::JUSTIFY;
    if (value == "right") return TextFormatAlign::RIGHT;
    return TextFormatAlign::LEFT;
}

}  // namespace

// A border left out becomes a NONE border, not an unset one.
FontDef::FontDef(std::string name, std::optional<std::string> extension, std::optional<std::string> file,
                 std::optional<platform::TextFormat> format, std::optional<BorderDef> border)
    : name(std::move(name)),
      extension(extension.value_or(".ttf")),
      file(file.value_or("")),
      format(format.value_or(platform::TextFormat())),
      border(border.value_or(BorderDef())) {}

// Derived from format.size on each call, so a direct write to the format is picked up. An unset
// size reads as 0.
int FontDef::get_size() { return _size = format.size ? platform::toInt32(*format.size) : 0; }

int FontDef::set_size(int value) {
    format.size = value;
    return _size = value;
}

FontDef FontDef::fromXML(const platform::XmlNode& node) {
    std::string face = U::xml_str(node, "font");
    std::string style = U::xml_str(node, "style");
    std::optional<std::string> file;
    if (!face.empty()) file = VxUILayoutText::font(face, style);
    int size = VxUILayoutText::fontSize(file, U::xml_i(node, "size", 8));
    uint32_t color = *U::xml_color(node, "color", false, 0xFFFFFFFFu);

    FontDef def(face, ".ttf", file);
    def.format.color = color;
    def.format.size = size;
    def.format.align = alignOfAttribute(U::xml_str(node, "align", true));
    def.set_size(size);
    // Has to follow the setting of the file, whose style letter it rewrites.
    def.setFontStyle(style);
    def.border = BorderDef::fromXML(node);
    return def;
}

FontDef FontDef::copyFromTextField(const platform::TextField& field) {
    platform::TextFormat f = field.defaultTextFormat();
    FontDef def("");
    // Comes before the copied fields, since it sets bold and italic from the font name and the
    // field's own flags must win.
    def.fromStr(f.font.value_or(""));
    def.format.font = f.font;
    def.format.size = f.size;
    def.format.color = f.color;
    def.format.bold = f.bold;
    def.format.italic = f.italic;
    def.format.underline = f.underline;
    def.format.url = f.url;
    def.format.letterSpacing = f.letterSpacing;
    def.format.leading = f.leading;
    def.format.target = f.target;
    def.format.align = f.align;
    return def;
}

FontDef FontDef::copyFromVxText(const VxText& text) {
    FontDef def = copyFromTextField(*text.textField);
    // Name, file and style are taken again from the font the text itself reports; the border comes
    // from the text too, as the field's format has none.
    def.fromStr(text.get_font());
    def.border = BorderDef(text.borderStyle, text.borderColor, text.borderSize, text.borderQuality);
    return def;
}

// Looks for a font asset matching the string, first as a full file name, then with each known
// extension added. When neither exists, name and file stay, apart from the file's style letter.
// The counter bounds the recursion.
void FontDef::fromStr(const std::string& fontStr, int recursionSafety) {
    if (recursionSafety > 3) return;
    std::string str = FontFixer::fix(fontStr);
    std::string style = getFontStyle(str);
    // For a styled file name such as "verdanab.ttf" this is the only call that sets the flags, as
    // that path ends without another.
    setFontStyle(style);
    bool namesFile = false;
    for (const auto& ext : EXTENSIONS) {
        if (ustr::contains(str, ext) && fontExists(str)) {
            name = file = str;
            namesFile = true;
            break;
        }
    }
    if (!namesFile) {
        for (const auto& ext : EXTENSIONS) {
            if (fontExists(str + ext)) {
                name = str;
                file = str + ext;
                break;
            }
        }
        // The file may have been replaced since the first call, so its letter is fitted again.
        setFontStyle(style);
        return;
    }
    // A styled file keeps the name, file and style it has now.
    std::string bare = *stripFontExtensions(str);
    // An unstyled file goes round again by its bare name: "verdana.ttf" leaves the name "verdana"
    // and the file "verdana.ttf", if ".ttf" is a listed extension and fix() leaves the string
    // alone.
    if (getFontStyle(bare).empty()) fromStr(bare, recursionSafety + 1);
}

void FontDef::apply(platform::TextField* field, VxText* text) const {
    if (field) applyTxt(*field);
    if (text) applyVx(*text);
}

platform::TextField& FontDef::applyTxt(platform::TextField& field) const {
    field.setTextFormat(format);
    return field;
}

VxText& FontDef::applyVx(VxText& text) const {
    std::optional<std::string> alignment;
    if (format.align) alignment = VxTextAlign::fromOpenFL(format.align);
    std::optional<std::string> font;
    if (!file.empty()) font = file;
    int size = format.size ? platform::toInt32(*format.size) : 0;
    // A named local, because `edge` refers to it until the end of the method.
    const BorderDef none(VxTextBorderStyle::NONE, 0);
    const BorderDef& edge = border ? *border : none;
    text.setFormat(font, size, format.color.value_or(0xFFFFFFFF), alignment, edge.style, edge.color, true);
    // setFormat() is given no spacing, so leading and letter spacing follow in a format that holds
    // nothing else and names no competing font, size or colour.
    platform::TextFormat spacing;
    spacing.leading = format.leading;
    spacing.letterSpacing = format.letterSpacing;
    text.textField->setDefaultTextFormat(spacing);
    return text;
}

FontDef FontDef::clone() const {
    platform::TextFormat copy(format.font, format.size, format.color, format.bold, format.italic, format.underline,
                              format.url, format.target, format.align, format.leftMargin, format.rightMargin,
                              format.indent, format.leading);
    // The constructor call above does not take letter spacing, so it is copied by hand.
    copy.letterSpacing = format.letterSpacing;
    FontDef def(name, extension, file, copy, border ? std::optional(border->clone()) : std::nullopt);
    // An unset size becomes a set size of 0 in the clone.
    def.set_size(def.get_size());
    return def;
}

// Case does not matter. An empty or unknown word clears both flags, which also takes the style
// letter off the file.
void FontDef::setFontStyle(const std::string& style) {
    std::string s = toLowerAscii(style);
    bool bold = s == "b" || s == "bold";
    bool italic = s == "i" || s == "italic";
    for (std::string_view both : {"all", "bi", "bold-italic", "bolditalic", "both", "ib", "italicbold", "z"})
        if (s == both) bold = italic = true;
    format.bold = bold;
    format.italic = italic;
    fixFontName();
}

// Removes the old letter before adding the new one, so repeated calls do not pile letters up: when
// bold, both "verdana.ttf" and "verdanab.ttf" become "verdanab.ttf".
void FontDef::fixFontName() {
    std::string oldLetter = getFontStyle(file);
    std::string ext = getFontExtension(file);
    std::string base = *stripFontExtensions(file);
    if (!oldLetter.empty()) base.pop_back();
    bool bold = format.bold.value_or(false), italic = format.italic.value_or(false);
    std::string letter = bold && italic ? "z" : bold ? "b" : italic ? "i" : "";
    file = base + letter + ext;
}

// The last letter before the extension alone decides, in either case: "VerdanaZ.ttf" gives "z".
// Without a file or a name the style is empty.
std::string FontDef::getFontStyle(const std::optional<std::string>& file) {
    if (!file) return "";
    std::string bare = *stripFontExtensions(file);
    if (bare.empty()) return "";
    std::string last = toLowerAscii(bare.substr(bare.size() - 1));
    return last == "b" || last == "i" || last == "z" ? last : "";
}

std::string FontDef::getFontExtension(const std::optional<std::string>& file) {
    if (!file) return "";
    for (const auto& ext : EXTENSIONS)
        if (ustr::contains(*file, ext)) return ext;
    return "";
}

// Removes each extension wherever it occurs, not just at the end. Only a missing file gives no
// value, so callers that pass a string may dereference the result.
std::optional<std::string> FontDef::stripFontExtensions(const std::optional<std::string>& file) {
    if (!file) return std::nullopt;
    std::string out = *file;
    for (const auto& ext : EXTENSIONS) out = ustr::replaceAll(out, ext, "");
    return out;
}

std::string FontDef::toString() {
    int size = get_size();
    return "{name:" + name + ",size:" + std::to_string(size) + ",file:" + file + ",extension:" + extension +
           ",format:[object TextFormat],border:[object BorderDef]}";
}

}  // namespace vx
