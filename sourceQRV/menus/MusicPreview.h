#pragma once
#include <string>

namespace game {

// The free-play menu's music of the selected song: decoded on a thread from the moment it is
// selected (platform::AssetPrefetch), played once the decode is done, so scrolling through
// the list never waits for one. A selection made before the last one played replaces it.
class MusicPreview {
public:
    MusicPreview() = default;
    MusicPreview(const MusicPreview&) = delete;
    MusicPreview& operator=(const MusicPreview&) = delete;
    // Lets go of a decode not yet played.
    ~MusicPreview();

    void select(const std::string& id);
    // Once a frame: starts the music selected when its decode is done.
    void update();

private:
    std::string pending_;
};

}  // namespace game
