/*
 * Builds a line of text from one sprite per character and, for a menu row, glides it to its place.
 * postConstruct() starts addText(), which lays the glyphs out from left to right; update() then
 * moves the whole group.
 */
#include "sourceQRV/menus/Alphabet.h"

#include <utility>

#include "engine/core/VxG.h"
#include "engine/math/VxMath.h"
#include "engine/util/AsciiCase.h"

namespace game {

// The copy into text must happen before the move into _finalText, which holds as long as text is
// declared first in the class.
Alphabet::Alphabet(double x, double y, std::string text, bool bold, bool /*typed*/)
    : VxTypedSpriteGroup(x, y), text(text), _finalText(std::move(text)), widthOfWords(vx::VxG::width), isBold(bold) {}

void Alphabet::postConstruct() {
    VxTypedSpriteGroup::postConstruct();
    if (!_finalText.empty()) addText();
}

void Alphabet::doSplitWords() {
    splitWords.clear();
    for (char c : _finalText) splitWords.emplace_back(1, c);
}

void Alphabet::addText() {
    doSplitWords();
    double xPos = 0;
    for (const std::string& character : splitWords) {
        // Only a flag, so several spaces in a row still add a single gap of 40 pixels before the
        // next glyph.
        if (character == " " || character == "-") lastWasSpace = true;
        if (AlphaCharacter::alphabet.find(vx::toLowerAscii(character)) == std::string::npos) continue;
        if (lastSprite) xPos = lastSprite->x + lastSprite->get_width();
        if (lastWasSpace) {
            xPos += 40;
            lastWasSpace = false;
        }
        auto letter = vx::VxSprite::create<AlphaCharacter>(xPos, 0);
        listOAlphabets.push_back(letter);
        if (isBold)
            letter->createBold(character);
        else
            letter->createLetter(character);
        add(letter);
        lastSprite = letter;
    }
}

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        const double scaledY = vx::VxMath::remapToRange(targetY, 0, 1, 0, 1.3);
        // Each update covers 0.3 of the remaining way. With height 720 and targetY 1 the goal is y
        // 501.6 and x 110, so x goes from 0 to 33, then 56.1.
        set_y(y + 0.3 * (scaledY * 120 + vx::VxG::height * 0.48 - y));
        set_x(x + 0.3 * (targetY * 20 + 90 - x));
    }
    VxTypedSpriteGroup::update(elapsed);
}

}  // namespace game
