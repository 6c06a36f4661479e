// Singer atlases: every roster entry's prefixes, frame counts and offsets.
#include <string>
#include <vector>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/Groups.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Sheet.h"
#include "tools/assetgen/art/Speaker.h"

namespace assetgen {

using namespace art;

namespace {

const std::string kDir = "assets/images/characters/";

// One figure; the dead player gets a pulsing ghost glow above.
Painter single(const Look& look) {
    return [look](Pen& pen, const Step& s) {
        if (s.move == Move::DeadLoop || s.move == Move::DeadConfirm) {
            const double pulse = s.move == Move::DeadLoop ? 0.25 + 0.15 * ((s.frame / 2) % 2) : 0.5;
            pen.glow(0, -300 * look.scale, 170 * look.scale, 0x80C0FF, pulse);
        }
        drawFigure(pen, look, poseFor(look, s));
    };
}

FrameBox boxFor(const Look& look, bool mirrored = false) {
    return {210 * look.scale, 470 * look.scale, 24 * look.scale, mirrored, false};
}

FrameBox pixelBox(double reach, double top) { return {reach, top, 2, false, true}; }

std::vector<AnimSpec> boyfriendBase() {
    return {
        {"BF idle dance", Move::Idle, LEFT, 14, -5, 0},       {"BF NOTE UP0", Move::Sing, UP, 4, -29, 27},
        {"BF NOTE LEFT0", Move::Sing, LEFT, 4, 12, -6},       {"BF NOTE RIGHT0", Move::Sing, RIGHT, 4, -38, -7},
        {"BF NOTE DOWN0", Move::Sing, DOWN, 4, -10, -50},     {"BF NOTE UP MISS", Move::Miss, UP, 4, -29, 27},
        {"BF NOTE LEFT MISS", Move::Miss, LEFT, 4, 12, 24},   {"BF NOTE RIGHT MISS", Move::Miss, RIGHT, 4, -30, 21},
        {"BF NOTE DOWN MISS", Move::Miss, DOWN, 4, -11, -19},
    };
}

void boyfriends(Pack& pack) {
    auto full = boyfriendBase();
    full.push_back({"BF HEY", Move::Hey, LEFT, 4, 7, 4});
    auto christmas = full;
    full.push_back({"BF dies", Move::Dies, LEFT, 16, 37, 11});
    full.push_back({"BF Dead Loop", Move::DeadLoop, LEFT, 8, 37, 5});
    full.push_back({"BF Dead confirm", Move::DeadConfirm, LEFT, 10, 37, 69});
    full.push_back({"BF idle shaking", Move::Shake, LEFT, 4, -4, 0});
    const Look bf = cast::boyfriend();
    writeSparrow(pack, kDir + "BOYFRIEND", drawFrames(boxFor(bf), full, single(bf)));
    markFlashFrames(pack, full);
    writeSparrow(pack, kDir + "bfCar", drawFrames(boxFor(bf), boyfriendBase(), single(bf)));
    const Look xmas = cast::boyfriendChristmas();
    writeSparrow(pack, kDir + "bfChristmas", drawFrames(boxFor(xmas), christmas, single(xmas)));

    const Look small = cast::pixel(bf, 0.1);
    const std::vector<AnimSpec> pixelSet{
        {"BF IDLE", Move::Idle, LEFT, 6},      {"BF UP NOTE", Move::Sing, UP, 3},
        {"BF LEFT NOTE", Move::Sing, LEFT, 3}, {"BF RIGHT NOTE", Move::Sing, RIGHT, 3},
        {"BF DOWN NOTE", Move::Sing, DOWN, 3}, {"BF UP MISS", Move::Miss, UP, 4},
        {"BF LEFT MISS", Move::Miss, LEFT, 4}, {"BF RIGHT MISS", Move::Miss, RIGHT, 4},
        {"BF DOWN MISS", Move::Miss, DOWN, 4},
    };
    writeSparrow(pack, kDir + "bfPixel", drawFrames(pixelBox(24, 52), pixelSet, single(small)));
    const std::vector<AnimSpec> deadSet{
        {"BF Dies pixel", Move::Dies, LEFT, 14, 0, 0},
        {"Retry Loop", Move::DeadLoop, LEFT, 6, -37, 0},
        {"RETRY CONFIRM", Move::DeadConfirm, LEFT, 8, -37, 0},
    };
    writeSparrow(pack, kDir + "bfPixelsDEAD", drawFrames(pixelBox(24, 52), deadSet, single(small)));
    markFlashFrames(pack, deadSet);
}

std::vector<AnimSpec> girlfriendSet() {
    return {
        {"GF Cheer", Move::Cheer, LEFT, 6, 0, 0},
        {"GF left note", Move::Sing, LEFT, 4, 0, -19},
        {"GF Right Note", Move::Sing, RIGHT, 4, 0, -20},
        {"GF Up Note", Move::Sing, UP, 4, 0, 4},
        {"GF Down Note", Move::Sing, DOWN, 4, 0, -20},
        {"gf sad", Move::Sad, LEFT, 13, -2, -2},
        {"GF Dancing Beat", Move::Dance, LEFT, 31, 0, -9},
        {"GF Dancing Beat Hair blowing", Move::HairBlow, LEFT, 4, 45, -8},
        {"GF Dancing Beat Hair Landing", Move::HairLand, LEFT, 12, 0, -9},
        {"GF FEAR", Move::Fear, LEFT, 4, -2, -17},
    };
}

void girlfriends(Pack& pack) {
    const Look gf = cast::girlfriend();
    const FrameBox box{210 * gf.scale, 360 * gf.scale, 275 * gf.scale};
    // In the tutorial she is the opponent, and the camera, zoomed in, aims 100 pixels above her
    // frame's middle on her turns: the empty room below her lowers the view onto the player.
    FrameBox asOpponent = box;
    asOpponent.below += 386;
    writeSparrow(pack, kDir + "GF_assets", drawFrames(asOpponent, girlfriendSet(), seatedOnSpeaker(gf, false)));
    const Look xmas = cast::girlfriendChristmas();
    writeSparrow(pack, kDir + "gfChristmas", drawFrames(box, girlfriendSet(), seatedOnSpeaker(xmas, false)));
    writeSparrow(
        pack, kDir + "gfCar",
        drawFrames(box, {{"GF Dancing Beat Hair blowing CAR", Move::Dance, LEFT, 31}}, seatedOnSpeaker(gf, true)));
    const Look small = cast::pixel(gf, 0.1);
    writeSparrow(
        pack, kDir + "gfPixel",
        drawFrames({26, 38, 30, false, true}, {{"GF IDLE", Move::Dance, LEFT, 31}}, seatedOnSpeaker(small, false)));
}

void opponents(Pack& pack) {
    const Look dad = cast::dad();
    // The camera aims 100 pixels above his frame's middle on his turns, and at the middle on the
    // layout screen: room above his head and a deep empty room below his feet keep him whole in
    // both and bring the player's feet into the view on his turns.
    FrameBox dadBox = boxFor(dad);
    dadBox.top += 70;
    dadBox.below += 227;
    writeSparrow(pack, kDir + "DADDY_DEAREST",
                 drawFrames(dadBox,
                            {{"Dad idle dance", Move::Idle, LEFT, 12, 0, 0},
                             {"Dad Sing Note UP", Move::Sing, UP, 4, -6, 50},
                             {"Dad Sing Note RIGHT", Move::Sing, RIGHT, 4, 0, 27},
                             {"Dad Sing Note DOWN", Move::Sing, DOWN, 4, 0, -30},
                             {"Dad Sing Note LEFT", Move::Sing, LEFT, 4, -10, 10}},
                            single(dad)));

    const std::vector<AnimSpec> momSet{{"Mom Idle", Move::Idle, LEFT, 12, 0, 0},
                                       {"Mom Up Pose", Move::Sing, UP, 4, 14, 71},
                                       {"MOM DOWN POSE", Move::Sing, DOWN, 4, 20, -160},
                                       {"Mom Left Pose", Move::Sing, LEFT, 4, 250, -23},
                                       {"Mom Pose Left", Move::Sing, RIGHT, 4, 10, -60}};
    const Look mom = cast::mom();
    writeSparrow(pack, kDir + "Mom_Assets", drawFrames(boxFor(mom), momSet, single(mom)));
    // Placed where the opponent stands by default, her feet land on the limousine's roof, level
    // with the player's: a little smaller, with little room above her head. The camera aims
    // at her frame's middle at the countdown and right of it on her turns: the room on her
    // right brings the player, further right on the roof, into the view then.
    Look momCar = mom;
    momCar.top = 0xA01838;
    momCar.scale = 0.95;
    const FrameBox carBox{210 * momCar.scale, 395, 24 * momCar.scale, false, false, 440};
    writeSparrow(pack, kDir + "momCar", drawFrames(carBox, momSet, single(momCar)));

    auto monsterSet = [](double downX, double downY) {
        return std::vector<AnimSpec>{{"monster idle", Move::Idle, LEFT, 12, 0, 0},
                                     {"monster up note", Move::Sing, UP, 4, -20, 50},
                                     {"monster down", Move::Sing, DOWN, 4, downX, downY},
                                     {"Monster left note", Move::Sing, LEFT, 4, -30, 0},
                                     {"Monster Right note", Move::Sing, RIGHT, 4, -51, 0}};
    };
    const Look monster = cast::monster();
    writeSparrow(pack, kDir + "Monster_Assets", drawFrames(boxFor(monster), monsterSet(-30, -40), single(monster)));
    const Look monsterXmas = cast::monsterChristmas();
    writeSparrow(pack, kDir + "monsterChristmas",
                 drawFrames(boxFor(monsterXmas), monsterSet(-40, -94), single(monsterXmas)));

    // Shown flipped as an opponent: each prefix carries the offsets of the animation that shows it there.
    const Look pico = cast::pico();
    writeSparrow(pack, kDir + "Pico_ZGT_assetss",
                 drawFrames(boxFor(pico, true),
                            {{"Pico Idle Dance", Move::Idle, LEFT, 12, 0, 0},
                             {"pico Up note0", Move::Sing, UP, 4, -29, 27},
                             {"Pico Down Note0", Move::Sing, DOWN, 4, 200, -70},
                             {"Pico NOTE LEFT0", Move::Sing, LEFT, 4, -68, -7},
                             {"Pico Note Right0", Move::Sing, RIGHT, 4, 65, 9},
                             {"Pico Note Right Miss", Move::Miss, RIGHT, 4, 62, 64},
                             {"Pico NOTE LEFT miss", Move::Miss, LEFT, 4, -60, 41},
                             {"pico Up note miss", Move::Miss, UP, 4, -19, 67},
                             {"Pico Down Note MISS", Move::Miss, DOWN, 4, 210, -28}},
                            single(pico)));
}

}  // namespace

void generateCharacters(Pack& pack) {
    boyfriends(pack);
    girlfriends(pack);
    opponents(pack);
    art::generateGroupsAndPixelOpponents(pack);
    art::generateIconGrid(pack);
}

}  // namespace assetgen
