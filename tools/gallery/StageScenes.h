#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "tools/gallery/AtlasFiles.h"
#include "tools/gallery/OffscreenCanvas.h"

namespace gallery {

// One background sprite of a stage, as the song screen builds it.
struct StageLayer {
    enum class Source { Image, Sparrow, Packer, TexturePackerJson };
    Source source = Source::Image;
    std::string key;  // under images/, no extension
    double x = 0, y = 0;
    double scrollX = 1, scrollY = 1;
    std::string prefix;     // animation prefix of an atlas; empty plays every frame
    double size = 0;        // setGraphicSize to this times its own width
    double stageUnits = 0;  // setGraphicSize to this times the stage unit (the first layer's width x 6)
    double scale = 1;       // scale without a hitbox update
    bool smooth = true;
};

struct StageScene {
    std::string name;
    std::string library;
    double zoom;
    std::vector<StageLayer> layers;
};

// Every stage with all its distractions shown, in the game's size.
const std::vector<StageScene>& stageScenes();

inline constexpr int kGameWidth = 1280;
inline constexpr int kGameHeight = 720;

// The stage's layers composed through a game-sized camera at its zoom; a missing
// layer is left out with a line in `warnings`. Null when no layer could be drawn.
std::shared_ptr<platform::BitmapData> drawStage(OffscreenCanvas& canvas, const StageScene& scene,
                                                std::vector<std::string>& warnings);

}  // namespace gallery
