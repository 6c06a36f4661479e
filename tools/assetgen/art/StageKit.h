#pragma once
#include <string>

#include "tools/assetgen/art/Sheet.h"

namespace assetgen::art {

// Draws `paint` onto a fresh bitmap (transparent or opaque) and returns it.
Bitmap painted(int width, int height, bool transparent, const std::function<void(Pen&)>& paint,
               const platform::ColorTransform& tint = {});
// Rows of windows in a building face.
void windows(Pen& pen, double x, double y, double w, double h, double cell, uint32_t color, Rng& rng, double chance);
// Frames of a small crowd figure bobbing in place, for the looping stage extras; a `shift`
// widens the frame by as much on each side and moves the row by it, so the row lands
// 2 x `shift` further right of its place.
Frames bobbers(const std::string& prefix, int count, const std::vector<Look>& looks, double spacing, double shift = 0);

void stageDefault(Pack& pack);
void stageHalloween(Pack& pack);
void stagePhilly(Pack& pack);
void stageLimo(Pack& pack);
void stageMall(Pack& pack);
void stageSchool(Pack& pack);
void stageKent(Pack& pack);

}  // namespace assetgen::art
