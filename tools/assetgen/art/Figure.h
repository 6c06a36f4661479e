#pragma once
#include <cstdint>

#include "tools/assetgen/art/Paint.h"

namespace assetgen::art {

enum class Hair { Spiky, Long, Slick, Bob, Bun, Horns, Buzz, Twin };
enum class Hat { None, Cap, Santa, Beanie };
enum class Face { Normal, Sing, Miss, Scared, Happy, Dead, Angry, Sad };

// What a character looks like. Lengths are in figure units: a plain figure
// stands 400 units tall, scaled by `scale` into pixels.
struct Look {
    uint32_t skin = 0xF2C9A0, hair = 0x3A2A20, top = 0x3070C0, bottom = 0x303848, shoes = 0x202020;
    uint32_t accent = 0xE04040, eyes = 0x203040, line = 0x1C1626, mic = 0x9098A8;
    Hair hairStyle = Hair::Spiky;
    Hat hat = Hat::None;
    bool dress = false;
    bool teeth = false;
    bool scarf = false;
    double scale = 1;
    double tall = 1;   // body length
    double build = 1;  // body width
    double head = 1;   // head size
    double outline = 5;
    int facing = -1;   // -1 looks towards the left of the frame, +1 the right
};

// One moment of a figure. Hands are targets relative to the neck base, in figure units.
struct Pose {
    double dx = 0, dy = 0;  // whole figure
    double crouch = 0;      // 0 straight, 1 deep knee bend
    double lean = 0;        // upper body sideways, units
    Pt handL{-45, 115}, handR{45, 115};
    int micHand = 1;        // -1 left, 1 right, 0 none
    Face face = Face::Normal;
    double mouth = 0;       // 0 closed .. 1 wide open
    Pt look;                // pupils, -1..1
    double hairBlow = 0;    // 0 still .. 1 streaming to the left
    bool sitting = false;   // hips on the anchor, legs hanging in front
    double legSwing = 0;    // feet sideways
};

// Draws the figure with its feet (or seat) at the pen's origin.
void drawFigure(Pen& pen, const Look& look, const Pose& pose);
// Only the head, centred at (cx, cy) with radius r in pixels (icons, portraits).
void drawHead(Pen& pen, const Look& look, const Pose& pose, double cx, double cy, double r);

// Hand targets for the usual gestures.
Pt restHand(int side);
Pt micHandTarget(const Look& look);
Pt pointHand(int dir);  // 0 left, 1 down, 2 up, 3 right

}  // namespace assetgen::art
