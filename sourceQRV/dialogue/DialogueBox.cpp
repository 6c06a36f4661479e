/*
 * Builds a conversation box from the style of a song and drives it from update. postConstruct
 * makes the music, backdrop, box, portraits and texts; update waits for the opening animation,
 * types the first line, then lets a key press move on by one line until beginEnding fades the box
 * out. The front of dialogueList is the line on show. A null _style means that only the backdrop
 * was built, so code that uses the box, portraits or texts depends on a style. Delayed steps run
 * on timers that destroy cancels.
 */
#include "sourceQRV/dialogue/DialogueBox.h"

#include "engine/addons/VxTypeText.h"
#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/sprite/VxSolidPanel.h"
#include "engine/text/VxText.h"
#include "engine/timer/VxTimer.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/Factory.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/dialogue/DialogueLine.h"
#include "sourceQRV/dialogue/DialogueStyle.h"

namespace game {

using vx::VxG;
using vx::VxSprite;

namespace {

constexpr const char* kFont = "Pixel Arial 11 Bold";

int wholePart(double value) { return static_cast<int>(value); }

}  // namespace

// The style lookup reads _song, which works because _song is declared before _style and so is
// initialised first.
DialogueBox::DialogueBox(bool, std::vector<std::string> lines, std::string song)
    : VxTypedSpriteGroup(0, 0), _lines(std::move(lines)), _song(vx::toLowerAscii(song)), _style(dialogueStyleFor(_song)) {}

void DialogueBox::registerFactory() {
    platform::Factory::addWithArgs("DialogueBox", [](const std::vector<platform::Dynamic>& args) {
        // An argument that was not passed becomes a default Dynamic, so a short argument list is
        // not read past its end.
        auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); };
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < arg(1).size(); ++i) lines.push_back(arg(1).at(i).asString());
        return std::static_pointer_cast<platform::Object>(
            VxSprite::create<DialogueBox>(arg(0).asBool(), std::move(lines), arg(2).asString()));
    });
}

void DialogueBox::postConstruct() {
    VxTypedSpriteGroup::postConstruct();
    startMusic();
    buildBackdrop();
    // Without a style the box, portraits and texts stay null, so update neither opens the dialogue
    // nor reacts to keys.
    if (!_style) {
        dialogueList = std::move(_lines);
        return;
    }
    buildBox();
    dialogueList = std::move(_lines);
    portraitLeft = buildPortrait(true);
    portraitRight = buildPortrait(false);

    box->animation->play("normalOpen");
    // The factor is 0.9 * 6 = 5.4: a width of 200, as buildBox sets for speech bubbles, asks for
    // 1080. The hitbox is updated after the resize and before centring, so that centring works
    // with the new size.
    box->setGraphicSize(wholePart(0.9 * (box->get_width() * kPixelZoom)));
    box->updateHitbox();
    add(box);
    box->screenCenter(vx::VxAxes::X);
    portraitLeft->screenCenter(vx::VxAxes::X);

    handSelect = VxSprite::create(0.9 * VxG::width, 0.9 * VxG::height);
    handSelect->loadGraphic(Paths::image("weeb/pixelUI/hand_textbox"));
    add(handSelect);
    buildTexts();
}

void DialogueBox::startMusic() {
    // This runs before postConstruct checks the style, so _style can still be null. A style
    // without music, such as that of "roses", leaves the current music alone.
    if (!_style || !_style->music || !VxG::sound) return;
    VxG::sound->playMusic(Paths::music(*_style->music), 0);
    if (auto music = VxG::sound->music) music->fadeIn(1, 0, 0.8);
}

void DialogueBox::buildBackdrop() {
    bgFade = vx::solidPanel(-300, -300, wholePart(VxG::width * 2.7), wholePart(VxG::height * 2.7), 0xFF808080);
    bgFade->scrollFactor->set(0, 0);
    bgFade->set_alpha(0);
    add(bgFade);
    // Five steps of 0.14 take the alpha from 0 to 0.7, and fadeStep takes the same 0.14 off five
    // times.
    startTimer(0.83, 5, [](DialogueBox& self) { self.bgFade->set_alpha(self.bgFade->alpha + 0.14); });
}

