#pragma once
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/spritegroup/VxTypedSpriteGroup.h"
#include "sourceQRV/alphabet/AlphaCharacter.h"

namespace game {

// A word drawn as a row of glyph sprites from the "alphabet" atlas. As a menu item it
// glides every frame toward the row `targetY` (0 = the highlighted row). Only the first
// kMaxCharacters characters of the text get glyphs, several screens' width of them.
// Made with VxSprite::create<Alphabet>(x, y, text, bold).
class Alphabet : public vx::VxTypedSpriteGroup<AlphaCharacter> {
public:
    using Ptr = std::shared_ptr<Alphabet>;
    static constexpr std::size_t kMaxCharacters = 128;

    // `typed` text appears one character at a time. The last flag is taken and ignored.
    Alphabet(double x = 0, double y = 0, std::string text = "", bool bold = false, bool typed = false,
             bool /*ignored*/ = false);
    std::string className() const override { return "Alphabet"; }

    double delay = 0.05;
    bool paused = false;
    double targetY = 0;
    bool isMenuItem = false;
    std::string text;
    std::string _finalText;
    std::string _curText;
    double widthOfWords;
    double yMulti = 1;
    AlphaCharacter::Ptr lastSprite;
    bool xPosResetted = false;
    bool lastWasSpace = false;
    std::list<AlphaCharacter::Ptr> listOAlphabets;
    std::vector<std::string> splitWords;
    bool isBold = false;
    std::string personTalking = "gf";

    void addText();
    // Lays out `text` one character per timer tick, with typing sounds.
    void startTypedText();
    void doSplitWords();
    void update(double elapsed) override;

protected:
    void postConstruct() override;

private:
    struct Typing;
    void typeNext(Typing& typing);

    bool typed_ = false;
};

}  // namespace game
