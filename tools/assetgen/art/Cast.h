#pragma once
#include "tools/assetgen/art/Figure.h"

// The looks of every character: one place so atlases, icons and portraits agree.
namespace assetgen::art::cast {

Look boyfriend();
Look boyfriendChristmas();
Look boyfriendOld();
Look girlfriend();
Look girlfriendChristmas();
Look dad();
Look mom();
Look monster();
Look monsterChristmas();
Look pico();
Look spookySkull();
Look spookyPumpkin();
Look parentDad();
Look parentMom();
Look senpai();
Look spirit();
Look drell(bool serious);
Look tankman();
Look face();

// Pixel version of a look: small scale, hard one-pixel outline, larger head.
Look pixel(Look look, double scale);

}  // namespace assetgen::art::cast
