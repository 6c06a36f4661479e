// Dialogue boxes, portraits and the lines of the story-mode conversations.
#include <cmath>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/StageKit.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

using namespace art;

namespace {

const std::string kWeeb = "assets/week6/images/weeb/";
const std::string kQrv = "assets/images/qrvunit/";

// Pixel box growing in over `count` frames, then steady; the box fills the lower part of a 220 x 130 frame.
Frames pixelBox(const std::string& prefix, int count, int grow, uint32_t fill, uint32_t rim, bool spiky) {
    return sequence(prefix, count, [=](int i) {
        const double t = std::min(1.0, double(i + 1) / grow);
        return pixelArt(220, 130, [&](Pen& pen) {
            const double w = 200 * t, h = 44 * t, x = 110 - w / 2, y = 106 - h / 2;
            if (spiky)
                for (int k = 0; k < 8; ++k) {
                    const double sx = x + w * (k + 0.5) / 8;
                    pen.poly({{sx - 6, y + 2}, {sx, y - 8 * t}, {sx + 6, y + 2}}, rim);
                }
            pen.rect(x - 2, y - 2, w + 4, h + 4, rim);
            pen.rect(x, y, w, h, fill);
            if (t >= 1) pen.poly({{48, y}, {64, y}, {40, y - 14}}, rim);
        });
    });
}

Frames speechBubble(const std::string& open, const std::string& steady, uint32_t fill) {
    auto bubble = [fill](double t, double wobble) {
        return painted(560, 150, true, [=](Pen& pen) {
            const double w = 520 * t, h = 110 * t, x = 280 - w / 2, y = 10 + (110 - h) / 2;
            pen.roundRect(x, y, w, h, 60 * t, fill, 6, 0x101018);
            if (t >= 1) pen.poly({{380 + wobble, 116}, {420, 146}, {400 + wobble, 115}}, fill, 6, 0x101018);
        });
    };
    Frames out = sequence(open, 5, [&](int i) { return bubble(0.4 + 0.15 * i, 0); });
    for (auto& f : sequence(steady, 5, [&](int i) { return bubble(1, (i % 2) * 3); })) out.push_back(f);
    return out;
}

// A pixel portrait sliding up into place: head and shoulders in a 110 x 90 frame.
Frames pixelPortrait(const std::string& prefix, Look look) {
    look = cast::pixel(look, 0.25);
    return sequence(prefix, 4, [look](int i) {
        platform::Matrix at;
        at.translate(55, 126 + (3 - i) * 4);
        Pose pose;
        pose.micHand = 0;
        pose.face = Face::Happy;
        return pixelArt(110, 90, [&](Pen& pen) { drawFigure(pen, look, pose); }, {}, at);
    });
}

// A still bust for the speech-bubble songs.
Bitmap bust(Look look, Face face) {
    look.scale = 0.95;
    return painted(320, 220, true, [&](Pen& pen) {
        Pose pose;
        pose.face = face;
        pose.micHand = 0;
        pen.roundRect(70, 150, 180, 120, 60, look.top, 5, look.line);
        drawHead(pen, look, pose, 160, 100, 64);
    });
}

void dialogueText(Pack& pack) {
    pack.text("assets/data/senpai/senpaiDialogue.txt",
              ":dad:Oh, a new face at the gate! You sing too?\n:bf:Beep bop!\n:dad:Then show me what you've got.\n");
    pack.text("assets/data/roses/rosesDialogue.txt",
              ":dad:Not again! You keep coming back.\n:bf:Bep?\n:dad:Fine. One more song, and then you leave.\n");
    pack.text("assets/data/thorns/thornsDialogue.txt",
              ":dad:You walked right into the dark.\n:dad:Nobody leaves this place.\n:bf:Skee bop!\n");
    const char* quorvane[] = {
        ":dad:Evening. Noise complaint, and it's coming from you.\n:bf:Beep!\n:dad:Sing your way out of it, then.\n",
        ":dad:Back again? The night shift never ends.\n:bf:Bop bee?\n:dad:Let's settle this one properly.\n",
        ":dad:Knock knock.\n:bf:Bep?\n:dad:It's the beat. Keep up.\n"};
    pack.text("assets/data/civil diss/QuorvaneDialogue.txt", quorvane[0]);
    pack.text("assets/data/miranda wrongs/QuorvaneDialogue.txt", quorvane[1]);
    pack.text("assets/data/nocknock/QuorvaneDialogue.txt", quorvane[2]);
}

}  // namespace

void generateDialogue(Pack& pack) {
    writeSparrow(pack, kWeeb + "pixelUI/dialogueBox-pixel",
                 pixelBox("Text Box Appear", 6, 4, 0xF8F4E8, 0x3A2A4A, false));
    Frames mad = pixelBox("Speech Bubble Normal Open", 5, 4, 0xFFE8E0, 0xA02030, true);
    for (auto& f : pixelBox("speech bubble normal", 5, 1, 0xFFE8E0, 0xA02030, true)) mad.push_back(f);
    writeSparrow(pack, kWeeb + "pixelUI/dialogueBox-senpaiMad", mad);
    writeSparrow(pack, kWeeb + "pixelUI/dialogueBox-evil", pixelBox("Spirit Textbox spawn", 12, 11, 0x200408, 0xE02030, true));
    writeSparrow(pack, kQrv + "speech_bubble_talking",
                 speechBubble("Speech Bubble Normal Open", "speech bubble normal", 0xFFFFFF));

    writeSparrow(pack, kWeeb + "senpaiPortrait", pixelPortrait("Senpai Portrait Enter", cast::senpai()));
    Look bf = cast::boyfriend();
    bf.facing = -1;
    writeSparrow(pack, kWeeb + "bfPortrait", pixelPortrait("Boyfriend portrait enter", bf));
    Look spirit = cast::pixel(cast::spirit(), 0.2);
    pack.png(kWeeb + "spiritFaceForward.png", *pixelArt(60, 60, [&](Pen& pen) {
        Pose pose;
        pose.face = Face::Angry;
        pose.mouth = 0.6;
        pose.hairBlow = 0.2;
        spirit.facing = 1;
        drawHead(pen, spirit, pose, 30, 32, 18);
    }));
    // Every dialogue box shows the hand, so it sits where each level's lookup ends.
    pack.png("assets/images/weeb/pixelUI/hand_textbox.png", *upscale(*pixelArt(10, 8, [](Pen& pen) {
        pen.rect(0, 3, 7, 4, 0xF8E0C8);
        pen.rect(5, 1, 5, 2, 0xF8E0C8);
        pen.rect(0, 6, 7, 1, 0x3A2A4A);
    }), 6));

    pack.png(kQrv + "dia_drell1.png", *bust(cast::drell(false), Face::Normal));
    pack.png(kQrv + "dia_drell2.png", *bust(cast::drell(false), Face::Happy));
    pack.png(kQrv + "dia_drell3.png", *bust(cast::drell(true), Face::Angry));
    Look player = cast::boyfriend();
    player.facing = -1;
    pack.png(kQrv + "dia_bf.png", *bust(player, Face::Happy));
    dialogueText(pack);
}

}  // namespace assetgen
