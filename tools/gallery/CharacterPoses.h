#pragma once
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "tools/gallery/OffscreenCanvas.h"

namespace gallery {

// Pose-sheet geometry: a cell per animation of the character, kPoseColumns to a row.
inline constexpr int kPoseColumns = 6;
inline constexpr int kPoseCellWidth = 360;
inline constexpr int kPoseCellHeight = 420;
inline constexpr int kPoseLabel = 24;
inline constexpr int kPoseSheetWidth = kPoseColumns * kPoseCellWidth;

// Every animation of a roster character drawn as the song screen shows it (names that
// begin with "bf" as the player), each with its offset, over a faint copy of the first
// pose and a cross at the character's position, so a pose whose offset is wrong jumps
// away from the rest. Null with `error` set when the name has no frames.
std::shared_ptr<platform::BitmapData> drawCharacterPoses(OffscreenCanvas& canvas, const std::string& name,
                                                         std::string& error);

}  // namespace gallery
