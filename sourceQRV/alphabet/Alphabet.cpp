/*
 * Builds a line of glyph sprites from a string, either at once or one character per timer tick.
 * postConstruct picks the way: addText lays out letters in one pass, while startTypedText starts a
 * timer whose ticks call typeNext. Both split the text into splitWords first and place a glyph by
 * the one before it, through lastSprite and lastWasSpace. As a menu item, the group also eases
 * toward its row in update().
 */
#include "sourceQRV/alphabet/Alphabet.h"

#include <string_view>
#include <utility>

#include "engine/core/VxG.h"
#include "engine/math/VxMath.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/timer/VxTimer.h"
#include "engine/util/AsciiCase.h"
#include "sourceQRV/data/Paths.h"

namespace game {

// The counters of typed text, shared by its ticks.
struct Alphabet::Typing {
    std::size_t loopNum = 0;
    double xPos = 0;
    int32_t curRow = 0;
};

Alphabet::Alphabet(double x, double y, std::string text, bool bold, bool typed, bool)
    : VxTypedSpriteGroup(x, y),
      text(text),
      _finalText(std::move(text)),
      widthOfWords(vx::VxG::width),
      isBold(bold),
      typed_(typed) {}

void Alphabet::postConstruct() {
    VxTypedSpriteGroup::postConstruct();
    // Layout waits until here because startTypedText needs shared_from_this(), which does not work
    // inside the constructor. Empty text starts neither way of layout.
    if (_finalText.empty()) return;
    if (typed_)
        startTypedText();
    else
        addText();
}

void Alphabet::doSplitWords() {
    splitWords.clear();
    // Splits by bytes, so a character outside ASCII becomes several entries, and the limit counts
    // bytes too.
    for (char c : std::string_view(_finalText).substr(0, kMaxCharacters)) splitWords.emplace_back(1, c);
}

void Alphabet::addText() {
    doSplitWords();
    double xPos = 0;
    for (const std::string& character : splitWords) {
        // Just sets a flag, so several blanks or hyphens in a row still give a single gap of 40.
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

void Alphabet::startTypedText() {
    _finalText = text;
    doSplitWords();
    auto typing = std::make_shared<Typing>();
    // The timer's callback holds a weak pointer, so it does not keep the text alive; once the text
    // is gone, the remaining ticks type nothing. The counters are owned by the callback.
    std::weak_ptr<Alphabet> self = std::static_pointer_cast<Alphabet>(shared_from_this());
    auto timer = std::make_shared<vx::VxTimer>();
    timer->start(
        0.05,
        [self, typing](vx::VxTimer& tmr) {
            if (auto alphabet = self.lock()) alphabet->typeNext(*typing);
            tmr.time = vx::VxG::random->float_(0.04, 0.09);
        },
        int32_t(splitWords.size()));
}

void Alphabet::typeNext(Typing& typing) {
    // splitWords is public and can be rebuilt between ticks, so the index is checked again here.
    if (typing.loopNum >= splitWords.size()) return;
    const std::string& character = splitWords[typing.loopNum++];
    if (character == "\n") {
        yMulti += 1;
        // Keeps the first glyph of the new row from being moved along by the width of the last
        // glyph above. The line break itself matches none of the sets below and ends its tick
        // there.
        xPosResetted = true;
        typing.xPos = 0;
        typing.curRow += 1;
    }
    if (character == " ") lastWasSpace = true;
    const bool isNumber = AlphaCharacter::numbers.find(character) != std::string::npos;
    // A space counts as a symbol, so it gets a sprite of its own, and the extra 20 is added in
    // front of that sprite.
    const bool isSymbol = AlphaCharacter::symbols.find(character) != std::string::npos;
    const bool isLetter = AlphaCharacter::alphabet.find(vx::toLowerAscii(character)) != std::string::npos;
    if (!isNumber && !isSymbol && !isLetter) return;

    if (lastSprite && !xPosResetted) {
        lastSprite->updateHitbox();
        typing.xPos += lastSprite->get_width() + 3;
    } else {
        xPosResetted = false;
    }
    if (lastWasSpace) {
        typing.xPos += 20;
        lastWasSpace = false;
    }
    auto letter = vx::VxSprite::create<AlphaCharacter>(typing.xPos, 55 * yMulti);
    listOAlphabets.push_back(letter);
    letter->row = typing.curRow;
    if (isBold) {
        letter->createBold(character);
    } else {
        if (isNumber)
            letter->createNumber(character);
        else if (isSymbol)
            letter->createSymbol(character);
        else
            letter->createLetter(character);
        // Shifts the sprite but not typing.xPos, so the spacing of later glyphs is unaffected.
        letter->set_x(letter->x + 90);
    }
    if (vx::VxG::random->float_(0, 100) < 40 && vx::VxG::sound) vx::VxG::sound->play(Paths::soundRandom("GF_", 1, 4));
    add(letter);
    lastSprite = letter;
}

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        const double scaledY = vx::VxMath::remapToRange(targetY, 0, 1, 0, 1.3);
        // Covers 30% of the remaining way per call, whatever the elapsed time. With targetY 1 and
        // a height of 720 the goal is y = 156 + 345.6 = 501.6 and x = 110.
        set_y(y + 0.3 * (scaledY * 120 + vx::VxG::height * 0.48 - y));
        set_x(x + 0.3 * (targetY * 20 + 90 - x));
    }
    VxTypedSpriteGroup::update(elapsed);
}

}  // namespace game
