/*
 * Turns one character into an animated sprite from the shared atlas. The create methods choose the
 * atlas prefix for their kind of character, and show() registers the animation under the character
 * itself, plays it and refits the hitbox. Placement comes after show(), since it may depend on the
 * size of the glyph.
 */
#include "sourceQRV/alphabet/AlphaCharacter.h"

#include <map>

#include "engine/util/AsciiCase.h"
#include "sourceQRV/data/Paths.h"

namespace game {

namespace {

struct SymbolGlyph {
    const char* prefix;
    // Added to y so that low marks sit near the foot of the line: a period made at y 55 ends at
    // 105.
    double drop;
};

const std::map<std::string, SymbolGlyph>& symbolGlyphs() {
    static const std::map<std::string, SymbolGlyph> table{
        {" ", {"space", 0}},  {"!", {"exclamation point", 0}}, {"\"", {"\"", 0}}, {"#", {"#", 0}},
        {"$", {"$", 0}},      {"%", {"%", 0}},                 {"&", {"&", 0}},   {"'", {"apostraphie", 0}},
        {"(", {"(", 0}},      {")", {")", 0}},                 {"+", {"+", 0}},   {"-", {"-", 0}},
        {".", {"period", 50}}, {"?", {"question mark", 0}},    {"@", {"@", 0}},   {"^", {"^", 0}},
        {"_", {"_", 50}},
    };
    return table;
}

}  // namespace

AlphaCharacter::AlphaCharacter(double x, double y) : VxSprite(x, y) {}

void AlphaCharacter::postConstruct() {
    VxSprite::postConstruct();
    set_frames(Paths::getSparrowAtlas("alphabet"));
    antialiasing = true;
}

void AlphaCharacter::show(const std::string& letter, const std::string& prefix) {
    animation->addByPrefix(letter, prefix, 24);
    animation->play(letter);
    updateHitbox();
}

void AlphaCharacter::createBold(const std::string& letter) { show(letter, vx::toUpperAscii(letter) + " bold"); }

void AlphaCharacter::createLetter(const std::string& letter) {
    const bool capital = vx::toLowerAscii(letter) != letter;
    show(letter, letter + " " + (capital ? "capital" : "lowercase"));
    // Replaces the y given at construction and puts the glyph's bottom at 110: a height of 70
    // gives y 40, and row 2 then moves it to 160.
    set_y(110 - get_height());
    set_y(y + row * 60);
}

void AlphaCharacter::createNumber(const std::string& letter) { show(letter, letter); }

void AlphaCharacter::createSymbol(const std::string& letter) {
    const auto found = symbolGlyphs().find(letter);
    // A symbol without a table entry, such as a comma, gets no animation but still keeps its place
    // in the text.
    if (found == symbolGlyphs().end()) {
        updateHitbox();
        return;
    }
    show(letter, found->second.prefix);
    set_y(y + found->second.drop);
}

}  // namespace game
