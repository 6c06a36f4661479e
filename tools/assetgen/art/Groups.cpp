// Two-figure opponents (the spooky kids, the parents), the pixel opponents and the cop.
#include "tools/assetgen/art/Groups.h"

#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/Sheet.h"

namespace assetgen::art {

namespace {

// Ends in a slash because the sheet names are appended directly. The drell sheet spells out its
// own path, so a change here does not move that one.
const std::string kDir = "assets/images/characters/";

// Draws `look` at `x` (figure units of the pen) in the given step.
void figureAt(Pen& pen, const Look& look, double x, const Step& s) {
    // The offset is added after the pose is worked out, so a sideways shift that the move itself
    // sets survives. Pose lengths are multiplied by the look's scale when drawn, hence the
    // division: at scale 0.5 an `x` of 85 adds 170 units, which come out as 85 again.
    Pose p = poseFor(look, s);
    p.dx += x / look.scale;
    drawFigure(pen, look, p);
}

// Both kids go into every frame. They dance in step, but on a sung note only the skull plays the
// attack of the first frame.
void spookyKids(Pack& pack) {
    const Look skull = cast::spookySkull(), pumpkin = cast::spookyPumpkin();
    auto paint = [&](Pen& pen, const Step& s) {
        Step step = s;
        // The pose table for Dance has 15 indices per sway, so this takes every second one. Frames
        // 0..7 become 0..14 (one way) and 8..14 become 15..27 (the other way); the next loop then
        // starts again from the upright index 0.
        if (s.move == Move::Dance) step.frame = s.frame < 8 ? s.frame * 2 : 15 + (s.frame - 8) * 2;
        Step other = step;
        // Frame 3 is past the first-frame overshoot in poseFor, so the pumpkin holds the settled
        // singing pose for the whole note.
        if (s.move == Move::Sing) other.frame = 3;
        // Painted first, so the skull covers the pumpkin wherever the two overlap.
        figureAt(pen, pumpkin, 85, other);
        figureAt(pen, skull, -85, step);
    };
    writeSparrow(pack, kDir + "spooky_kids_assets",
                 drawFrames({230, 330, 16},
                            {{"spooky dance idle", Move::Dance, LEFT, 15, 0, 0},
                             {"spooky UP NOTE", Move::Sing, UP, 4, -20, 26},
                             {"spooky DOWN note", Move::Sing, DOWN, 4, -50, -130},
                             {"note sing left", Move::Sing, LEFT, 4, 130, -10},
                             {"spooky sing right", Move::Sing, RIGHT, 4, -130, -14}},
                            paint));
}

// One sheet holds the notes of both parents. The direction alone says who sings: 0..3 is the
// father, 4..7 the mother.
void parents(Pack& pack) {
    const Look dad = cast::parentDad(), mom = cast::parentMom();
    // Directions 4..7 are the mother's lines; the other parent keeps idling.
    auto paint = [&](Pen& pen, const Step& s) {
        // In the idle animation this follows the real frame. During a note it stays on frame 0 of
        // 12, where the idle wave is 0, so the silent parent stands still.
        Step idle{Move::Idle, LEFT, s.move == Move::Idle ? s.frame : 0, s.move == Move::Idle ? s.count : 12};
        // Both start from the requested step, which is already right for the idle animation; only
        // a note gives them different steps.
        Step dadStep = s, momStep = s;
        // The first assignment silences one parent and the second brings the singer's direction
        // back to 0..3, for example UP + 4 = 6 to 2. Without that, 6 would match no direction in
        // the pose code and fall into its default case, the crouch for DOWN.
        if (s.move == Move::Sing) {
            (s.dir >= 4 ? dadStep : momStep) = idle;
            (s.dir >= 4 ? momStep : dadStep).dir = s.dir % 4;
        }
        figureAt(pen, mom, -110, momStep);
        figureAt(pen, dad, 120, dadStep);
    };
    writeSparrow(pack, kDir + "mom_dad_christmas_assets",
                 drawFrames({380, 560, 30},
                            {{"Parent Christmas Idle", Move::Idle, LEFT, 12, 0, 0},
                             {"Parent Up Note Dad", Move::Sing, UP, 4, -47, 24},
                             {"Parent Down Note Dad", Move::Sing, DOWN, 4, -31, -29},
                             {"Parent Left Note Dad", Move::Sing, LEFT, 4, -30, 16},
                             {"Parent Right Note Dad", Move::Sing, RIGHT, 4, -1, -23},
                             {"Parent Up Note Mom", Move::Sing, UP + 4, 4, -47, 24},
                             {"Parent Down Note Mom", Move::Sing, DOWN + 4, 4, -30, -27},
                             {"Parent Left Note Mom", Move::Sing, LEFT + 4, 4, -30, 15},
                             {"Parent Right Note Mom", Move::Sing, RIGHT + 4, 4, -1, -24}},
                            paint));
}

// Calm and angry versions share one sheet, one frame box and one animation list; only the look,
// the face and the names differ.
void senpai(Pack& pack) {
    const Look calm = cast::pixel(cast::senpai(), 0.1);
    // The returned painter outlives this call, so it captures `look` and `angry` by copy and not
    // by reference.
    auto paint = [](const Look& look, bool angry) {
        return [look, angry](Pen& pen, const Step& s) {
            Pose p = poseFor(look, s);
            // Set after poseFor, so it also replaces the singing face; the mouth opening chosen
            // for the note stays.
            if (angry) p.face = Face::Angry;
            drawFigure(pen, look, p);
        };
    };
    // Two prefixes are needed because the calm names are spelled "Senpai Idle" but "SENPAI UP
    // NOTE". Frame counts and offsets are written once, so both moods keep the same ones.
    auto set = [](const std::string& lead, const std::string& notes) {
        return std::vector<AnimSpec>{{lead + "Idle", Move::Idle, LEFT, 6, 0, 0},
                                     {notes + "UP NOTE", Move::Sing, UP, 3, 5, 37},
                                     {notes + "LEFT NOTE", Move::Sing, LEFT, 3, 40, 0},
                                     {notes + "RIGHT NOTE", Move::Sing, RIGHT, 3, 0, 0},
                                     {notes + "DOWN NOTE", Move::Sing, DOWN, 3, 14, 0}};
    };
    // Room around the figure: the game draws this sheet six times enlarged about the frame's
    // middle, and its camera on this singer aims 100 pixels left of and 430 above the middle of
    // the enlarged frame. The room stands him on the school's street and, deeper below and
    // right than above and left, moves the view onto the player on the right, feet and all.
    const FrameBox box{61, 99, 78, false, true, 9};
    Frames frames = drawFrames(box, set("Senpai ", "SENPAI "), paint(calm, false));
    // Starts as a copy of the calm look, so only skin and top change and any edit to the calm look
    // carries over.
    Look angry = calm;
    angry.skin = 0xF4B8A0;
    angry.top = 0x8A4AB0;
    for (auto& f : drawFrames(box, set("Angry Senpai ", "Angry Senpai "), paint(angry, true))) frames.push_back(f);
    writeSparrow(pack, kDir + "senpai", frames);
}

// Works like the other singers but overrides parts of the finished pose, and is written as packer
// text instead of a Sparrow sheet.
void spirit(Pack& pack) {
    const Look look = cast::pixel(cast::spirit(), 0.1);
    auto paint = [look](Pen& pen, const Step& s) {
        Pose p = poseFor(look, s);
        p.face = s.move == Move::Sing ? Face::Sing : Face::Angry;
        // Flickers between 0.3 on even frames and 0.45 on odd ones, in every move.
        p.hairBlow = 0.3 + 0.15 * (s.frame % 2);
        p.micHand = 0;
        drawFigure(pen, look, p);
    };
    writePackerText(pack, kDir + "spirit",
                    drawFrames({26, 54, 2, false, true},
                               {{"idle spirit_", Move::Idle, LEFT, 6, -220, -280},
                                {"up_", Move::Sing, UP, 3, -220, -240},
                                {"right_", Move::Sing, RIGHT, 3, -220, -280},
                                {"left_", Move::Sing, LEFT, 3, -200, -280},
                                {"spirit down_", Move::Sing, DOWN, 3, 170, 110}},
                               paint));
}

// Both variants end up in one sheet, kept apart by the name prefixes "drellv1_" and "drellv2_".
void drell(Pack& pack) {
    Frames frames;
    for (int v = 1; v <= 2; ++v) {
        const Look look = cast::drell(v == 2);
        const std::string p = "drellv" + std::to_string(v) + "_";
        auto paint = [look, v](Pen& pen, const Step& s) {
            Pose pose = poseFor(look, s);
            // Only the second variant's idle is changed; its notes keep the singing face from
            // poseFor.
            if (v == 2 && s.move == Move::Idle) pose.face = Face::Angry;
            drawFigure(pen, look, pose);
        };
        for (auto& f : drawFrames({210, 470, 24},
                                  {{p + "idle", Move::Idle, LEFT, 12},
                                   {p + "up", Move::Sing, UP, 4},
                                   {p + "down", Move::Sing, DOWN, 4},
                                   {p + "left", Move::Sing, LEFT, 4},
                                   {p + "right", Move::Sing, RIGHT, 4}},
                                  paint))
            frames.push_back(f);
    }
    // Written once, after the loop, so that the frames of both variants are in the list.
    writeTexturePackerJson(pack, "assets/images/qrvunit/drell", frames);
}

}  // namespace

// The helpers pass nothing to each other, and each writes one sheet to a path of its own.
void generateGroupsAndPixelOpponents(Pack& pack) {
    spookyKids(pack);
    parents(pack);
    senpai(pack);
    spirit(pack);
    drell(pack);
}

}  // namespace assetgen::art
