/*
 * Describes the drawn figures as Look values: colours, hair and hat styles, and body proportions.
 * A base function starts from a default Look and sets what differs, so fields it leaves alone keep
 * the defaults of the type. Variants call a base function and override a few fields, which means
 * that a change to the base also reaches its variants wherever they do not override it. Looks are
 * returned by value, and pixel() can rework a finished one without touching its source.
 */
#include "tools/assetgen/art/Cast.h"

namespace assetgen::art::cast {

Look boyfriend() {
    Look l;
    l.skin = 0xF6D2AE;
    l.hair = 0x29B8C8;
    l.top = 0xE8603C;
    l.bottom = 0x2B3A67;
    l.shoes = 0xF2F2F2;
    l.accent = 0x3A6FD5;
    l.hairStyle = Hair::Spiky;
    l.hat = Hat::Cap;
    l.scale = 0.8;
    l.head = 1.12;
    // The looks here use -1 or 1 for facing, and variants inherit it from their base.
    l.facing = -1;
    return l;
}

Look boyfriendChristmas() {
    Look l = boyfriend();
    l.top = 0x2E8B57;
    l.hat = Hat::Santa;
    l.scarf = true;
    return l;
}

// Hair and accent alone change; the cap and the proportions stay those of boyfriend().
Look boyfriendOld() {
    Look l = boyfriend();
    l.hair = 0x5A4AA8;
    l.accent = 0xC83030;
    return l;
}

Look girlfriend() {
    Look l;
    l.skin = 0xFAD9BC;
    l.hair = 0x8B1E3F;
    l.top = 0xE0457B;
    l.bottom = 0x3A2A3A;
    l.shoes = 0x302030;
    l.hairStyle = Hair::Long;
    l.dress = true;
    l.scale = 0.85;
    l.head = 1.08;
    l.build = 0.85;
    l.facing = -1;
    return l;
}

Look girlfriendChristmas() {
    Look l = girlfriend();
    l.top = 0xC0203A;
    l.hat = Hat::Santa;
    return l;
}

Look dad() {
    Look l;
    l.skin = 0xDCCDEA;
    l.hair = 0x1A1030;
    l.top = 0x5A2D82;
    l.bottom = 0x2A1840;
    l.shoes = 0x101010;
    l.eyes = 0xB02040;
    l.hairStyle = Hair::Long;
    l.scale = 1.3;
    l.tall = 1.12;
    l.build = 1.15;
    l.facing = 1;
    return l;
}

Look mom() {
    Look l;
    l.skin = 0xF0C8B8;
    l.hair = 0x2A1A3A;
    l.top = 0xC8203C;
    l.bottom = 0x2A2030;
    l.shoes = 0x600818;
    l.hairStyle = Hair::Long;
    l.dress = true;
    l.scale = 1.2;
    l.tall = 1.1;
    l.build = 0.9;
    l.facing = 1;
    return l;
}

Look monster() {
    Look l;
    l.skin = 0x7FB04A;
    l.hair = 0x5A3A22;
    l.top = 0x3A3A48;
    l.bottom = 0x24242E;
    l.shoes = 0x1A1A1A;
    l.eyes = 0xC08010;
    l.hairStyle = Hair::Horns;
    l.teeth = true;
    l.scale = 1.1;
    l.head = 1.28;
    l.build = 1.3;
    l.facing = 1;
    return l;
}

Look monsterChristmas() {
    Look l = monster();
    l.hat = Hat::Santa;
    l.top = 0x6A2030;
    return l;
}

Look pico() {
    Look l;
    l.skin = 0xF3C7A0;
    l.hair = 0xE8782A;
    l.top = 0x4C9A4C;
    l.bottom = 0x3A3A3A;
    l.shoes = 0xB03030;
    l.hairStyle = Hair::Buzz;
    l.scale = 0.9;
    l.head = 1.05;
    l.facing = -1;
    return l;
}

Look spookySkull() {
    Look l;
    l.skin = 0xF0E4D0;
    l.hair = 0x6A4A2A;
    l.top = 0x2A2A30;
    l.bottom = 0x2A2A30;
    l.shoes = 0xEDEDED;
    l.hairStyle = Hair::Buzz;
    l.hat = Hat::Beanie;
    l.accent = 0xEDEDED;
    l.scale = 0.62;
    l.head = 1.35;
    l.facing = 1;
    return l;
}

// Keeps the small scale of 0.62, the large head of 1.35 and the pale shoes of spookySkull(), so
// the two stay the same size.
Look spookyPumpkin() {
    Look l = spookySkull();
    l.skin = 0xF2C9A0;
    l.top = 0xF08A24;
    l.bottom = 0x4A2A10;
    l.accent = 0xE8761C;
    l.hat = Hat::Beanie;
    l.hairStyle = Hair::Bob;
    l.hair = 0x3A2A18;
    return l;
}

Look parentDad() {
    Look l = dad();
    l.top = 0xB02030;
    l.hat = Hat::Santa;
    // Replaces the 1.3 of dad(), while tall and build carry over unchanged.
    l.scale = 1.15;
    return l;
}

Look parentMom() {
    Look l = mom();
    l.top = 0xD03860;
    l.hat = Hat::Santa;
    l.scale = 1.05;
    return l;
}

Look senpai() {
    Look l;
    l.skin = 0xFBE0C8;
    l.hair = 0xF6D65A;
    l.top = 0x6A6AD0;
    l.bottom = 0x303060;
    l.shoes = 0x3A2A20;
    l.hairStyle = Hair::Bob;
    l.facing = 1;
    return l;
}

Look spirit() {
    Look l;
    l.skin = 0xE83838;
    l.hair = 0x4A0A14;
    l.top = 0x7A1020;
    l.bottom = 0x300810;
    l.shoes = 0x300810;
    l.eyes = 0xFFE040;
    l.hairStyle = Hair::Long;
    l.dress = true;
    l.teeth = true;
    l.facing = 1;
    return l;
}

// The serious version differs in its darker top alone.
Look drell(bool serious) {
    Look l;
    l.skin = 0xC69C6D;
    l.hair = 0x222222;
    l.top = serious ? 0x1C2A4A : 0x2F4F8F;
    l.bottom = 0x1A1F2E;
    l.shoes = 0x101010;
    l.accent = 0x1E2E55;
    l.hairStyle = Hair::Slick;
    l.hat = Hat::Cap;
    l.scale = 1.0;
    l.build = 1.1;
    l.facing = 1;
    return l;
}

// Bottom, shoes, scale and build are not set, so they follow the defaults of Look.
Look tankman() {
    Look l;
    l.skin = 0xE8C098;
    l.hair = 0x2A2A2A;
    l.top = 0x556B2F;
    l.accent = 0x556B2F;
    l.hairStyle = Hair::Buzz;
    l.hat = Hat::Beanie;
    l.facing = 1;
    return l;
}

Look face() {
    Look l;
    l.skin = 0xE6E6E6;
    l.hair = 0x8A8A8A;
    l.hairStyle = Hair::Buzz;
    l.facing = 1;
    return l;
}

// Replaces the scale of a look and enlarges its head by 1.35, so the 1.12 of boyfriend() becomes
// 1.512. Applying it twice would enlarge the head twice. The scale must not be zero, as the
// outline is divided by it.
Look pixel(Look look, double scale) {
    look.scale = scale;
    // Outline times scale stays 1: a scale of 0.25 gives an outline of 4.
    look.outline = 1.0 / scale;
    look.head *= 1.35;
    return look;
}

}  // namespace assetgen::art::cast
