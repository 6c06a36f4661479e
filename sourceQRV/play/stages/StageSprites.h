#pragma once
#include <string>

#include "engine/sprite/VxSprite.h"
#include "sourceQRV/data/Paths.h"

namespace game {
class PlayState;
}

namespace game::stages {

// Small builders for scenery sprites: a graphic or atlas at a position, then the
// chained settings the stages use.
using Library = Paths::Library;

vx::VxSprite::Ptr image(const std::string& key, const Library& library, double x, double y);
vx::VxSprite::Ptr sparrow(const std::string& key, const Library& library, double x, double y);
vx::VxSprite::Ptr packer(const std::string& key, const Library& library, double x, double y);
// TexturePacker JSON atlases are read without a library.
vx::VxSprite::Ptr packerJson(const std::string& key, double x, double y);

void scroll(vx::VxSprite& sprite, double x, double y);
// Smoothed and, when `still`, left out of the update (it still draws).
void smooth(vx::VxSprite& sprite, bool still = false);
// Graphic width the whole part of (width × factor), height following, then the hitbox.
void sizeBy(vx::VxSprite& sprite, double factor);
// An animation by frame-name prefix, played at once when `play` is set.
void prefixAnim(vx::VxSprite& sprite, const std::string& name, const std::string& prefix, int frameRate,
                bool looped = true, bool play = true);

// Whether the stages' moving and decorative parts are on (the "distractions" setting).
bool distractions();

// A picture with its scroll factors, added to the screen.
vx::VxSprite::Ptr addPicture(PlayState& state, const std::string& key, const Library& library, double x, double y,
                             double scrollX, double scrollY);
// A still, smoothed picture added to the screen.
vx::VxSprite::Ptr addBackdrop(PlayState& state, const std::string& key, const Library& library, double x, double y,
                              double scrollFactor = 1);
// A looping figure of a TexturePacker atlas, added to the screen.
void addFigure(PlayState& state, const std::string& key, double x, double y, const std::string& prefix);

}  // namespace game::stages
