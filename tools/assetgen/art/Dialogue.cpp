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

// Pixel box growing in over `count` frames, then steady, in a 220 x 130 frame. The game
// enlarges it 5.4 times at y 45, centred: the box ends at y 698, above the HUD's bottom
// lines (the watermark and the score line from y 700), and holds the text lines from y 500
// and the hand at (1152, 648).
Frames pixelBox(const std::string& prefix, int count, int grow, uint32_t fill, uint32_t rim, bool spiky) {
    return sequence(prefix, count, [=](int i) {
        const double t = std::min(1.0, double(i + 1) / grow);
        return pixelArt(220, 130, [&](Pen& pen) {
            const double w = 210 * t, h = 40 * t, x = 111 - w / 2, y = 99 - h / 2;
            if (spiky)
                for (int k = 0; k < 8; ++k) {
                    const double sx = x + w * (k + 0.5) / 8;
                    pen.poly({{sx - 6, y + 2}, {sx, y - 8 * t}, {sx + 6, y + 2}}, rim);
                }
            pen.rect(x - 2, y - 2, w + 4, h + 4, rim);
            pen.rect(x, y, w, h, fill);
            if (t >= 1) pen.poly({{48, y}, {64, y}, {40, y - 10}}, rim);
        });
    });
}

// The bubble in a 560 x 158 frame, enlarged to 1080 wide at y 410: it ends at y 696,
// above the HUD's bottom lines, and holds the text from y 500 and the hand's point at
// (1152, 648).
Frames speechBubble(const std::string& open, const std::string& steady, uint32_t fill) {
    auto bubble = [fill](double t, double wobble) {
        return painted(560, 158, true, [=](Pen& pen) {
            const double w = 534 * t, h = 122 * t, x = 291 - w / 2, y = 23 + (122 - h) / 2;
            if (t >= 1) pen.poly({{380 + wobble, 26}, {420, 4}, {410 + wobble, 26}}, fill, 6, 0x101018);
            pen.roundRect(x, y, w, h, 14 * t, fill, 6, 0x101018);
            if (t >= 1) pen.poly({{383 + wobble, 29}, {412 + wobble, 29}, {400, 20}}, fill);
        });
    };
    Frames out = sequence(open, 5, [&](int i) { return bubble(0.4 + 0.15 * i, 0); });
    for (auto& f : sequence(steady, 5, [&](int i) { return bubble(1, (i % 2) * 3); })) out.push_back(f);
    return out;
}

// A pixel portrait sliding up into place: head and shoulders in a 220 x 80 frame, enlarged
// 5.4 times at y 40 like the box, so it stands on the box's top; the speaker of the left
// portrait on the box's left, the right one's on its right.
Frames pixelPortrait(const std::string& prefix, Look look, double at) {
    look = cast::pixel(look, 0.17);
    return sequence(prefix, 4, [look, at](int i) {
        platform::Matrix place;
        place.translate(at, 104 + (3 - i) * 4);
        Pose pose;
        pose.micHand = 0;
        pose.face = Face::Happy;
        return pixelArt(
            220, 80, [&](Pen& pen) { drawFigure(pen, look, pose); }, {}, place);
    });
}

// A still bust for the speech-bubble songs, its middle `at` from the left of its frame.
Bitmap bust(Look look, Face face, int width, double at) {
    look.scale = 0.95;
    return painted(width, 220, true, [&](Pen& pen) {
        Pose pose;
        pose.face = face;
        pose.micHand = 0;
        pen.roundRect(at - 90, 150, 180, 120, 60, look.top, 5, look.line);
        drawHead(pen, look, pose, at, 100, 64);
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
    writeSparrow(pack, kWeeb + "pixelUI/dialogueBox-evil",
                 pixelBox("Spirit Textbox spawn", 12, 11, 0x200408, 0xE02030, true));
    writeSparrow(pack, kQrv + "speech_bubble_talking",
                 speechBubble("Speech Bubble Normal Open", "speech bubble normal", 0xFFFFFF));

    // Near the box's left end: in Thorns the spirit's face, drawn before the portraits, shows
    // right of it.
    writeSparrow(pack, kWeeb + "senpaiPortrait", pixelPortrait("Senpai Portrait Enter", cast::senpai(), 20));
    Look bf = cast::boyfriend();
    bf.facing = -1;
    writeSparrow(pack, kWeeb + "bfPortrait", pixelPortrait("Boyfriend portrait enter", bf, 175));
    Look spirit = cast::pixel(cast::spirit(), 0.2);
    pack.png(kWeeb + "spiritFaceForward.png", *pixelArt(60, 60, [&](Pen& pen) {
                 Pose pose;
                 pose.face = Face::Angry;
                 pose.mouth = 0.6;
                 pose.hairBlow = 0.2;
                 spirit.facing = 1;
                 // High and right in its frame: enlarged six times at (320, 170), the chin stays above
                 // the box's top and the face clears the speaker's portrait on its left.
                 drawHead(pen, spirit, pose, 41, 24, 16);
             }));
    // The hand sits at (1152, 648) on every box: a pixel hand inside the pixel boxes, and, where
    // the level has none, a small one whose point stays inside the speech bubble's corner.
    pack.png(kWeeb + "pixelUI/hand_textbox.png", *upscale(*pixelArt(10, 8,
                                                                    [](Pen& pen) {
                                                                        pen.rect(1, 2, 5, 5, 0x3A2A4A);
                                                                        pen.rect(5, 2, 5, 2, 0x3A2A4A);
                                                                        pen.rect(2, 3, 3, 3, 0xF8E0C8);
                                                                        pen.rect(5, 3, 4, 1, 0xF8E0C8);
                                                                    }),
                                                          6));
    pack.png("assets/images/weeb/pixelUI/hand_textbox.png", *painted(60, 48, true, [](Pen& pen) {
                 pen.roundRect(2, 14, 12, 16, 4, 0xF8E0C8, 2, 0x101018);
                 pen.roundRect(8, 17, 12, 6, 3, 0xF8E0C8, 2, 0x101018);
             }));

    // The opponent's bust is centred on the screen with its frame: it shows on the left.
    pack.png(kQrv + "dia_drell1.png", *bust(cast::drell(false), Face::Normal, 640, 160));
    pack.png(kQrv + "dia_drell2.png", *bust(cast::drell(false), Face::Happy, 640, 160));
    pack.png(kQrv + "dia_drell3.png", *bust(cast::drell(true), Face::Angry, 640, 160));
    Look player = cast::boyfriend();
    player.facing = -1;
    // Placed at x 425, right of the opponent's at 320: the player's bust shows on the right.
    pack.png(kQrv + "dia_bf.png", *bust(player, Face::Happy, 640, 480));
    dialogueText(pack);
}

}  // namespace assetgen