void DialogueBox::buildBox() {
    box = VxSprite::create(-20, 45);
    if (_song == "roses" && VxG::sound) VxG::sound->play(Paths::sound("ANGRY_TEXT_BOX"));
    box->set_frames(Paths::getSparrowAtlas(_style->boxAtlas));
    box->animation->addByPrefix("normalOpen", _style->openPrefix, 24, false);
    // The index list holds a single frame, so the box stands still on normalIndex after it has
    // opened.
    box->animation->addByIndices("normal", _style->normalPrefix, {_style->normalIndex}, "", 24);
    if (!_style->isPixel()) {
        box->set_width(200);
        box->set_height(200);
        box->set_y(410);
        box->set_x(0);
    }
    if (_song == "thorns") {
        auto face = VxSprite::create(320, 170);
        face->loadGraphic(Paths::image("weeb/spiritFaceForward"));
        face->setGraphicSize(wholePart(face->get_width() * kPixelZoom));
        add(face);
    }
}

VxSprite::Ptr DialogueBox::buildPortrait(bool left) {
    VxSprite::Ptr portrait;
    if (_style->isPixel()) {
        portrait = VxSprite::create(left ? -20 : 0, 40);
        portrait->set_frames(Paths::getSparrowAtlas(left ? "weeb/senpaiPortrait" : "weeb/bfPortrait"));
        portrait->animation->addByPrefix("enter", left ? "Senpai Portrait Enter" : "Boyfriend portrait enter", 24,
                                         false);
        portrait->setGraphicSize(wholePart(portrait->get_width() * kPixelZoom * 0.9));
    } else {
        portrait = VxSprite::create(left ? 320 : 425, 217);
        // Only speech-bubble styles get here, and each one in the table sets leftPortraitImage. A
        // new one without it would dereference an empty optional.
        portrait->loadGraphic(Paths::image(left ? *_style->leftPortraitImage : "qrvunit/dia_bf"));
    }
    portrait->updateHitbox();
    portrait->scrollFactor->set(0, 0);
    add(portrait);
    // Hidden until startDialogue meets a line of its speaker: "dad" for the left portrait, "bf"
    // for the right.
    portrait->set_visible(false);
    return portrait;
}

void DialogueBox::buildTexts() {
    const int width = wholePart(VxG::width * 0.6);
    // Placed 2 pixels right of and below swagDialogue, whose text update copies into it, so it
    // reads as the shadow of the typed line.
    dropText = VxSprite::create<vx::VxText>(242, 502, width, "", 32);
    dropText->set_font(std::string(kFont));
    dropText->set_color(0xFFD89494);
    add(dropText);

    swagDialogue = VxSprite::create<vx::VxTypeText>(240, 500, width, "", 32);
    swagDialogue->set_font(std::string(kFont));
    swagDialogue->set_color(0xFF3F2021);
    if (VxG::sound) {
        // Kept in a member as well as in the text's sound list, so that destroy can hand it back
        // to the sound front end.
        _typingSound = VxG::sound->load(Paths::sound("pixelText"), 0.6);
        swagDialogue->sounds = {_typingSound};
    }
    add(swagDialogue);
}

void DialogueBox::update(double elapsed) {
    // startDialogue makes the left portrait visible for a "dad" line, so hiding it once would not
    // be enough for this song.
    if (_song == "roses" && portraitLeft) portraitLeft->set_visible(false);
    // A left portrait exists only when there is a style, and then postConstruct has built both
    // texts too, so they need no check of their own.
    if (_song == "thorns" && portraitLeft) {
        portraitLeft->set_color(0xFF000000);
        swagDialogue->set_color(0xFFFFFFFF);
        dropText->set_color(0xFF000000);
    }
    if (dropText && swagDialogue) dropText->set_text(swagDialogue->text);

    if (box) {
        const auto& current = box->animation->get_curAnim();
        // A box whose atlas is missing has nothing to open: it counts as opened.
        if (!current || (current->name == "normalOpen" && current->finished)) {
            // Once "normal" is the current animation, the name test above fails and this branch is
            // not entered again.
            if (current) box->animation->play("normal");
            dialogueOpened = true;
        }
    }
    // dialogueStarted lets the first line start only once and holds back key presses until the box
    // has opened.
    if (dialogueOpened && !dialogueStarted) {
        startDialogue();
        dialogueStarted = true;
    }
    if (_style && dialogueStarted && VxG::keys && VxG::keys->justPressed.get_ANY()) advance();
    VxTypedSpriteGroup::update(elapsed);
}

