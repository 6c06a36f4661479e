#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sprite/VxSprite.h"

namespace game {

// One glyph of letter-sprite text, cut from the "alphabet" atlas and shown as a looping
// animation. Made with VxSprite::create<AlphaCharacter>(x, y).
class AlphaCharacter : public vx::VxSprite {
public:
    using Ptr = std::shared_ptr<AlphaCharacter>;

    static inline const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    static inline const std::string numbers = "1234567890";
    static inline const std::string symbols = "|~#$%()*+-:;<=>@[]^_.,'!? ";

    AlphaCharacter(double x, double y);
    std::string className() const override { return "AlphaCharacter"; }

    // Text row of a typed glyph; placed by createLetter.
    int32_t row = 0;

    void createBold(const std::string& letter);
    void createLetter(const std::string& letter);
    void createNumber(const std::string& letter);
    void createSymbol(const std::string& letter);

protected:
    void postConstruct() override;

private:
    void show(const std::string& letter, const std::string& prefix);
};

}  // namespace game
