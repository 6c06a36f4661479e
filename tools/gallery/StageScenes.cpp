/*
 * Describes the game's stages as data and draws them without running a song. The small builders
 * fill StageLayer values, makeScenes collects them into scenes, and drawStage turns the layers
 * into sprites, sizes them and shoots them through one camera at the scene's zoom. Layers are
 * listed from back to front, and the order also matters for size, because the first sprite made
 * sets the unit for layers measured in stage units.
 */
#include "tools/gallery/StageScenes.h"

#include <cmath>
#include <utility>

#include "engine/animation/VxAnimationController.h"
#include "engine/sprite/VxSprite.h"

namespace gallery {

namespace {

using S = StageLayer::Source;

// Fields not set here keep StageLayer's defaults; the other builders start from this result and
// change it.
StageLayer image(std::string key, double x, double y, double scrollX = 1, double scrollY = 1) {
    StageLayer layer;
    layer.key = std::move(key);
    layer.x = x;
    layer.y = y;
    layer.scrollX = scrollX;
    layer.scrollY = scrollY;
    return layer;
}

// One scroll factor serves both axes. An empty prefix makes makeLayer play all frames of the
// atlas.
StageLayer atlas(S source, std::string key, double x, double y, double scroll, std::string prefix) {
    StageLayer layer = image(std::move(key), x, y, scroll, scroll);
    layer.source = source;
    layer.prefix = std::move(prefix);
    return layer;
}

// The factor multiplies the layer's own width, unlike inStageUnits, which ignores that width.
StageLayer sized(StageLayer layer, double factor) {
    layer.size = factor;
    return layer;
}

// The width becomes a multiple of the scene's unit, six times the width of its first sprite, so
// differently sized pixel art can be matched to the sky. Smoothing is turned off to keep the
// pixels hard.
StageLayer inStageUnits(StageLayer layer, double units) {
    layer.stageUnits = units;
    layer.smooth = false;
    return layer;
}

std::vector<StageLayer> limoLayers() {
    std::vector<StageLayer> layers = {
        image("limo/limoSunset", -120, -50, 0.1, 0.1),
        atlas(S::Sparrow, "limo/bgLimo", -200, 480, 0.4, "background limo pink"),
    };
    // Five dancers, 370 apart, at x 130, 500, 870, 1240 and 1610; they come before the car and the
    // limo so that both cover them.
    for (int i = 0; i < 5; ++i)
        layers.push_back(atlas(S::Sparrow, "limo/limoDancer", 130.0 + 370 * i, 80, 0.4, "bg dancer sketch PINK"));
    layers.push_back(image("limo/fastCarLol", -300, 160));
    layers.push_back(atlas(S::Sparrow, "limo/limoDrive", -120, 550, 1, "Limo stage"));
    return layers;
}

std::vector<StageLayer> schoolLayers() {
    // Sized by its own width times 6 rather than in stage units, so smoothing has to be turned off
    // separately.
    auto girls = sized(atlas(S::Sparrow, "weeb/bgFreaks", -100, 190, 0.9, "BG girls group"), 6);
    girls.smooth = false;
    // The sky must stay first: its width defines the unit for the layers after it.
    return {
        inStageUnits(image("weeb/weebSky", 0, 0, 0.1, 0.1), 1),
        inStageUnits(image("weeb/weebSchool", -200, 0, 0.6, 0.9), 1),
        inStageUnits(image("weeb/weebStreet", -200, 0, 0.95, 0.95), 1),
        inStageUnits(image("weeb/weebTreesBack", -30, 130, 0.9, 0.9), 0.8),
        inStageUnits(atlas(S::Packer, "weeb/weebTrees", -580, -800, 0.85, ""), 1.4),
        inStageUnits(atlas(S::Sparrow, "weeb/petals", -200, -40, 0.85, "PETALS ALL"), 1),
        girls,
    };
}

StageLayer evilSchool() {
    StageLayer layer = atlas(S::Sparrow, "weeb/animatedEvilSchool", 400, 200, 0.8, "background 2");
    // Set after atlas(), which gave both axes 0.8.
    layer.scrollY = 0.9;
    layer.scale = 6;
    layer.smooth = false;
    return layer;
}

// An entry holds the name, the asset library searched first, the camera zoom and the layers.
// Moving a layer within its list changes what covers what.
std::vector<StageScene> makeScenes() {
    return {
        {"stage", "", 0.9,
         {image("stageback", -600, -200, 0.9, 0.9), sized(image("stagefront", -650, 600, 0.9, 0.9), 1.1),
          sized(image("stagecurtains", -500, -300, 1.3, 1.3), 0.9)}},
        {"halloween", "week2", 1.05, {atlas(S::Sparrow, "halloween_bg", -200, -100, 1, "halloweem bg0")}},
        {"kent_hs", "", 0.49,
         {image("qrvunit/kenths2", -1200, -1700), atlas(S::TexturePackerJson, "qrvunit/copstand", -450, 350, 1, "dance"),
          atlas(S::TexturePackerJson, "qrvunit/gfstand", -250, 350, 1, "dance")}},
        {"kent_hs2", "", 0.465,
         {image("qrvunit/kenths2", -1200, -1700), image("qrvunit/hot", 200, -400, 0.4, 0.4),
          atlas(S::TexturePackerJson, "qrvunit/freaks", -1200, 270, 1, "creepin"),
          atlas(S::TexturePackerJson, "qrvunit/tovin", -450, 360, 1, "teamup"),
          atlas(S::TexturePackerJson, "qrvunit/merlo", -75, 360, 1, "teamup")}},
        {"limo", "week4", 0.9, limoLayers()},
        {"mall", "week5", 0.8,
         {sized(image("christmas/bgWalls", -1000, -500, 0.2, 0.2), 0.8),
          sized(atlas(S::Sparrow, "christmas/upperBop", -240, -90, 0.33, "Upper Crowd Bob"), 0.85),
          sized(image("christmas/bgEscalator", -1100, -600, 0.3, 0.3), 0.9),
          image("christmas/christmasTree", 370, -250, 0.4, 0.4),
          sized(atlas(S::Sparrow, "christmas/bottomBop", -300, 140, 0.9, "Bottom Level Boppers"), 1),
          image("christmas/fgSnow", -600, 700), atlas(S::Sparrow, "christmas/santa", -840, 150, 1, "santa idle in fear")}},
        {"mallEvil", "week5", 1.05,
         {sized(image("christmas/evilBG", -400, -500, 0.2, 0.2), 0.8), image("christmas/evilTree", 300, -300, 0.2, 0.2),
          image("christmas/evilSnow", -200, 700)}},
        {"philly", "week3", 1.05,
         {image("philly/sky", -100, 0, 0.1, 0.1), sized(image("philly/city", -10, 0, 0.3, 0.3), 0.85),
          image("philly/behindTrain", -40, 50), image("philly/train", 2000, 360), image("philly/street", -40, 50)}},
        {"school", "week6", 1.05, schoolLayers()},
        {"schoolEvil", "week6", 1.05, {evilSchool()}},
    };
}

// The layer's sprite with its graphic or frames and its first animation frame; null
// with a warning when its files are missing.
std::shared_ptr<vx::VxSprite> makeLayer(const StageScene& scene, const StageLayer& layer,
                                        std::vector<std::string>& warnings) {
    auto sprite = vx::VxSprite::create(layer.x, layer.y);
    // Returning the lambda's result gives the caller a null sprite, so a lost file costs one layer
    // and a warning, not the whole scene.
    auto missing = [&] {
        warnings.push_back(scene.name + ": missing image " + layer.key);
        return nullptr;
    };
    if (layer.source == S::Image) {
        auto id = findImageId(layer.key, scene.library, ".png");
        if (!id) return missing();
        sprite->loadGraphic(*id);
    } else {
        AtlasKind kind = layer.source == S::Sparrow  ? AtlasKind::Sparrow
                         : layer.source == S::Packer ? AtlasKind::Packer
                                                     : AtlasKind::TexturePackerJson;
        auto id = findImageId(layer.key, scene.library, descriptionExtension(kind));
        if (!id) return missing();
        std::string error;
        // loadAtlas adds the extensions itself, so the id is cut at its last dot:
        // "assets/week4/images/limo/bgLimo.xml" becomes "assets/week4/images/limo/bgLimo".
        auto frames = loadAtlas({kind, id->substr(0, id->rfind('.'))}, error);
        if (!frames) {
            warnings.push_back(scene.name + ": " + error);
            return nullptr;
        }
        sprite->set_frames(frames);
        // Without a prefix there is no name to select by, so the animation lists the frame indices
        // 0 to n - 1 in atlas order.
        if (layer.prefix.empty()) {
            std::vector<int> all(frames->frames.size());
            for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
            sprite->animation->add("idle", all, 24);
        } else {
            sprite->animation->addByPrefix("idle", layer.prefix, 24);
        }
        sprite->animation->play("idle");
    }
    sprite->scrollFactor->set(layer.scrollX, layer.scrollY);
    sprite->set_antialiasing(layer.smooth);
    return sprite;
}

}  // namespace

const std::vector<StageScene>& stageScenes() {
    // Built on the first call; callers share this one list and must not expect a copy.
    static const std::vector<StageScene> scenes = makeScenes();
    return scenes;
}

// Sprites are made anew for each call and destroyed after the shot. Layers that fail to load are
// skipped and explained in the warnings; null comes back when none loads or the canvas draws
// nothing.
std::shared_ptr<platform::BitmapData> drawStage(OffscreenCanvas& canvas, const StageScene& scene,
                                                std::vector<std::string>& warnings) {
    std::vector<std::shared_ptr<vx::VxBasic>> objects;
    double stageUnit = 0;
    for (const auto& layer : scene.layers) {
        auto sprite = makeLayer(scene, layer, warnings);
        // Read before any resizing, from the first sprite that loads: a width of 300 gives a unit
        // of 1800.
        if (objects.empty() && sprite) stageUnit = std::floor(sprite->get_width()) * 6;
        if (!sprite) continue;
        // Width is floored before multiplying: 200.6 with size 6 gives 1200.
        if (layer.size > 0) sprite->setGraphicSize(int(std::floor(sprite->get_width()) * layer.size));
        // With a unit of 1800, a layer of 0.8 stage units becomes 1440 wide, whatever its own
        // width.
        if (layer.stageUnits > 0 && stageUnit > 0) sprite->setGraphicSize(int(std::floor(stageUnit * layer.stageUnits)));
        // The hitbox has to follow the new size, and is left alone when neither rule resized the
        // sprite.
        if (layer.size > 0 || (layer.stageUnits > 0 && stageUnit > 0)) sprite->updateHitbox();
        // Applied after the hitbox step and without refreshing it, so a layer with its own scale
        // grows about its centre instead of from its top left corner.
        if (layer.scale != 1) sprite->scale->set(layer.scale, layer.scale);
        objects.push_back(sprite);
    }
    if (objects.empty()) return nullptr;
    auto shot = canvas.shoot(objects, kGameWidth, kGameHeight, scene.zoom, 0xFF000000);
    // The shot is a separate bitmap, so the sprites can go before it is returned.
    for (auto& object : objects) object->destroy();
    return shot;
}

}  // namespace gallery