void DialogueBox::advance() {
    if (VxG::sound) VxG::sound->play(Paths::sound(_style->clickSound()), 0.8);
    // The last line (or none at all) ends the dialogue.
    if (dialogueList.size() <= 1) {
        // The last line stays in the list, so keys pressed during the fade come here again;
        // isEnding keeps them from starting a second set of timers.
        if (!isEnding) beginEnding();
        return;
    }
    dialogueList.erase(dialogueList.begin());
    startDialogue();
}

void DialogueBox::beginEnding() {
    isEnding = true;
    if ((_song == "senpai" || _song == "thorns") && VxG::sound && VxG::sound->music)
        VxG::sound->music->fadeOut(2.2, 0);
    // Five steps 0.2 seconds apart finish after 1 second, taking an alpha of 1 down to 0 before
    // the timer below fires at 1.2 seconds.
    startTimer(0.2, 5, [](DialogueBox& self) { self.fadeStep(); });
    startTimer(1.2, 1, [](DialogueBox& self) {
        // Works on a copy because the callback may destroy this box, and destroy clears
        // finishThing, which would otherwise be the function still running.
        if (auto finish = self.finishThing) finish();
        self.kill();
    });
}

// Reached only by way of advance, which update calls only with a style, so the pointers used here
// are set.
void DialogueBox::fadeStep() {
    box->set_alpha(box->alpha - 0.2);
    bgFade->set_alpha(bgFade->alpha - 0.14);
    portraitLeft->set_visible(false);
    portraitRight->set_visible(false);
    swagDialogue->set_alpha(swagDialogue->alpha - 0.2);
    dropText->set_alpha(swagDialogue->alpha);
}

// Turns ":dad:hello" at the front of the list into curCharacter "dad" and the text "hello". Call
// it once for each line: a second pass over "hello" finds no colon, clears the speaker and leaves
// "llo".
void DialogueBox::cleanDialog() {
    if (dialogueList.empty()) return;
    auto line = DialogueLine::parse(dialogueList.front());
    curCharacter = line.speaker.value_or("");
    dialogueList.front() = std::move(line.text);
}

void DialogueBox::startDialogue() {
    if (dialogueList.empty() || !swagDialogue) return;
    cleanDialog();
    swagDialogue->resetText(dialogueList.front());
    swagDialogue->start(0.04, true);
    // A portrait that is already visible does not replay its entrance. Still images have no
    // "enter" animation, hence the lookup before playing it. A speaker other than "bf" or "dad"
    // changes neither portrait.
    auto enter = [](VxSprite& shown, VxSprite& hidden) {
        hidden.set_visible(false);
        if (shown.visible) return;
        shown.set_visible(true);
        if (shown.animation->getByName("enter")) shown.animation->play("enter");
    };
    if (curCharacter == "bf")
        enter(*portraitRight, *portraitLeft);
    else if (curCharacter == "dad")
        enter(*portraitLeft, *portraitRight);
}

void DialogueBox::startTimer(double seconds, int loops, std::function<void(DialogueBox&)> callback) {
    auto timer = std::make_shared<vx::VxTimer>();
    // The box owns its timers through _timers, so a strong pointer in the callback would form a
    // cycle and keep both alive. The lock holds the box for the length of one callback, even if
    // that callback gives up the last other reference.
    std::weak_ptr<DialogueBox> weakSelf = std::static_pointer_cast<DialogueBox>(shared_from_this());
    timer->start(seconds, [weakSelf, callback = std::move(callback)](vx::VxTimer&) {
        if (auto self = weakSelf.lock()) callback(*self);
    }, loops);
    _timers.push_back(timer);
}

void DialogueBox::destroy() {
    // Timers stop before anything else is torn down, so that no callback reaches sprites the base
    // class has already destroyed.
    for (const auto& timer : _timers) {
        timer->cancel();
        timer->destroy();
    }
    _timers.clear();
    if (_typingSound && VxG::sound) VxG::sound->destroySound(_typingSound);
    _typingSound = nullptr;
    finishThing = nullptr;
    VxTypedSpriteGroup::destroy();
}

}  // namespace game
