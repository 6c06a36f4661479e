#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/spritegroup/VxTypedSpriteGroup.h"

namespace vx {
class VxSound;
class VxText;
class VxTimer;
class VxTypeText;
}  // namespace vx

namespace game {

struct DialogueStyle;

// The conversation shown before some story songs: a backdrop, the speaker's portrait,
// a box and the line typed out. Any key moves to the next line; after the last one the
// box fades out, runs `finishThing` and is killed. Its look comes from the song's style;
// a song without one gets a box that holds its lines and builds nothing else.
// Made with VxSprite::create<DialogueBox>(talkingRight, lines, song), where `song` is the
// current chart's song name.
class DialogueBox : public vx::VxTypedSpriteGroup<vx::VxSprite> {
public:
    DialogueBox(bool talkingRight, std::vector<std::string> lines, std::string song);
    std::string className() const override { return "DialogueBox"; }

    // Creation by name "DialogueBox" with (flag, lines, song).
    static void registerFactory();

    vx::VxSprite::Ptr box;
    std::string curCharacter;
    std::vector<std::string> dialogueList;
    std::shared_ptr<vx::VxTypeText> swagDialogue;
    std::shared_ptr<vx::VxText> dropText;
    std::function<void()> finishThing;
    vx::VxSprite::Ptr portraitLeft;
    vx::VxSprite::Ptr portraitRight;
    vx::VxSprite::Ptr handSelect;
    vx::VxSprite::Ptr bgFade;
    bool dialogueOpened = false;
    bool dialogueStarted = false;
    bool isEnding = false;

    void update(double elapsed) override;
    void destroy() override;
    void startDialogue();
    void cleanDialog();

    const DialogueStyle* style() const { return _style; }

protected:
    void postConstruct() override;

private:
    void startMusic();
    void buildBackdrop();
    void buildBox();
    vx::VxSprite::Ptr buildPortrait(bool left);
    void buildTexts();
    void advance();
    void beginEnding();
    void fadeStep();
    // A timer of this box, cancelled when the box is destroyed; the callback gets the box.
    void startTimer(double seconds, int loops, std::function<void(DialogueBox&)> callback);

    std::vector<std::string> _lines;
    std::string _song;
    const DialogueStyle* _style = nullptr;
    std::shared_ptr<vx::VxSound> _typingSound;
    std::vector<std::shared_ptr<vx::VxTimer>> _timers;
};

}  // namespace game
